// The markers on the chart: a line at each marker's sample in the shown range,
// at the X the chart gives that sample number, only where the picture draws the
// sample, labelled with its number and note's start without one label covering
// another, and a few pixel columns apart at the least however many there are.
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <set>

#include "OverlayChart.h"

namespace {

// The overlay's chart, its samples appended one by one.
struct MarkedChart : OverlayChart {
    void append(int count) {
        for (int k = 0; k < count; ++k) chart.appendReading(0, 500);
    }
};

// The plot's pixel columns that hold the markers' colour.
std::vector<int> inkedColumns(const SensorChart& chart, const QImage& image) {
    return ::inkedColumns(chart, image, chart.markerLines().color().rgb());
}

}  // namespace

class MarkerLinesTest : public QObject {
    Q_OBJECT
  private slots:
    void eachMarkerInTheShownRangeIsALine_data() {
        QTest::addColumn<QList<int>>("markers");  // the samples marked, by history index
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("offset");  // the chart's sample offset
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<int>("held");  // samples when the pause began; 0: not paused
        QTest::addColumn<QList<int>>("drawn");
        QTest::newRow("one in a window")
            << QList<int>{2950} << 3000 << 0 << 2899.0 << 3009.0 << 0 << QList<int>{2950};
        QTest::newRow("left of, in and right of the range")
            << QList<int>{100, 2900, 2950, 2999} << 3000 << 0 << 2899.0 << 2960.0 << 0
            << QList<int>{2900, 2950};
        QTest::newRow("at the range's left edge") << QList<int>{2899, 2950} << 3000 << 0 << 2899.0
                                                  << 3009.0 << 0 << QList<int>{2899, 2950};
        QTest::newRow("right of the paused picture")
            << QList<int>{1500, 2500} << 3000 << 0 << 0.0 << 3300.0 << 2000 << QList<int>{1500};
        QTest::newRow("a recording from sample 7185")
            << QList<int>{50, 120} << 200 << 7185 << 7185.0 << 7395.0 << 0 << QList<int>{50, 120};
        QTest::newRow("none") << QList<int>{} << 3000 << 0 << 0.0 << 3300.0 << 0 << QList<int>{};
    }
    void eachMarkerInTheShownRangeIsALine() {
        QFETCH(QList<int>, markers);
        QFETCH(int, points);
        QFETCH(int, offset);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(int, held);
        QFETCH(QList<int>, drawn);
        MarkedChart m;
        m.chart.setSampleOffset(static_cast<std::size_t>(offset));
        m.chart.setBottomMinimum(lower);
        m.chart.setBottomMaximum(upper);
        // Each marker made when its sample was the newest, as the page makes them,
        // and the pause begun once the chart holds held samples.
        int appended = 0;
        bool paused = false;
        const auto appendTo = [&](int count) {
            if (held > 0 && !paused && count > held) {
                m.append(held - appended);
                appended = held;
                m.chart.setPaused(true);
                paused = true;
            }
            m.append(count - appended);
            appended = count;
        };
        for (int sample : markers) {
            appendTo(sample + 1);
            m.chart.markNewest();
        }
        appendTo(points);
        QCOMPARE(m.chart.markers().size(), std::size_t(markers.size()));
        std::vector<int> expected;
        for (int sample : drawn) expected.push_back(m.columnOf(offset + sample));
        const QImage image = m.drawn();
        QCOMPARE(m.chart.markerLines().markedColumns(), expected);
        // A line on the plot's edge lies under the axis.
        const QRect plot = m.chart.axisRect()->rect();
        std::vector<int> inside;
        for (int column : expected)
            if (column > plot.left() && column < plot.right()) inside.push_back(column);
        QCOMPARE(inkedColumns(m.chart, image), inside);
        QCOMPARE(m.chart.markerLines().labels().size(), expected.size());
    }

    // "1", "2 nota": the number, then the start of the note; a label that would
    // cover the one before is left out, its line drawn all the same.
    void labelsShowTheNumberAndTheNoteWithoutCoveringEachOther() {
        MarkedChart m;
        m.append(101);
        m.chart.markNewest();
        m.append(100);
        m.chart.markNewest();
        m.chart.setMarkerNote(2, "vela acesa");
        m.chart.markNewest();  // at the same sample: its label has no room
        m.chart.setMarkerNote(3, "uma nota bem mais longa que um rótulo");
        m.append(300);
        m.chart.markNewest();
        m.chart.setMarkerNote(4, "uma nota bem mais longa que um rótulo");
        m.chart.setBottomMinimum(0);
        m.chart.setBottomMaximum(600);
        const QImage image = m.drawn();
        const auto& labels = m.chart.markerLines().labels();
        QStringList texts;
        for (const auto& label : labels) texts << label.text;
        QCOMPARE(texts,
                 (QStringList{"1", "2 vela acesa", QString("4 uma nota bem ma") + QChar(0x2026)}));
        for (std::size_t k = 1; k < labels.size(); ++k)
            QVERIFY(labels[k].box.left() > labels[k - 1].box.right());
        QCOMPARE(m.chart.markerLines().markedColumns().size(), std::size_t{3});
        // The label's text is drawn: the markers' colour inside its box, off the line.
        const QRect box = labels[1].box.adjusted(3, 0, 0, 0);
        int inked = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y) inked += qGray(image.pixel(x, y)) < 200;
        QVERIFY2(inked > 20, qPrintable(QString::number(inked)));
    }

    // Markers closer than the spacing: a line at the first of them, the next at
    // the first marker the spacing further right, and so on; each marker lies
    // within the spacing right of a line.
    void closeMarkersAreDrawnASpacingApart() {
        constexpr int kEvery = 100, kPoints = 1000000;
        MarkedChart m;
        for (int k = 0; k < kPoints; k += kEvery) {
            m.append(kEvery);
            m.chart.markNewest();
        }
        m.chart.setBottomMinimum(0);
        m.chart.setBottomMaximum((kPoints - 1) * 1.1);
        m.drawn();
        std::set<int> holding;
        for (const Marker& marker : m.chart.markers().all())
            holding.insert(m.columnOf(static_cast<double>(marker.sample)));
        const std::vector<int> columns = m.chart.markerLines().markedColumns();
        QVERIFY(columns.size() > 100);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            QVERIFY(holding.count(columns[i]));
            if (i > 0) QVERIFY(columns[i] - columns[i - 1] >= MarkerLines::kSpacing);
        }
        for (int column : holding) {
            const auto line = std::upper_bound(columns.begin(), columns.end(), column);
            QVERIFY(line != columns.begin() && column - *std::prev(line) < MarkerLines::kSpacing);
        }
        QVERIFY(m.chart.markerLines().labels().size() < columns.size() / 4);
    }

    void nothingToMarkWithoutASample() {
        SensorChart chart;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, chart.markNewest());
        QVERIFY(chart.markers().empty());
    }
};

QTEST_MAIN(MarkerLinesTest)
#include "MarkerLinesTest.moc"
