// The lanes: each shown channel in a band of the plot of its own, channel 0 at
// the top, digital ones thin, none overlapping; each channel's ink stays inside
// its lane and shows there, under its caption, whatever the value axis reads
// (readings, fitted or units). Switched off again, the chart draws the picture
// it drew before, pixel for pixel.
#include <QtTest>
#include <cmath>

#include "ChannelLegend.h"
#include "ChartAxes.h"
#include "ChartPicture.h"
#include "SensorChart.h"
#include "SensorProfile.h"
#include "ShapeSource.h"

namespace {

void fillShape(SensorChart& chart, Shape shape, std::size_t n) {
    // Polls 50 ms apart, whatever the machine's pace: no gaps, whose marks are
    // drawn in the text's black, as channel 4 is.
    chart.setClock([ms = std::uint64_t{0}]() mutable { return ms += 50; });
    ShapeSource source(shape, 7);
    for (std::size_t i = 0; i < n; ++i) {
        const auto r = source.nextReadings();
        for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, r[c]);
    }
}

// Every channel a voltage, named as such, with one calibration, so that the
// value axis can read them in volts.
SensorProfile voltages() {
    SensorProfile profile;
    for (int c = 0; c < kSensorChannels; ++c) {
        ChannelProfile& own = profile.channel(c);
        own.name = "Tensão " + std::to_string(c);
        own.unit = "V";
        own.calibration = Calibration{5.0 / 1023, 0};
    }
    return profile;
}

}  // namespace

Q_DECLARE_METATYPE(ChartAxes::Values)

class ChartLanesTest : public QObject {
    Q_OBJECT
  private slots:
    void eachChannelKeepsToItsLane_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("width");  // window mode's, or 0 for continuous mode
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<ChartAxes::Values>("values");  // what the value axis reads
        const int kit = static_cast<int>(Shape::VirtualKit);
        const int noise = static_cast<int>(Shape::Noise),
                  walk = static_cast<int>(Shape::RandomWalk);
        using V = ChartAxes::Values;
        QTest::newRow("virtual kit, continuous, 20 000")
            << kit << 20000 << 0 << QList<int>{} << V::Readings;
        QTest::newRow("virtual kit, window of 100")
            << kit << 3000 << 100 << QList<int>{} << V::Readings;
        QTest::newRow("noise, continuous, 14 000, channels 0 and 5 hidden")
            << noise << 14000 << 0 << QList<int>{0, 5} << V::Readings;
        QTest::newRow("random walk, window of 2500, channel 7 hidden")
            << walk << 12000 << 2500 << QList<int>{7} << V::Readings;
        QTest::newRow("virtual kit, window of 100, fitted")
            << kit << 3000 << 100 << QList<int>{} << V::Fitted;
        QTest::newRow("random walk, continuous, fitted, channels 3 and 7 hidden")
            << walk << 12000 << 0 << QList<int>{3, 7} << V::Fitted;
        QTest::newRow("noise, window of 100, fitted, channel 0 alone")
            << noise << 3000 << 100 << QList<int>{1, 2, 3, 4, 5, 6, 7} << V::Fitted;
        QTest::newRow("random walk, window of 2500, in volts, channels 3 and 7 hidden")
            << walk << 12000 << 2500 << QList<int>{3, 7} << V::Units;
        QTest::newRow("virtual kit, continuous, in units, every channel")
            << kit << 20000 << 0 << QList<int>{} << V::Units;
    }
    void eachChannelKeepsToItsLane() {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(int, width);
        QFETCH(QList<int>, hidden);
        QFETCH(ChartAxes::Values, values);
        SensorChart chart;
        fillShape(chart, static_cast<Shape>(shape), static_cast<std::size_t>(points));
        const double m = chart.maxX(0);
        chart.setBottomMinimum(width == 0 ? 0 : m - width);
        chart.setBottomMaximum(width == 0 ? m * 1.1 : m + 10);
        auto* axes = new ChartAxes(&chart);
        if (values == ChartAxes::Values::Units) chart.setProfile(voltages());
        axes->setValues(values);
        chart.setLanes(true);
        for (int series : hidden) chart.setShown(series, false);
        // Without the ticks inside the plot, drawn in the text's black as channel 4 is.
        for (QCPAxis* axis : {chart.xAxis, chart.yAxis}) axis->setTicks(false);
        const QImage image = rendered(chart);
        const ChartLanes& lanes = chart.lanes();
        QVERIFY(lanes.isOn());

        // The lanes, from the top down, within the axis and apart.
        double above = SensorChart::kLeftMaximum, analogue = 0, digital = 0;
        for (int c = 0; c < kSensorChannels; ++c) {
            const QCPRange lane = lanes.lane(c);
            if (hidden.contains(c)) {
                QCOMPARE(lane.size(), 0.0);
                QVERIFY(!lanes.label(c)->visible());
                continue;
            }
            QVERIFY2(lane.upper <= above + 1e-9, qPrintable(QString("lane %1").arg(c)));
            QVERIFY(lane.lower >= SensorChart::kLeftMinimum - 1e-9);
            QVERIFY(lane.size() > 0);
            above = lane.lower - ChartLanes::kGap + 1e-9;
            (isDigitalChannel(c) ? digital : analogue) = lane.size();
            QVERIFY(lanes.label(c)->visible());
            // The legend's caption, at the lane's top, inside the plot.
            QCOMPARE(lanes.label(c)->text(), channelCaption(c, chart.profile()));
            QCOMPARE(lanes.label(c)->position->coords().y(), lane.upper);
            const QRectF caption(lanes.label(c)->topLeft->pixelPosition(),
                                 lanes.label(c)->bottomRight->pixelPosition());
            // Its text's box may reach a pixel row beyond the plot, where no glyph is.
            QVERIFY2(QRectF(chart.axisRect()->rect()).contains(caption.adjusted(1, 1, -1, -1)),
                     qPrintable(QString("caption %1").arg(c)));
        }
        if (digital > 0 && analogue > 0) QCOMPARE(analogue / digital, ChartLanes::kAnalogueShare);

        // Each channel's solid pixels lie in its lane, within the pen's reach,
        // and it shows in most of the plot's columns there.
        const QRect area = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
        const int reach = SensorChart::kLineWidth;
        for (int c = 0; c < kSensorChannels; ++c) {
            if (hidden.contains(c)) continue;
            // A digital channel's bins are translucent, without a line through them.
            QColor shown = chart.shownColor(c);
            if (chart.shownRange().size() > chart.axisRect()->width() && isDigitalChannel(c)) {
                const double a = SensorChart::kSpanAlpha / 255.0;
                shown = QColor(qRound(shown.red() * a + 255 * (1 - a)),
                               qRound(shown.green() * a + 255 * (1 - a)),
                               qRound(shown.blue() * a + 255 * (1 - a)));
            }
            const auto isColour = [&shown](QRgb p) {
                return std::abs(qRed(p) - shown.red()) + std::abs(qGreen(p) - shown.green()) +
                           std::abs(qBlue(p) - shown.blue()) <=
                       3;
            };
            const int top =
                static_cast<int>(chart.yAxis->coordToPixel(lanes.lane(c).upper)) - reach;
            const int bottom =
                static_cast<int>(std::ceil(chart.yAxis->coordToPixel(lanes.lane(c).lower))) + reach;
            int outside = 0, columns = 0;
            // The captions' text is not a channel's ink.
            const auto inCaption = [&](int x, int y) {
                for (int l = 0; l < kSensorChannels; ++l) {
                    const QCPItemText* label = lanes.label(l);
                    if (label->visible() &&
                        QRectF(label->topLeft->pixelPosition(), label->bottomRight->pixelPosition())
                            .adjusted(-1, -1, 1, 1)
                            .contains(x, y))
                        return true;
                }
                return false;
            };
            // Half of black blended over white is channel 5's grey: an edge pixel
            // of another channel's line is not this channel's ink.
            const auto besideOther = [&](int x, int y) {
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int o = 0; o < kSensorChannels; ++o)
                            if (o != c && image.valid(x + dx, y + dy) &&
                                image.pixel(x + dx, y + dy) == chart.shownColor(o).rgb())
                                return true;
                return false;
            };
            for (int x = area.left(); x <= area.right(); ++x) {
                bool inLane = false;
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    if (!isColour(image.pixel(x, y)) || inCaption(x, y) || besideOther(x, y))
                        continue;
                    if (y < top || y > bottom)
                        ++outside;
                    else
                        inLane = true;
                }
                columns += inLane;
            }
            QVERIFY2(
                outside == 0,
                qPrintable(QString("channel %1: %2 pixels outside its lane").arg(c).arg(outside)));
            const double plotted =
                chart.xAxis->coordToPixel(m) - chart.xAxis->coordToPixel(chart.shownRange().lower);
            QVERIFY2(columns > plotted * 0.7,
                     qPrintable(QString("channel %1 in %2 columns").arg(c).arg(columns)));
        }
    }

    // However short the plot (the measuring table under it leaves it some 150
    // pixels), each caption lies inside the plot, clear of every other one, and
    // names its channel as the profile does.
    void captionsStayApartAndInside_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("hidden");
        QTest::newRow("as laid out") << kPlotSize.height() << QList<int>{};
        QTest::newRow("under the measuring table") << 150 << QList<int>{};
        QTest::newRow("150, channel 0 hidden") << 150 << QList<int>{0};
        QTest::newRow("150, channels 3 and 6 hidden") << 150 << QList<int>{3, 6};
    }
    void captionsStayApartAndInside() {
        QFETCH(int, height);
        QFETCH(QList<int>, hidden);
        SensorChart chart;
        SensorProfile profile;
        profile.channel(0).name = "Luz";
        profile.channel(0).unit = "lx";
        profile.channel(7).name = "Fim de curso";
        chart.setProfile(profile);
        fillShape(chart, Shape::VirtualKit, 500);
        chart.setLanes(true);
        for (int series : hidden) chart.setShown(series, false);
        chart.resize(kPlotSize.width(), height);
        chart.show();
        chart.replot(QCustomPlot::rpImmediateRefresh);
        const QRect plot = chart.axisRect()->rect();
        std::vector<QRectF> boxes;
        for (int c = 0; c < kSensorChannels; ++c) {
            const QCPItemText* label = chart.lanes().label(c);
            QCOMPARE(label->visible(), !hidden.contains(c));
            if (!label->visible()) continue;
            QCOMPARE(label->text(), channelCaption(c, profile));
            const QRectF box(label->topLeft->pixelPosition(), label->bottomRight->pixelPosition());
            const QString where = QString("caption %1 at %2..%3 in %4..%5")
                                      .arg(c)
                                      .arg(box.top())
                                      .arg(box.bottom())
                                      .arg(plot.top())
                                      .arg(plot.bottom());
            QVERIFY2(box.top() >= plot.top() - 1.5 && box.bottom() <= plot.bottom() + 1.5,
                     qPrintable(where));
            for (const QRectF& other : boxes)
                QVERIFY2(!other.intersects(box.adjusted(0, 0.5, 0, -0.5)), qPrintable(where));
            boxes.push_back(box);
        }
    }

    // Fitted, the value axis keeps the readings' range the lanes share out while
    // they are on, live or paused, and is fitted again once they are off.
    void fittedTheAxisKeepsTheLanesRange_data() {
        QTest::addColumn<bool>("paused");
        QTest::newRow("live") << false;
        QTest::newRow("paused") << true;
    }
    void fittedTheAxisKeepsTheLanesRange() {
        QFETCH(bool, paused);
        SensorChart chart;
        chart.setClock([ms = std::uint64_t{0}]() mutable { return ms += 50; });
        for (int k = 0; k < 200; ++k)
            for (int c = 0; c < kSensorChannels; ++c)
                chart.appendReading(c, 450 + (k * 7 + c) % 100);
        for (int c : {3, 7}) chart.setShown(c, false);
        chart.setBottomMinimum(0);
        chart.setBottomMaximum(210);
        auto* axes = new ChartAxes(&chart);
        chart.setPaused(paused);
        axes->setValues(ChartAxes::Values::Fitted);
        rendered(chart);
        const QCPRange fitted = chart.yAxis->range();
        QVERIFY2(fitted.lower >= 400 && fitted.upper <= 600,
                 qPrintable(QString("%1 to %2").arg(fitted.lower).arg(fitted.upper)));
        chart.setLanes(true);
        rendered(chart);
        QCOMPARE(chart.yAxis->range(),
                 QCPRange(SensorChart::kLeftMinimum, SensorChart::kLeftMaximum));
        chart.setLanes(false);
        rendered(chart);
        QCOMPARE(chart.yAxis->range(), fitted);
    }

    // Off at start; on and off again, the picture is the one drawn before.
    void offGivesThePictureAsBefore() {
        SensorChart chart;
        QVERIFY(!chart.lanes().isOn());
        fillShape(chart, Shape::VirtualKit, 20000);
        chart.setBottomMinimum(0);
        chart.setBottomMaximum(chart.maxX(0) * 1.1);
        const QImage before = rendered(chart);
        chart.setLanes(true);
        const QImage inLanes = rendered(chart);
        QVERIFY(inLanes != before);
        chart.setLanes(false);
        QCOMPARE(rendered(chart), before);
        for (int c = 0; c < kSensorChannels; ++c) QVERIFY(!chart.lanes().label(c)->visible());
    }
};

QTEST_MAIN(ChartLanesTest)
#include "ChartLanesTest.moc"
