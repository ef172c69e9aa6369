// The chart's marks of the gaps where the polls stopped: a dashed line between
// the two samples of each gap in the shown range, at the X the chart gives that
// sample number, only where the picture draws both samples, and a few pixel
// columns apart at the least however many gaps the range holds.
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <set>

#include "OverlayChart.h"

namespace {

// The overlay's chart whose samples listed in gaps come a second after the one
// before, the others 50 ms.
struct GapChart : OverlayChart {
    std::set<int> gaps;
    std::uint64_t ms = 0;
    int appended = 0;

    explicit GapChart(std::set<int> gapsAt) : gaps(std::move(gapsAt)) {
        chart.setClock([this] { return ms; });
    }
    void append(int count) {
        for (int k = 0; k < count; ++k, ++appended) {
            ms += gaps.count(appended) ? 1000 : 50;
            chart.appendReading(0, 500);
        }
    }
};

// The plot's pixel columns that hold the text's colour.
std::vector<int> inkedColumns(const SensorChart& chart, const QImage& image) {
    return ::inkedColumns(chart, image, chart.palette().color(QPalette::Text).rgb());
}

}  // namespace

class GapMarksTest : public QObject {
    Q_OBJECT
  private slots:
    void eachGapInTheShownRangeIsMarked_data() {
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("offset");  // the chart's sample offset
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<int>("held");  // samples when the pause began; 0: not paused
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("one gap in a window")
            << QList<int>{2950} << 3000 << 0 << 2899.0 << 3009.0 << 0 << QList<int>{2950};
        QTest::newRow("gaps left of, in and right of the range")
            << QList<int>{100, 2900, 2950, 2999} << 3000 << 0 << 2899.0 << 2960.0 << 0
            << QList<int>{2900, 2950};
        QTest::newRow("a gap a tenth of a sample left of the range")
            << QList<int>{2900, 2950} << 3000 << 0 << 2899.6 << 3009.0 << 0 << QList<int>{2950};
        QTest::newRow("a gap right of the paused picture")
            << QList<int>{1500, 2500} << 3000 << 0 << 0.0 << 3300.0 << 2000 << QList<int>{1500};
        QTest::newRow("a recording from sample 7185")
            << QList<int>{50, 120} << 200 << 7185 << 7185.0 << 7395.0 << 0 << QList<int>{50, 120};
        QTest::newRow("no gap") << QList<int>{} << 3000 << 0 << 0.0 << 3300.0 << 0 << QList<int>{};
    }
    void eachGapInTheShownRangeIsMarked() {
        QFETCH(QList<int>, gaps);
        QFETCH(int, points);
        QFETCH(int, offset);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(int, held);
        QFETCH(QList<int>, marked);
        GapChart g(std::set<int>(gaps.begin(), gaps.end()));
        g.chart.setSampleOffset(static_cast<std::size_t>(offset));
        g.chart.setBottomMinimum(lower);
        g.chart.setBottomMaximum(upper);
        g.append(held > 0 ? held : points);
        if (held > 0) {
            g.chart.setPaused(true);
            g.append(points - held);
        }
        QCOMPARE(g.chart.sensorHistory().gaps().size(), std::size_t(gaps.size()));
        std::vector<int> expected;
        for (int sample : marked) expected.push_back(g.columnOf(offset + sample - 0.5));
        const QImage image = g.drawn();
        QCOMPARE(g.chart.gapMarks().markedColumns(), expected);
        QCOMPARE(inkedColumns(g.chart, image), expected);
    }

    // Gaps closer than the marks' spacing: a mark at the first of them, the next
    // at the first gap the spacing further right, and so on; each gap lies
    // within the spacing right of a mark.
    void closeGapsAreMarkedASpacingApart_data() {
        QTest::addColumn<int>("every");  // samples from one gap to the next
        QTest::addColumn<int>("points");
        QTest::newRow("every other sample, 60 thousand") << 2 << 60000;
        QTest::newRow("every 100 samples, a million") << 100 << 1000000;
    }
    void closeGapsAreMarkedASpacingApart() {
        QFETCH(int, every);
        QFETCH(int, points);
        std::set<int> gaps;
        for (int k = every; k < points; k += every) gaps.insert(k);
        GapChart g(gaps);
        g.append(points);
        g.chart.setBottomMinimum(0);
        g.chart.setBottomMaximum((points - 1) * 1.1);
        g.drawn();
        std::set<int> holding;  // the columns that hold a gap
        for (int k : gaps) holding.insert(g.columnOf(k - 0.5));
        const std::vector<int> columns = g.chart.gapMarks().markedColumns();
        QVERIFY(columns.size() > 100);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            QVERIFY(holding.count(columns[i]));
            if (i > 0) QVERIFY(columns[i] - columns[i - 1] >= GapMarks::kSpacing);
        }
        for (int column : holding) {
            const auto mark = std::upper_bound(columns.begin(), columns.end(), column);
            QVERIFY(mark != columns.begin() && column - *std::prev(mark) < GapMarks::kSpacing);
        }
    }
};

QTEST_MAIN(GapMarksTest)
#include "GapMarksTest.moc"
