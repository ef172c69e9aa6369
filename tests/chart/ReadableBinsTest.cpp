// A long history stays readable: a digital channel that toggles, drawn over the
// others, hides none of them, since bins are drawn translucent with the line
// through their means on top; and in lanes each channel keeps to a band of the
// plot of its own. A line through samples, a short window, is drawn as before,
// pixel for pixel, and so is the picture with the lanes switched off again.
#include <QtTest>
#include <array>
#include <cmath>

#include "ChartPicture.h"
#include "ShapeSource.h"

namespace {

QImage paintedAsSaved(SensorChart& chart) {
    return chart.toPixmap(kPlotSize.width(), kPlotSize.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
               std::abs(qBlue(pixel) - colour.blue()) <
           24;
}

// Analogue channels that wander within 150 .. 850, channel 3 a digital line that
// changes every few thousand samples, and channel 7 one that toggles every
// `toggle` samples: its bins span 100 .. 900 in every column.
std::array<std::int32_t, kSensorChannels> readings(std::size_t i, int toggle) {
    std::array<std::int32_t, kSensorChannels> r{};
    for (int c : {0, 1, 2, 4, 5, 6}) {
        const double t = static_cast<double>(i) / (2200.0 + 370 * c);
        r[c] = static_cast<std::int32_t>(500 + 330 * std::sin(t + c) + 15 * std::sin(i * 0.7 + c));
    }
    r[3] = static_cast<std::int32_t>((i / 2900) % 2);
    r[7] = static_cast<std::int32_t>((i / static_cast<std::size_t>(toggle)) % 2);
    return r;
}

void fill(SensorChart& chart, std::size_t n, int toggle) {
    chart.setClock([ms = std::uint64_t{0}]() mutable { return ms += 50; });  // no gaps
    for (std::size_t i = 0; i < n; ++i) {
        const auto r = readings(i, toggle);
        for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, r[c]);
    }
}

void fillShape(SensorChart& chart, Shape shape, std::size_t n) {
    ShapeSource source(shape, 7);
    for (std::size_t i = 0; i < n; ++i) {
        const auto r = source.nextReadings();
        for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, r[c]);
    }
}

void showContinuous(SensorChart& chart, int series = 0) {
    const double m = chart.maxX(series);
    chart.setBottomMinimum(0);
    chart.setBottomMaximum(m * 1.1);
}

// The share of a series' bins in whose pixel column its own colour shows on
// its path: between the rows of the bin's extent, or near them.
double shownAlongPath(SensorChart& chart, const QImage& image, int series) {
    const QColor colour = chart.shownColor(series);
    const QRect area = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
    int bins = 0, shown = 0;
    for (const SampleHistory::Bin& bin : chart.drawnBins(series)) {
        const int x = static_cast<int>(std::lround(chart.xAxis->coordToPixel(bin.x)));
        if (x < area.left() || x > area.right()) continue;
        const auto& lanes = chart.lanes();
        const auto row = [&](double v) {
            return chart.yAxis->coordToPixel(v * lanes.scale(series) + lanes.shift(series));
        };
        const int top = std::max(area.top(), static_cast<int>(row(bin.extent.max)) - 3);
        const int bottom = std::min(area.bottom(), static_cast<int>(row(bin.extent.min)) + 3);
        ++bins;
        for (int y = top; y <= bottom; ++y)
            if (near(image.pixel(x, y), colour)) {
                ++shown;
                break;
            }
    }
    return bins > 0 ? static_cast<double>(shown) / bins : 0;
}

}  // namespace

class ReadableBinsTest : public QObject {
    Q_OBJECT
  private slots:
    void noChannelHidesTheOthers_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("toggle");  // samples from one change of channel 7 to the next
        QTest::addColumn<bool>("lanes");
        QTest::newRow("20 000 samples, a toggle every sample") << 20000 << 1 << false;
        QTest::newRow("20 000 samples, a toggle every 7 samples") << 20000 << 7 << false;
        QTest::newRow("14 000 samples, a toggle every 3 samples") << 14000 << 3 << false;
        QTest::newRow("60 013 samples, a toggle every 40 samples") << 60013 << 40 << false;
        QTest::newRow("20 000 samples in lanes") << 20000 << 7 << true;
    }
    // Continuous mode, channel 7 drawn last over the analogue channels 0 to 6:
    // each of them still shows its colour along its path in most pixel columns. Drawn
    // solid, as a line through every sample, channel 7's bins hide them.
    void noChannelHidesTheOthers() {
        QFETCH(int, points);
        QFETCH(int, toggle);
        QFETCH(bool, lanes);
        SensorChart chart;
        fill(chart, static_cast<std::size_t>(points), toggle);
        showContinuous(chart);
        chart.setLanes(lanes);
        for (const bool readable : {true, false}) {
            chart.setReadableBins(readable);
            const QImage onScreen = rendered(chart), painted = paintedAsSaved(chart);
            if (qEnvironmentVariableIsSet("READABLE_PICTURES"))
                onScreen.save(
                    QString("/tmp/l39/%1-%2.png").arg(QTest::currentDataTag()).arg(readable));
            // No means for the digital channels: their bins show where they toggled.
            if (readable) {
                QCOMPARE(chart.drawnMeans(0).size(), chart.drawnBins(0).size());
                QVERIFY(chart.drawnMeans(3).empty() && chart.drawnMeans(7).empty());
            }
            int hidden = 0;
            for (int series : {0, 1, 2, 4, 5, 6})
                for (const QImage* image : {&onScreen, &painted}) {
                    const double share = shownAlongPath(chart, *image, series);
                    if (readable)
                        QVERIFY2(share > 0.7,
                                 qPrintable(QString("series %1 shows in %2 of its "
                                                    "columns %3")
                                                .arg(series)
                                                .arg(share)
                                                .arg(image == &painted ? "painted" : "on screen")));
                    hidden += share < 0.5;
                }
            // The picture of solid bins, where the lanes do not part them, is the fault.
            if (!readable && !lanes) QVERIFY2(hidden >= 2 * 5, qPrintable(QString::number(hidden)));
        }
    }

    void meansJoinOnlyWhereTheyStayClose_data() {
        QTest::addColumn<int>("period");  // samples of one swing of the signal
        QTest::addColumn<bool>("joined");
        // About a bin's samples to a swing: the means leap from column to column.
        QTest::newRow("a swing in about a bin") << 37 << false;
        QTest::newRow("a swing in a few bins") << 90 << false;
        // A slow wave: its means climb a row or two a column.
        QTest::newRow("a slow wave") << 20000 << true;
    }
    // The line through the bins' means joins neighbouring means that lie close,
    // and leaves apart those that leap: joined, they would fill the band solid.
    void meansJoinOnlyWhereTheyStayClose() {
        QFETCH(int, period);
        QFETCH(bool, joined);
        constexpr int kPoints = 20000;
        SensorChart chart;
        for (int i = 0; i < kPoints; ++i)
            chart.appendReading(
                0, static_cast<std::int32_t>(512 + 400 * std::sin(2 * M_PI * i / period)));
        showContinuous(chart);
        const QColor colour = chart.shownColor(0);
        const QImage onScreen = rendered(chart), painted = paintedAsSaved(chart);
        const QRect area = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
        for (const QImage& image : {onScreen, painted}) {
            // Per column, the rows of the means' own (solid) colour.
            int tallest = 0, inked = 0, columns = 0, steps = 0, lastRow = -1;
            for (int x = area.left(); x <= area.right(); ++x) {
                int rows = 0, first = -1;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    if (near(image.pixel(x, y), colour)) {
                        ++rows;
                        if (first < 0) first = y;
                    }
                if (chart.xAxis->pixelToCoord(x) > kPoints - 1) break;
                ++columns;
                inked += rows > 0;
                tallest = std::max(tallest, rows);
                if (first >= 0 && lastRow >= 0) steps = std::max(steps, std::abs(first - lastRow));
                lastRow = first;
            }
            QVERIFY(columns > 400);
            QVERIFY2(inked > columns * 0.95,
                     qPrintable(QString("%1 of %2").arg(inked).arg(columns)));
            if (joined) {
                QVERIFY2(steps <= SensorChart::kMeanJoinRows, qPrintable(QString::number(steps)));
            } else {
                // Dots, and the joins of close means: far from the band's
                // hundreds of rows a leap from one mean to the next spans.
                QVERIFY2(tallest <= SensorChart::kMeanJoinRows + 2 * SensorChart::kMeanWidth,
                         qPrintable(QString::number(tallest)));
            }
        }
    }

    void lineThroughSamplesIsUnchanged_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("width");  // window mode's, or 0 for continuous mode
        for (const Shape shape : {Shape::VirtualKit, Shape::Noise, Shape::RandomWalk})
            for (int width : {25, 100, 175, 300, 500}) {
                QTest::newRow(QByteArray(shapeName(shape)) + ", width " + QByteArray::number(width))
                    << static_cast<int>(shape) << 3000 << width;
            }
        QTest::newRow("virtual kit, continuous, 480 samples")
            << static_cast<int>(Shape::VirtualKit) << 480 << 0;
        QTest::newRow("noise, continuous, 300 samples")
            << static_cast<int>(Shape::Noise) << 300 << 0;
    }
    // At most one sample a pixel column: the picture is the one of solid bins,
    // pixel for pixel, on screen and painted, with every series shown or some
    // hidden; no means are drawn.
    void lineThroughSamplesIsUnchanged() {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(int, width);
        SensorChart chart;
        fillShape(chart, static_cast<Shape>(shape), static_cast<std::size_t>(points));
        if (width == 0) {
            showContinuous(chart);
        } else {
            chart.setBottomMinimum(points - 1 - width);
            chart.setBottomMaximum(points - 1 + 10);
        }
        for (const bool someHidden : {false, true}) {
            if (someHidden)
                for (int series : {1, 4}) chart.setShown(series, false);
            chart.setReadableBins(true);
            const QImage readable = rendered(chart), readablePainted = paintedAsSaved(chart);
            for (int series = 0; series < kSensorChannels; ++series)
                QVERIFY(chart.drawnMeans(series).empty());
            chart.setReadableBins(false);
            const QImage solid = rendered(chart), solidPainted = paintedAsSaved(chart);
            QCOMPARE(readable, solid);
            QCOMPARE(readablePainted, solidPainted);
        }
    }

    void translucentBinsCoverWhatSolidOnesCover_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("points");
        QTest::newRow("noise") << static_cast<int>(Shape::Noise) << 0 << 60000;
        QTest::newRow("random walk") << static_cast<int>(Shape::RandomWalk) << 0 << 200001;
        QTest::newRow("the virtual kit's digital steps")
            << static_cast<int>(Shape::VirtualKit) << 3 << 14000;
        QTest::newRow("waves") << static_cast<int>(Shape::Waves) << 1 << 12000;
    }
    // One series: its translucent bins and their means mark the pixels its solid
    // bins do, within a few, and the means lie within the bins.
    void translucentBinsCoverWhatSolidOnesCover() {
        QFETCH(int, shape);
        QFETCH(int, series);
        QFETCH(int, points);
        SensorChart chart;
        ShapeSource source(static_cast<Shape>(shape), 3);
        for (int i = 0; i < points; ++i)
            chart.appendReading(series, source.nextReadings()[static_cast<std::size_t>(series)]);
        showContinuous(chart, series);
        const QImage background = [&] {
            for (int s = 0; s < kSensorChannels; ++s) chart.setShown(s, false);
            return rendered(chart);
        }();
        chart.setShown(series, true);
        const QImage translucent = rendered(chart);
        // A mean for each bin, within the bin.
        const auto bins = chart.drawnBins(series);
        const auto means = chart.drawnMeans(series);
        QCOMPARE(means.size(), isDigitalChannel(series) ? 0 : bins.size());
        for (std::size_t k = 0; k < means.size(); ++k) {
            QCOMPARE(means[k].x, bins[k].x);
            QCOMPARE(means[k].extent.min, means[k].extent.max);
            QVERIFY(means[k].extent.min >= bins[k].extent.min);
            QVERIFY(means[k].extent.max <= bins[k].extent.max);
        }
        chart.setReadableBins(false);
        const QImage solid = rendered(chart);
        int onlyTranslucent = 0, onlySolid = 0, inked = 0;
        for (int y = 0; y < solid.height(); ++y)
            for (int x = 0; x < solid.width(); ++x) {
                const bool a = translucent.pixel(x, y) != background.pixel(x, y);
                const bool b = solid.pixel(x, y) != background.pixel(x, y);
                onlyTranslucent += a && !b;
                onlySolid += b && !a;
                inked += b;
            }
        QVERIFY2(
            onlyTranslucent <= inked / 500,
            qPrintable(
                QString("%1 pixels beyond the solid bins' %2").arg(onlyTranslucent).arg(inked)));
        QVERIFY2(
            onlySolid <= inked / 500,
            qPrintable(
                QString("%1 of the solid bins' %2 pixels not drawn").arg(onlySolid).arg(inked)));
        // The means solid, in the series' own colour.
        const QColor colour = chart.shownColor(series);
        int solidMeans = 0;
        for (int y = 0; y < solid.height(); ++y)
            for (int x = 0; x < solid.width(); ++x)
                solidMeans += translucent.pixel(x, y) == colour.rgb();
        QCOMPARE(solidMeans > 0, !isDigitalChannel(series));
    }
};

QTEST_MAIN(ReadableBinsTest)
#include "ReadableBinsTest.moc"
