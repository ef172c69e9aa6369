// What the chart's axes read: the bottom axis in sample numbers as it stands,
// or in seconds or clock time at round times placed between the samples that
// straddle them, a break in the polls read on its two sides and not joined by
// the lines; the left axis from 0 to 1023 as it stands, fitted to the shown
// channels and steady from poll to poll, or in the unit the shown channels
// share; Ctrl and the wheel zooming it while paused, the double click giving
// the range back.
#include <QtTest>
#include <cmath>
#include <vector>

#include "ChartAxes.h"
#include "SensorChart.h"
#include "TimeTicker.h"

namespace {

// The one size every chart here is given, so pixel positions are fixed and two charts' grabbed
// images can be compared pixel for pixel.
constexpr QSize kPlotSize(616, 332);

// A chart whose channel 0 samples come at the times listed, in ms.
struct TimedChart {
    // Declared before axes, so the chart exists when the axes' initializer takes its address.
    SensorChart chart;
    ChartAxes* axes = new ChartAxes(&chart);
    // The time the chart's clock reads; append sets it before each reading, so that reading is
    // stamped with it.
    std::uint64_t ms = 0;

    TimedChart() {
        // The lambda reads ms on each call rather than copying it, so a later change to ms moves
        // the clock.
        chart.setClock([this] { return ms; });
        chart.resize(kPlotSize);
    }
    // Each listed time is one poll, with every channel given the same reading; steady(0, 3, 50)
    // gives three polls, at 0, 50 and 100 ms.
    void append(const std::vector<std::uint64_t>& times, std::int32_t reading = 500) {
        for (const std::uint64_t t : times) {
            ms = t;
            for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, reading);
        }
    }
    // Both ends of the bottom range are set before an immediate replot, so ticks, labels and
    // pixels are current when the test reads them back.
    void show(double lower, double upper) {
        chart.setBottomMinimum(lower);
        chart.setBottomMaximum(upper);
        chart.show();
        chart.replot(QCustomPlot::rpImmediateRefresh);
    }
};

// count times from start, step apart.
std::vector<std::uint64_t> steady(std::uint64_t start, int count, std::uint64_t step) {
    std::vector<std::uint64_t> times;
    // k is widened before the product so it is taken in 64 bits; steady(1234, 3, 50) gives 1234,
    // 1284, 1334.
    for (int k = 0; k < count; ++k) times.push_back(start + static_cast<std::uint64_t>(k) * step);
    return times;
}

// Builds a gap in the polls: joined(steady(0, 19, 50), steady(5000, 21, 50)) is 40 times that jump
// from 900 to 5000 ms.
std::vector<std::uint64_t> joined(std::vector<std::uint64_t> a,
                                  const std::vector<std::uint64_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tests that call this show only channel 0, and they count its line's pixels by this test of
// colour.
bool isSeriesRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Red pixels of the plot in column x between the rows of values low and high.
int redBetween(const SensorChart& chart, const QImage& image, int x, double low, double high) {
    int red = 0;
    // Pixel rows grow downward, so the higher value gives the top row; both ends are included.
    const int top = static_cast<int>(chart.yAxis->coordToPixel(high));
    const int bottom = static_cast<int>(chart.yAxis->coordToPixel(low));
    for (int y = top; y <= bottom; ++y) red += isSeriesRed(image.pixel(x, y));
    return red;
}

}  // namespace

// Needed before std::vector<std::uint64_t> can serve as a QTest column type.
Q_DECLARE_METATYPE(std::vector<std::uint64_t>)

class ChartAxesTest : public QObject {
    Q_OBJECT
  private slots:
    void timeLabels_data() {
        QTest::addColumn<int>("style");  // TimeTicker::Style
        QTest::addColumn<std::vector<std::uint64_t>>("times");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QList<double>>("ticks");
        QTest::addColumn<QStringList>("labels");
        const int seconds = static_cast<int>(TimeTicker::Style::Seconds);
        const int clock = static_cast<int>(TimeTicker::Style::Clock);
        // The first poll is at 1234 ms and polls are 50 ms apart, so sample 20 is one second after
        // it and reads "1"; time counts from that poll, not from 0.
        QTest::newRow("seconds since the first poll, not since the chart")
            << seconds << steady(1234, 101, 50) << 0 << 0.0 << 110.0
            << QList<double>{0, 20, 40, 60, 80, 100} << QStringList{"0", "1", "2", "3", "4", "5"};
        // Half a second is 500 ms, between sample 6 at 450 and sample 7 at 525, so its tick is at
        // 6 + 50/75; half-second steps read with one decimal.
        QTest::newRow("half seconds between the samples")
            << seconds << steady(0, 40, 75) << 0 << 0.0 << 39.0
            << QList<double>{0, 6 + 50 / 75.0, 13 + 25 / 75.0, 20, 26 + 50 / 75.0, 33 + 25 / 75.0}
            << QStringList{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5"};
        // 19 samples to 900 ms, four seconds without polls, then 5 s to 6 s.
        QTest::newRow("a gap: each side reads its own times")
            << seconds << joined(steady(0, 19, 50), steady(5000, 21, 50)) << 0 << 0.0 << 39.0
            << QList<double>{0, 10, 19, 29, 39} << QStringList{"0.0", "0.5", "5.0", "5.5", "6.0"};
        // 25 samples of 50 ms is 1.25 s in view, so ticks come every 250 ms, five samples apart,
        // with two decimals; sample 175 is at 8750 ms.
        QTest::newRow("quarter seconds for the narrowest window")
            << seconds << steady(0, 200, 50) << 0 << 174.0 << 199.0
            << QList<double>{175, 180, 185, 190, 195}
            << QStringList{"8.75", "9.00", "9.25", "9.50", "9.75"};
        // With offset 500, sample 500 is the first poll and reads "0"; the last of the 61 samples
        // is 560, at 3 s, and no tick is placed past it though the range runs to 600.
        QTest::newRow("a recording numbered from sample 500, nothing beyond its samples")
            << seconds << steady(0, 61, 50) << 500 << 500.0 << 600.0
            << QList<double>{500, 520, 540, 560} << QStringList{"0", "1", "2", "3"};
        // 21 samples reach 1000 ms at sample 20; the range runs to 40 but the ticks end at the
        // last sample.
        QTest::newRow("a window not yet full")
            << seconds << steady(0, 21, 50) << 0 << 0.0 << 40.0 << QList<double>{0, 10, 20}
            << QStringList{"0.0", "0.5", "1.0"};
        // Clock labels add each sample's time to the origin set below, 23:59:58, so sample 40, at
        // 2000 ms, reads midnight.
        QTest::newRow("the clock across midnight")
            << clock << steady(0, 100, 50) << 0 << 0.0 << 110.0 << QList<double>{0, 20, 40, 60, 80}
            << QStringList{"23:59:58", "23:59:59", "00:00:00", "00:00:01", "00:00:02"};
        // The second run starts 3600000 ms after the first, so sample 30 reads an hour past
        // 23:59:58.
        QTest::newRow("the clock with a gap of an hour")
            << clock << joined(steady(0, 30, 50), steady(3600000, 41, 50)) << 0 << 0.0 << 100.0
            << QList<double>{0, 20, 30, 50, 70}
            << QStringList{"23:59:58", "23:59:59", "00:59:58", "00:59:59", "01:00:00"};
    }
    void timeLabels() {
        QFETCH(int, style);
        QFETCH(std::vector<std::uint64_t>, times);
        QFETCH(int, offset);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QList<double>, ticks);
        QFETCH(QStringList, labels);
        TimedChart f;
        f.append(times);
        f.chart.setSampleOffset(static_cast<std::size_t>(offset));
        TimeTicker ticker(f.chart, static_cast<TimeTicker::Style>(style));
        // The clock rows' labels are read from this origin.
        ticker.setClockOrigin(QDateTime(QDate(2026, 12, 17), QTime(23, 59, 58)));
        QVector<double> made, sub;
        QVector<QString> madeLabels;
        // With the C locale the decimal point is '.', which the labels above rely on; the next
        // test checks another locale.
        ticker.generate(QCPRange(lower, upper), QLocale::c(), 'g', 6, made, &sub, &madeLabels);
        QCOMPARE(QStringList(madeLabels.begin(), madeLabels.end()), labels);
        QCOMPARE(made.size(), ticks.size());
        for (int k = 0; k < ticks.size(); ++k)
            QVERIFY2(std::abs(made[k] - ticks[k]) < 1e-9, qPrintable(QString::number(made[k])));
        // No subticks are made in any style.
        QVERIFY(sub.isEmpty());
    }

    void secondsUseTheLocaleDecimalPoint() {
        TimedChart f;
        f.append(steady(0, 30, 50));
        TimeTicker ticker(f.chart, TimeTicker::Style::Seconds);
        QVector<double> made;
        QVector<QString> labels;
        // A range of 25 samples gives two-decimal quarter seconds, as in the narrowest row, so
        // sample 10 at 500 ms should read "0,50" with the Brazilian comma.
        ticker.generate(QCPRange(0, 25), QLocale(QLocale::Portuguese, QLocale::Brazil), 'g', 6,
                        made, nullptr, &labels);
        QVERIFY2(labels.contains("0,50"),
                 qPrintable(QStringList(labels.begin(), labels.end()).join(' ')));
    }

    // The default axes are those of a chart that has none of this, after a
    // change of mode and back as well: the same ranges, ticks and labels.
    void theDefaultAxesAreTodays_data() {
        QTest::addColumn<bool>("chosenAndBack");
        QTest::newRow("as made") << false;
        QTest::newRow("after seconds and fitted, back") << true;
    }
    // The chart with ChartAxes is checked against a plain chart fed the same times and readings,
    // down to the grabbed pixels.
    void theDefaultAxesAreTodays() {
        QFETCH(bool, chosenAndBack);
        TimedChart f;
        SensorChart plain;
        plain.resize(kPlotSize);
        std::uint64_t ms = 0;
        plain.setClock([&ms] { return ms; });
        // 300 polls, then a jump of a minute: in the default mode the line must not break there.
        const auto times = joined(steady(0, 300, 50), steady(60000, 400, 50));
        for (std::size_t k = 0; k < times.size(); ++k) {
            ms = times[k];
            plain.appendReading(0, static_cast<std::int32_t>(k % 700));
        }
        for (std::size_t k = 0; k < times.size(); ++k) {
            f.ms = times[k];
            f.chart.appendReading(0, static_cast<std::int32_t>(k % 700));
        }
        // Switching to seconds and fitted, drawing once, then back, must leave nothing of those
        // modes behind.
        if (chosenAndBack) {
            f.axes->setTime(ChartAxes::Time::Seconds);
            f.axes->setValues(ChartAxes::Values::Fitted);
            f.show(600, 710);
            f.axes->setTime(ChartAxes::Time::Samples);
            f.axes->setValues(ChartAxes::Values::Readings);
        }
        plain.show();
        // A narrow window, one near the end of the 700 samples, and about 699 × 1.1, the span a
        // continuous view would take.
        for (const auto& [lower, upper] : {std::pair{0.0, 25.0}, {600.0, 710.0}, {0.0, 769.0}}) {
            f.show(lower, upper);
            plain.setBottomMinimum(lower);
            plain.setBottomMaximum(upper);
            plain.replot(QCustomPlot::rpImmediateRefresh);
            QCOMPARE(f.chart.xAxis->range(), plain.xAxis->range());
            // Readings mode keeps the left axis at 0 to 1023 whatever the data.
            QCOMPARE(f.chart.yAxis->range(), QCPRange(0, 1023));
            QCOMPARE(f.chart.xAxis->tickVector(), plain.xAxis->tickVector());
            QCOMPARE(f.chart.xAxis->tickVectorLabels(), plain.xAxis->tickVectorLabels());
            QCOMPARE(f.chart.yAxis->tickVectorLabels(), plain.yAxis->tickVectorLabels());
            QCOMPARE(f.chart.yAxis->label(), QString());
            QVERIFY(!f.chart.breaksAtGaps());
            // Only works because both charts share kPlotSize.
            QCOMPARE(f.chart.grab().toImage(), plain.grab().toImage());
        }
    }

    // Channel 0 low then high across a gap: in time the column between the two
    // samples holds no line; in sample numbers the line joins them, as it stands.
    void theLinesBreakAtAGapInTime_data() {
        // The rows number the modes 0, 1 and 2 in the order of their names: samples, seconds,
        // clock.
        QTest::addColumn<int>("time");      // ChartAxes::Time
        // With 280 samples across the plot, neighbouring samples lie a few pixels apart, so the
        // check also covers a narrow spacing.
        QTest::addColumn<double>("upper");  // the range's: the samples' spacing
        QTest::addColumn<bool>("joined");
        for (const auto& [name, upper] : {std::pair{"far apart", 30.0}, {"close", 280.0}}) {
            QTest::addRow("samples, %s", name) << 0 << upper << true;
            QTest::addRow("seconds, %s", name) << 1 << upper << false;
            QTest::addRow("clock, %s", name) << 2 << upper << false;
        }
    }
    void theLinesBreakAtAGapInTime() {
        QFETCH(int, time);
        QFETCH(double, upper);
        QFETCH(bool, joined);
        TimedChart f;
        for (int c = 1; c < kSensorChannels; ++c) f.chart.setShown(c, false);
        // Samples 0 to gapAt - 1 read 100, then after ten seconds with no polls, gapAt + 10
        // samples read 900; for upper 30 that is 15 and 25 samples.
        const int gapAt = static_cast<int>(upper / 2);
        f.append(steady(0, gapAt, 50), 100);
        f.append(steady(10000, gapAt + 10, 50), 900);
        f.axes->setTime(static_cast<ChartAxes::Time>(time));
        f.show(0, upper);
        const QImage image = f.chart.grab().toImage();
        // The columns between the two samples, left and right of the gap's dashes.
        const int left = static_cast<int>(std::ceil(f.chart.xAxis->coordToPixel(gapAt - 1) + 2));
        const int right = static_cast<int>(std::floor(f.chart.xAxis->coordToPixel(gapAt) - 2));
        // The gap's mark column is skipped; the loop still spans at least the columns beside it
        // when the samples are closer than that.
        const int mark = static_cast<int>(std::lround(f.chart.xAxis->coordToPixel(gapAt - 0.5)));
        int red = 0;
        for (int x = std::min(left, mark - 1); x <= std::max(right, mark + 1); ++x)
            if (x != mark) red += redBetween(f.chart, image, x, 300, 700);
        QCOMPARE(red > 0, joined);
        // Both sides are drawn either way.
        const int before = static_cast<int>(f.chart.xAxis->coordToPixel(gapAt / 2.0));
        const int after = static_cast<int>(f.chart.xAxis->coordToPixel(gapAt + 3));
        QVERIFY(redBetween(f.chart, image, before, 80, 120) > 0);
        QVERIFY(redBetween(f.chart, image, after, 880, 920) > 0);
    }

    void theFittedRangeHoldsTheShownChannels_data() {
        QTest::addColumn<QList<int>>("lows");  // each channel's readings run low .. high
        QTest::addColumn<QList<int>>("highs");
        QTest::addColumn<int>("shown");  // mask
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        const QList<int> lows{400, 0, 0, 0, 0, 0, 0, 0}, highs{600, 1023, 1023, 1, 0, 0, 0, 0};
        QTest::newRow("channel 0 alone") << lows << highs << 0x01 << 400.0 << 600.0;
        // Channel 1 runs the full 0 to 1023, so both ends reach the limits.
        QTest::newRow("channels 0 and 1") << lows << highs << 0x03 << 0.0 << 1023.0;
        QTest::newRow("a digital channel, at 100 and 900")
            << lows << highs << 0x09 << 100.0 << 900.0;
        // Channel 4 always reads 0, so least and most are both 0.
        QTest::newRow("a flat line") << lows << highs << 0x10 << 0.0 << 0.0;
    }
    void theFittedRangeHoldsTheShownChannels() {
        QFETCH(QList<int>, lows);
        QFETCH(QList<int>, highs);
        QFETCH(int, shown);
        QFETCH(double, least);
        QFETCH(double, most);
        TimedChart f;
        // Polls 0 to 99 read 5000 and lie before samples 299 to 409, the range shown below.
        for (int k = 0; k < 400; ++k) {
            f.ms += 50;
            for (int c = 0; c < kSensorChannels; ++c) {
                // Far outside, before the window: not fitted.
                const int reading = k < 100 ? 5000 : k % 2 ? lows[c] : highs[c];
                f.chart.appendReading(c, reading);
            }
        }
        for (int c = 0; c < kSensorChannels; ++c) f.chart.setShown(c, shown & (1 << c));
        f.axes->setValues(ChartAxes::Values::Fitted);
        f.show(299, 409);
        const QCPRange range = f.chart.yAxis->range();
        // The fit must hold the data with room to spare, but no more than one span of it on each
        // side; for channel 0 alone, 400 to 600, the lower end falls in [200, 400) and the upper
        // in (600, 800]; a flat line still gets a span of 10.
        const double span = std::max(most - least, 10.0);
        QVERIFY2(range.lower < least && range.upper > most,
                 qPrintable(QString("%1 .. %2").arg(range.lower).arg(range.upper)));
        QVERIFY(range.lower >= least - span && range.upper <= most + span);
        // Steady while live: polls inside the range do not move it.
        for (int k = 0; k < 30; ++k) {
            f.ms += 50;
            for (int c = 0; c < kSensorChannels; ++c)
                f.chart.appendReading(c, k % 2 ? lows[c] : highs[c]);
            f.show(299 + k + 1, 409 + k + 1);
            QCOMPARE(f.chart.yAxis->range(), range);
        }
        // A sample beyond it, on a shown channel, brings it along.
        const int c = std::countr_zero(static_cast<unsigned>(shown));
        f.ms += 50;
        // This is sample 430, inside the new range of 340 to 450.
        for (int k = 0; k < kSensorChannels; ++k) f.chart.appendReading(k, k == c ? 2000 : lows[k]);
        f.show(340, 450);
        QVERIFY(f.chart.yAxis->range().upper > plottedValue(c, 2000));
    }

    // Samples that narrow a little keep the range; settled in a small part of
    // it, they get one of their own, inside the first.
    void theFittedRangeIsSteady() {
        TimedChart f;
        for (int c = 1; c < kSensorChannels; ++c) f.chart.setShown(c, false);
        f.axes->setValues(ChartAxes::Values::Fitted);
        int polls = 0;
        const auto poll = [&](int low, int high) {
            f.ms += 50;
            f.chart.appendReading(0, polls % 2 ? low : high);
            ++polls;
            // The window starts as 0 to 110 and then slides at 110 wide; at 200 polls it is 99 to
            // 209.
            f.show(std::max(0, polls - 101), std::max(polls + 9, 110));
            return f.chart.yAxis->range();
        };
        QCPRange first;
        for (int k = 0; k < 200; ++k) first = poll(400, 600);
        // Readings that narrow from 400–600 to 440–570 must not move the range.
        for (int k = 0; k < 150; ++k) {
            const QCPRange range = poll(440, 570);
            QVERIFY2(
                range == first,
                qPrintable(QString("poll %1: %2 .. %3").arg(k).arg(range.lower).arg(range.upper)));
        }
        QCPRange settled;
        // 150 polls outnumber the 101 samples in view, so only readings from 490 to 510 are left
        // in it.
        for (int k = 0; k < 150; ++k) settled = poll(490, 510);
        QVERIFY(settled.lower > first.lower && settled.upper < first.upper);
        QVERIFY(settled.lower < 490 && settled.upper > 510);
        QVERIFY(settled.size() < first.size() / 2);
    }

    void ctrlWheelZoomsTheLeftAxisWhilePaused_data() {
        QTest::addColumn<int>("values");  // ChartAxes::Values
        QTest::newRow("0 to 1023") << 0;
        QTest::newRow("fitted") << 1;
    }
    void ctrlWheelZoomsTheLeftAxisWhilePaused() {
        QFETCH(int, values);
        TimedChart f;
        for (int k = 0; k < 200; ++k) {
            f.ms += 50;
            // Readings climb from 300 to 499, one step a poll.
            f.chart.appendReading(0, 300 + k);
        }
        f.axes->setValues(static_cast<ChartAxes::Values>(values));
        f.show(90, 200);
        const QCPRange before = f.chart.yAxis->range();
        const QCPRange bottom = f.chart.xAxis->range();
        // 40 pixels below the centre, so the check that the value under the cursor stays put
        // cannot be met by zooming about the centre.
        const QPoint at = f.chart.axisRect()->rect().center() + QPoint(0, 40);
        const auto wheel = [&](Qt::KeyboardModifiers keys) {
            // A delta of 120 is one wheel notch.
            QWheelEvent event(at, f.chart.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, keys,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&f.chart, &event);
            f.chart.replot(QCustomPlot::rpImmediateRefresh);
        };
        // While live, the wheel with Ctrl leaves the left axis alone.
        wheel(Qt::ControlModifier);  // live: nothing
        QCOMPARE(f.chart.yAxis->range(), before);
        f.chart.setPaused(true);
        const double under = f.chart.yAxis->pixelToCoord(at.y());
        wheel(Qt::ControlModifier);
        const QCPRange zoomed = f.chart.yAxis->range();
        QVERIFY(zoomed.size() < before.size() * 0.9);
        // The value under the cursor stays where it was, to within a millionth of the old span.
        QVERIFY(std::abs(f.chart.yAxis->pixelToCoord(at.y()) - under) < 1e-6 * before.size());
        QCOMPARE(f.chart.xAxis->range(), bottom);
        // New samples while paused neither refit nor reset it.
        f.ms += 50;
        f.chart.appendReading(0, 1000);
        f.chart.replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(f.chart.yAxis->range(), zoomed);
        // Without Ctrl the wheel zooms the bottom axis only.
        wheel(Qt::NoModifier);  // the bottom axis, as it stands
        QCOMPARE(f.chart.yAxis->range(), zoomed);
        QVERIFY(f.chart.xAxis->range().size() < bottom.size());
        // The double click gives back both ranges from before the zoom.
        QTest::mouseDClick(&f.chart, Qt::LeftButton, {}, at);
        QCOMPARE(f.chart.yAxis->range(), before);
        QCOMPARE(f.chart.xAxis->range(), bottom);
    }

    void theUnitAxisOnlyWhereTheUnitIsShared_data() {
        QTest::addColumn<QStringList>("units");  // channels 0, 1, 3
        QTest::addColumn<QList<double>>("gains");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        const QList<double> same{0.1, 0.1, 0.1}, other{0.1, 0.2, 0.1};
        const QStringList celsius{"°C", "°C", "°C"};
        // The rows' masks show channels by bit: 0x03 is channels 0 and 1, 0x09 channels 0 and 3.
        QTest::newRow("one channel") << QStringList{"lx", "", ""} << same << 0x01 << "lx";
        QTest::newRow("two sharing unit and calibration") << celsius << same << 0x03 << "°C";
        QTest::newRow("two units") << QStringList{"°C", "lx", ""} << same << 0x03 << "";
        QTest::newRow("one calibration each") << celsius << other << 0x03 << "";
        // Channel 1's other gain does not count while it is hidden.
        QTest::newRow("the odd one hidden") << celsius << other << 0x01 << "°C";
        QTest::newRow("a channel without unit") << QStringList{"°C", "", ""} << same << 0x03 << "";
        // Channel 3 shares unit and calibration, yet no unit label is given with it shown.
        QTest::newRow("a digital channel") << celsius << same << 0x09 << "";
        QTest::newRow("none shown") << celsius << same << 0x00 << "";
    }
    void theUnitAxisOnlyWhereTheUnitIsShared() {
        QFETCH(QStringList, units);
        QFETCH(QList<double>, gains);
        QFETCH(int, shown);
        QFETCH(QString, label);
        TimedChart f;
        f.append(steady(0, 50, 50));
        SensorProfile profile;
        const int channels[] = {0, 1, 3};
        for (int k = 0; k < 3; ++k) {
            profile.channel(channels[k]).unit = units[k].toStdString();
            // The ticks below hold a label's value v at reading (v + 10) / gain; with gain 0.1,
            // "20" sits at reading 300.
            profile.channel(channels[k]).calibration = Calibration{gains[k], -10};
        }
        f.chart.setProfile(profile);
        for (int c = 0; c < kSensorChannels; ++c) f.chart.setShown(c, shown & (1 << c));
        f.axes->setValues(ChartAxes::Values::Units);
        f.show(0, 60);
        // The unit axis changes the labels only; the range stays 0 to 1023.
        QCOMPARE(f.chart.yAxis->label(), label);
        QCOMPARE(f.chart.yAxis->range(), QCPRange(0, 1023));
        const QVector<double> ticks = f.chart.yAxis->tickVector();
        const QVector<QString> labels = f.chart.yAxis->tickVectorLabels();
        QVERIFY(!ticks.isEmpty());
        // Each tick at the reading whose value its label reads, or at the reading itself.
        for (int k = 0; k < ticks.size(); ++k) {
            // Labels are read in the chart's own locale, so a decimal comma parses.
            const double value = f.chart.locale().toDouble(labels[k]);
            // Only channel 0's gain is needed: where a unit label is shown, every shown channel
            // shares channel 0's calibration.
            const double at = label.isEmpty() ? value : (value + 10) / gains[0];
            QVERIFY2(std::abs(ticks[k] - at) < 1e-6, qPrintable(labels[k]));
        }
        // Back to the readings: the labels of 0 to 1023 again.
        f.axes->setValues(ChartAxes::Values::Readings);
        f.show(0, 60);
        QCOMPARE(f.chart.yAxis->label(), QString());
        // The first tick label of a 0 to 1023 axis is "0".
        QCOMPARE(f.chart.yAxis->tickVectorLabels().first(), QString("0"));
    }
};

// Unlike the other tests, this one needs widgets: the charts are shown, grabbed and sent wheel and
// mouse events.
QTEST_MAIN(ChartAxesTest)
#include "ChartAxesTest.moc"
