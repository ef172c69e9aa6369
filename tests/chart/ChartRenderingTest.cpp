// The chart's picture of a long history against QCustomPlot fed every point with
// the same pen: in every pixel column the series' ink reaches as high and as low,
// and outside the plot area neither draws any. A vector picture of the chart
// covers what the screen does.
#include <QBuffer>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "SensorChart.h"
#include "ShapeSource.h"

namespace {

constexpr QSize kPlotSize(616, 332);

// Which pixels of the plot area show the series' colour more than the white behind it.
class Ink {
  public:
    Ink(const QImage& image, const QRect& area, const QColor& colour)
        : width_(area.width()),
          height_(area.height()),
          inked_(static_cast<std::size_t>(width_ * height_)) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const QColor p = image.pixelColor(area.left() + x, area.top() + y);
                const int toColour = std::abs(p.red() - colour.red()) +
                                     std::abs(p.green() - colour.green()) +
                                     std::abs(p.blue() - colour.blue());
                const int toWhite = (255 - p.red()) + (255 - p.green()) + (255 - p.blue());
                inked_[index(x, y)] = toColour < toWhite;
            }
        }
    }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && inked_[index(x, y)];
    }
    // Inked pixels with none of the other picture's ink within reach: a pen's width
    // up or down, and up to half of it to either side.
    int strays(const Ink& other) const {
        const int pen = SensorChart::kLineWidth;
        int count = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) && !other.near(x, y, pen / 2, pen)) ++count;
        return count;
    }
    int count() const { return static_cast<int>(std::count(inked_.begin(), inked_.end(), true)); }
    int inkedColumns() const {
        int count = 0;
        for (int x = 0; x < width_; ++x)
            for (int y = 0; y < height_; ++y)
                if (at(x, y)) {
                    ++count;
                    break;
                }
        return count;
    }

  private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
    bool near(int x, int y, int across, int along) const {
        for (int dx = -across; dx <= across; ++dx)
            for (int dy = -along; dy <= along; ++dy)
                if (at(x + dx, y + dy)) return true;
        return false;
    }
    int width_, height_;
    std::vector<bool> inked_;
};

using Value = std::function<std::int32_t(std::size_t, std::size_t)>;

Value fromShape(Shape shape, std::size_t series) {
    auto source = std::make_shared<ShapeSource>(shape, 3);
    return [source, series](std::size_t, std::size_t) {
        return ShapeSource::plotted(source->nextReadings())[series];
    };
}

// QCustomPlot's plot of the same samples with the chart's pen, over the same range.
struct Reference {
    QCustomPlot plot;
    QCPGraph* graph;
    explicit Reference(const QPen& pen) : graph(plot.addGraph()) {
        plot.setPlottingHint(QCP::phFastPolylines, true);
        plot.yAxis->setRange(SensorChart::kLeftMinimum, SensorChart::kLeftMaximum);
        graph->setPen(pen);
    }
};

QImage rendered(QCustomPlot& plot) {
    plot.resize(kPlotSize);
    plot.show();
    plot.replot(QCustomPlot::rpImmediateRefresh);
    return plot.grab().toImage();
}

QImage paintedAsSaved(QCustomPlot& plot) {
    return plot.toPixmap(kPlotSize.width(), kPlotSize.height()).toImage();
}

// The chart drawn as an SVG picture keeps, as PDF and SVG exports do, and that
// picture drawn again into pixels.
QImage paintedAsVectors(SensorChart& chart) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(kPlotSize);
    svg.setViewBox(QRect(QPoint(0, 0), kPlotSize));
    QCPPainter painter;
    painter.begin(&svg);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    chart.toPainter(&painter, kPlotSize.width(), kPlotSize.height());
    painter.end();
    QSvgRenderer renderer(buffer.data());
    QImage image(kPlotSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter onImage(&image);
    // QCustomPlot shifts its antialiased drawing into pixels by half a pixel,
    // and draws vectors without the shift.
    renderer.render(&onImage, QRectF(QPointF(0.5, 0.5), kPlotSize));
    return image;
}

// The chart's ink against the reference's, on screen and painted: none where the
// other has none nearby, and about as much of it, for a line too thin or too thick
// strays nowhere.
void compareInk(SensorChart& chart, QCustomPlot& reference) {
    const QImage theirs = rendered(reference);
    const QImage onScreen = rendered(chart);
    const QImage painted = paintedAsSaved(chart);
    QCOMPARE(chart.axisRect()->rect(), reference.axisRect()->rect());
    const QRect area = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
    const Ink b(theirs, area, SensorChart::seriesColor(0));
    for (const QImage* ours : {&onScreen, &painted}) {
        const char* const how = ours == &onScreen ? "on screen" : "painted";
        const Ink a(*ours, area, SensorChart::seriesColor(0));
        const int added = a.strays(b), lost = b.strays(a);
        QVERIFY2(added == 0, qPrintable(QString("%1: %2 pixels added").arg(how).arg(added)));
        QVERIFY2(lost == 0, qPrintable(QString("%1: %2 pixels lost").arg(how).arg(lost)));
        const double ratio = static_cast<double>(a.count()) / b.count();
        QVERIFY2(ratio > 0.85 && ratio < 1.15,
                 qPrintable(QString("%1: %2 times the ink").arg(how).arg(ratio)));
    }
}

}  // namespace

class ChartRenderingTest : public QObject {
    Q_OBJECT
  private slots:
    void matchesALineThroughEveryPoint_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<Value>("value");
        // Where the shown range starts, as a share of the history; from the middle,
        // samples lie beyond both edges.
        QTest::addColumn<double>("from");
        const Value spike = [](std::size_t i, std::size_t n) { return i == n / 2 ? 1000 : 400; };
        for (int points : {1000, 3000, 60000}) {
            const QByteArray n = QByteArray::number(points);
            QTest::newRow("noise " + n) << points << fromShape(Shape::Noise, 0) << 0.0;
            QTest::newRow("random walk " + n) << points << fromShape(Shape::RandomWalk, 0) << 0.0;
            QTest::newRow("the virtual kit's digital steps " + n)
                << points << fromShape(Shape::VirtualKit, 3) << 0.0;
            QTest::newRow("one-sample spike " + n) << points << spike << 0.0;
            QTest::newRow("noise from the middle " + n)
                << points << fromShape(Shape::Noise, 0) << 0.37;
            QTest::newRow("the virtual kit's digital steps from the middle " + n)
                << points << fromShape(Shape::VirtualKit, 3) << 0.37;
        }
    }

    void matchesALineThroughEveryPoint() {
        QFETCH(int, points);
        QFETCH(Value, value);
        QFETCH(double, from);
        const auto n = static_cast<std::size_t>(points);
        const double lower = (points - 1) * from;
        // Continuous mode's range; from the middle, the newest samples lie past it.
        const double upper = from == 0 ? (points - 1) * 1.1 : (points - 1) * 0.9;

        SensorChart chart;
        // Bins solid, as the line through every sample covers them; translucent,
        // they mark the same pixels (ReadableBinsTest).
        chart.setReadableBins(false);
        QCustomPlot reference;
        reference.setPlottingHint(QCP::phFastPolylines, true);
        reference.yAxis->setRange(SensorChart::kLeftMinimum, SensorChart::kLeftMaximum);
        reference.xAxis->setRange(lower, upper);
        QCPGraph* graph = reference.addGraph();
        graph->setPen(chart.seriesPen(0));
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t y = value(i, n);
            chart.appendReading(0, y);
            graph->addData(static_cast<double>(i), y);
        }
        chart.setBottomMinimum(lower);
        chart.setBottomMaximum(upper);

        const QImage theirs = rendered(reference);
        // On screen the chart writes its bars into its paint buffer's pixels; a
        // picture made with toPixmap (as for saving) has them filled by the painter.
        const QImage onScreen = rendered(chart);
        const QImage painted = paintedAsSaved(chart);
        QCOMPARE(chart.axisRect()->rect(), reference.axisRect()->rect());
        const QRect area = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
        // The whole picture: ink past the plot's edges is a drawing that escaped its clip.
        const QRect whole(QPoint(0, 0), kPlotSize);
        const Ink b(theirs, whole, SensorChart::seriesColor(0));
        for (const QImage* ours : {&onScreen, &painted}) {
            const char* const how = ours == &onScreen ? "on screen" : "painted";
            const Ink a(*ours, whole, SensorChart::seriesColor(0));
            // Ink where a line through every point has none, and the other way round.
            const int added = a.strays(b), lost = b.strays(a);
            QVERIFY2(added == 0, qPrintable(QString("%1: %2 pixels added").arg(how).arg(added)));
            // One row allows a pixel: the reference's step at the plot's right edge
            // leaves a fringe of about half coverage down the last column, which the
            // chart's solid column matches, and where that fringe crosses a grid
            // line the grey under it tips the pixel to read as ink.
            const int allowed = QByteArray(QTest::currentDataTag()) ==
                                        "the virtual kit's digital steps from the middle 1000"
                                    ? 1
                                    : 0;
            QVERIFY2(lost <= allowed, qPrintable(QString("%1: %2 pixels lost").arg(how).arg(lost)));
            QVERIFY2(
                Ink(*ours, area, SensorChart::seriesColor(0)).inkedColumns() > area.width() * 0.85,
                how);
        }
    }

    // The window mode's widths from a few samples across the plot, each many pixel
    // columns apart, to about one a column: the line through the samples.
    void matchesTheLineAtWindowWidths_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<Value>("value");
        for (int width : {25, 100, 175, 200, 300, 560}) {
            const QByteArray w = "width " + QByteArray::number(width) + ", ";
            QTest::newRow(w + "noise") << width << fromShape(Shape::Noise, 0);
            QTest::newRow(w + "waves") << width << fromShape(Shape::Waves, 1);
            QTest::newRow(w + "random walk") << width << fromShape(Shape::RandomWalk, 0);
            QTest::newRow(w + "slow sine") << width << fromShape(Shape::SlowSine, 2);
            QTest::newRow(w + "the virtual kit's digital steps")
                << width << fromShape(Shape::VirtualKit, 3);
        }
    }

    void matchesTheLineAtWindowWidths() {
        QFETCH(int, width);
        QFETCH(Value, value);
        constexpr std::size_t kPoints = 3000;
        // As the window sets it: the newest samples and ten columns of room.
        const double lower = kPoints - 1 - width, upper = kPoints - 1 + 10;

        SensorChart chart;
        chart.setReadableBins(false);  // the widest windows hold bins
        Reference reference(chart.seriesPen(0));
        reference.plot.xAxis->setRange(lower, upper);
        for (std::size_t i = 0; i < kPoints; ++i) {
            const std::int32_t y = value(i, kPoints);
            chart.appendReading(0, y);
            reference.graph->addData(static_cast<double>(i), y);
        }
        chart.setBottomMinimum(lower);
        chart.setBottomMaximum(upper);

        compareInk(chart, reference.plot);
    }

    // A vector picture draws each series as a path through its samples, or around
    // its bins: its ink lies where a line through every point lies, in each way
    // the screen draws the series, and takes about as much of the plot. So does
    // the screen's from a sample offset, as a recording read back has.
    void vectorPictureAndScreenAreTheLineThroughEveryPoint_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("width");   // window mode's, or 0 for continuous mode
        QTest::addColumn<int>("offset");  // X of the first sample
        const int walk = static_cast<int>(Shape::RandomWalk);
        QTest::newRow("random walk, a line") << walk << 3000 << 25 << 0;
        QTest::newRow("waves, a line") << static_cast<int>(Shape::Waves) << 3000 << 100 << 0;
        QTest::newRow("noise, close samples") << static_cast<int>(Shape::Noise) << 3000 << 300 << 0;
        QTest::newRow("the virtual kit's digital steps, close samples")
            << static_cast<int>(Shape::VirtualKit) << 3000 << 560 << 0;
        QTest::newRow("random walk, bins") << walk << 60000 << 0 << 0;
        QTest::newRow("slow sine, bins") << static_cast<int>(Shape::SlowSine) << 60000 << 0 << 0;
        QTest::newRow("noise, bins") << static_cast<int>(Shape::Noise) << 12000 << 0 << 0;
        QTest::newRow("random walk, a line, from 7185") << walk << 3000 << 100 << 7185;
        QTest::newRow("random walk, bins, from 7185") << walk << 60000 << 0 << 7185;
    }
    void vectorPictureAndScreenAreTheLineThroughEveryPoint() {
        QFETCH(int, shape);
        QFETCH(int, points);
        QFETCH(int, width);
        QFETCH(int, offset);
        SensorChart chart;
        chart.setReadableBins(false);
        chart.setSampleOffset(static_cast<std::size_t>(offset));
        Reference reference(chart.seriesPen(0));
        ShapeSource source(static_cast<Shape>(shape), 3);
        for (int i = 0; i < points; ++i) {
            const std::int32_t y = ShapeSource::plotted(source.nextReadings())[0];
            chart.appendReading(0, y);
            reference.graph->addData(offset + i, y);
        }
        const double m = offset + points - 1;
        const QCPRange range(width > 0 ? m - width : offset, width > 0 ? m + 10 : m * 1.1);
        chart.setBottomMinimum(range.lower);
        chart.setBottomMaximum(range.upper);
        reference.plot.xAxis->setRange(range);
        // Without the grid and the ticks inside the plot, which the renderer sets
        // in greys that would read as ink.
        for (QCustomPlot* plot : {static_cast<QCustomPlot*>(&chart), &reference.plot})
            for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
                axis->grid()->setVisible(false);
                axis->setTicks(false);
            }
        const QImage theirs = rendered(reference.plot);
        const QImage onScreen = rendered(chart);
        const QImage vectors = paintedAsVectors(chart);
        QCOMPARE(chart.axisRect()->rect(), reference.plot.axisRect()->rect());
        const QRect area = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
        const Ink line(theirs, area, SensorChart::seriesColor(0));
        for (const QImage* ours : {&vectors, &onScreen}) {
            const char* const how = ours == &vectors ? "vectors" : "on screen";
            const Ink drawn(*ours, area, SensorChart::seriesColor(0));
            const int added = drawn.strays(line), lost = line.strays(drawn);
            // The area around bins joins the ends of neighbouring bins straight,
            // where the line through their samples turns within the column: a
            // sliver of a pixel now and then, a few in ten thousand of the ink.
            const int allowed = width == 0 && ours == &vectors ? drawn.count() / 2000 : 0;
            QVERIFY2(added <= allowed,
                     qPrintable(QString("%1: %2 pixels added").arg(how).arg(added)));
            QVERIFY2(lost <= allowed, qPrintable(QString("%1: %2 pixels lost").arg(how).arg(lost)));
            const double ratio = static_cast<double>(drawn.count()) / line.count();
            QVERIFY2(ratio > 0.85 && ratio < 1.15,
                     qPrintable(QString("%1: %2 times the ink").arg(how).arg(ratio)));
        }
    }

    // Eight series one above the other leave unfilled what the series above them
    // cover: the picture is the one each series filled whole gives, pixel for
    // pixel, in each way the series are drawn.
    void stackedSeriesGiveTheSamePicture_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("width");
        // Series left out of the chart, the lowest among them.
        QTest::addColumn<QList<int>>("hidden");
        for (const Shape shape : {Shape::Noise, Shape::VirtualKit, Shape::RandomWalk})
            for (int width : {25, 300, 2500})
                QTest::newRow(QByteArray(shapeName(shape)) + ", width " + QByteArray::number(width))
                    << static_cast<int>(shape) << width << QList<int>{};
        QTest::newRow("noise, width 300, series 0, 1 and 5 hidden")
            << static_cast<int>(Shape::Noise) << 300 << QList<int>{0, 1, 5};
        // Bins of noise as wide as the plot: bands that share most of their rows.
        QTest::newRow("noise, every sample")
            << static_cast<int>(Shape::Noise) << 2999 << QList<int>{};
    }

    void stackedSeriesGiveTheSamePicture() {
        QFETCH(int, shape);
        QFETCH(int, width);
        constexpr std::size_t kPoints = 3000;
        SensorChart chart;
        ShapeSource source(static_cast<Shape>(shape), 5);
        for (std::size_t i = 0; i < kPoints; ++i) {
            const auto values = source.nextReadings();
            for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, values[c]);
        }
        chart.setBottomMinimum(kPoints - 1 - width);
        chart.setBottomMaximum(kPoints - 1 + 10);
        QFETCH(QList<int>, hidden);
        for (int series : hidden) chart.setShown(series, false);
        const QImage stacked = rendered(chart), stackedPainted = paintedAsSaved(chart);
        chart.setSeriesStacked(false);
        const QImage whole = rendered(chart), wholePainted = paintedAsSaved(chart);
        QCOMPARE(stacked, whole);
        QCOMPARE(stackedPainted, wholePainted);
    }
};

QTEST_MAIN(ChartRenderingTest)
#include "ChartRenderingTest.moc"
