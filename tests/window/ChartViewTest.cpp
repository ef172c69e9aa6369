// What the sensor chart shows and hands on: paused, a picture that holds what
// it showed; the cursor's tooltip inside the plot; PDF and SVG pictures that
// draw the series as paths, with the whole legend.
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <cmath>

#include "CursorTip.h"
#include "SensorPageWindow.h"
#include "ShapeSource.h"
#include "UpDown.h"
#include "UserEvents.h"

namespace {

// The largest X among the samples or bins a series was drawn from at the last replot.
double lastDrawnX(const SensorChart& chart, int series) {
    const auto& bins = chart.drawnBins(series);
    return bins.empty() ? -1 : bins.back().x;
}

// The picture a file holds, saved through the menu as the user saves it.
QByteArray savedPicture(SensorPageWindow& p, const QString& name) {
    QTemporaryDir dir;
    p.saveTo(dir.filePath(name));
    p.w.ActionSalvarImagem->trigger();
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pixels other than white in an SVG drawn with spare room on its right: the
// columns from the picture's own width on hold what it would draw past its edge.
struct SvgInk {
    int beyond = 0;  // right of the picture's width
    int legend = 0;  // in the columns of the legend, right of the chart

    SvgInk(const QByteArray& svg, int chartWidth) {
        QSvgRenderer renderer(svg);
        const QRectF box = renderer.viewBoxF();
        constexpr int kSpare = 300;
        QImage image(static_cast<int>(box.width()) + kSpare, static_cast<int>(box.height()),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        renderer.setViewBox(QRectF(0, 0, image.width(), image.height()));
        QPainter painter(&image);
        renderer.render(&painter, QRectF(image.rect()));
        painter.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = chartWidth; x < image.width(); ++x) {
                const bool inked = image.pixel(x, y) != QColor(Qt::white).rgb();
                (x >= box.width() ? beyond : legend) += inked;
            }
    }
};

}  // namespace

class ChartViewTest : public QObject {
    Q_OBJECT
  private slots:
    // Paused, the picture holds what it showed: the polls go on into the history
    // but not into the picture, the cursor reads what is drawn, a double click
    // comes back to the paused view's range, and "Continuar" follows the polls.
    void pausedPictureHoldsWhatItShowed_data() {
        QTest::addColumn<bool>("continuous");
        QTest::newRow("window mode") << false;
        QTest::newRow("continuous mode") << true;
    }
    void pausedPictureHoldsWhatItShowed() {
        QFETCH(bool, continuous);
        SensorPageWindow p;
        if (continuous) QTest::mouseClick(p.w.RadioButtonSensorContinuo, Qt::LeftButton);
        QVERIFY(p.history(300));
        QTest::mouseClick(p.w.ButtonSensoresPausar, Qt::LeftButton);
        QVERIFY(p.chart.isPaused());
        const QCPRange paused = p.chart.shownRange();
        // Room right of the newest sample, where new ones would show.
        QVERIFY(paused.upper > 305);
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        const QImage before = p.chart.grab().toImage();

        QVERIFY(p.history(40));
        QCOMPARE(p.chart.pointCount(0), std::size_t{340});
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        QVERIFY(p.chart.grab().toImage() == before);
        for (int c = 0; c < kSensorChannels; ++c) {
            QCOMPARE(p.chart.drawnLength(c), std::size_t{300});
            QCOMPARE(lastDrawnX(p.chart, c), 299.0);
        }
        QTest::mouseMove(&p.chart, p.at(305).toPoint());
        QCOMPARE(p.cursorSample(), std::nullopt);
        QTest::mouseMove(&p.chart, p.at(250).toPoint());
        QCOMPARE(p.cursorSample(), std::optional<std::uint64_t>(250));

        turnWheel(&p.chart, 5, p.at(250).toPoint());
        QVERIFY(p.chart.shownRange().size() < paused.size() / 2);
        QTest::mouseDClick(&p.chart, Qt::LeftButton, {}, p.at(250).toPoint());
        QCOMPARE(p.chart.shownRange(), paused);
        QVERIFY(p.chart.isPaused());

        QTest::mouseClick(p.w.ButtonSensoresPausar, Qt::LeftButton);
        QVERIFY(!p.chart.isPaused());
        QCOMPARE(p.chart.shownRange(), continuous ? QCPRange(0, 339 * 1.1) : QCPRange(239, 349));
        QVERIFY(p.history(1));
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(p.chart.drawnLength(0), std::size_t{341});
        QCOMPARE(lastDrawnX(p.chart, 0), 340.0);
    }

    // The cursor's tooltip stays inside the plot: right of and below the mouse
    // where it fits, left of it near the right edge, above it near the bottom.
    void cursorTooltipStaysInsideThePlot_data() {
        QTest::addColumn<double>("across");  // where the mouse is, as a share of the plot
        QTest::addColumn<double>("down");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("above");
        QTest::newRow("top left") << 0.02 << 0.02 << false << false;
        QTest::newRow("middle") << 0.5 << 0.3 << false << false;
        QTest::newRow("near the right edge") << 0.97 << 0.3 << true << false;
        QTest::newRow("near the bottom") << 0.5 << 0.95 << false << true;
        QTest::newRow("bottom right corner") << 0.98 << 0.98 << true << true;
    }
    void cursorTooltipStaysInsideThePlot() {
        QFETCH(double, across);
        QFETCH(double, down);
        QFETCH(bool, left);
        QFETCH(bool, above);
        SensorPageWindow p;
        QVERIFY(p.history(200));
        // Samples across the whole plot, to its right edge.
        p.chart.setBottomMinimum(100);
        p.chart.setBottomMaximum(199);
        QTest::qWait(1);  // the queued replot lays the plot out
        const QRect plot = p.chart.axisRect()->rect();
        const QPoint mouse(plot.left() + static_cast<int>(across * plot.width()),
                           plot.top() + static_cast<int>(down * plot.height()));
        // Straight up or down to it within the sample's column: the same text,
        // and the tip moves all the same.
        const int from = mouse.y() > plot.center().y() ? plot.top() + 10 : plot.bottom() - 10;
        QTest::mouseMove(&p.chart, QPoint(mouse.x(), from));
        QTest::mouseMove(&p.chart, mouse);
        QVERIFY(p.w.CursorSensores->readout());
        const CursorTip& window = p.w.CursorSensores->tip();
        QVERIFY(window.isVisible());
        QCOMPARE(window.text(), p.w.CursorSensores->tooltipText());
        const QRect tip(p.chart.mapFromGlobal(window.pos()), window.size());
        QCOMPARE(tip, p.w.CursorSensores->tooltipRect());
        QVERIFY2(plot.contains(tip), qPrintable(QString("%1,%2 %3x%4")
                                                    .arg(tip.x())
                                                    .arg(tip.y())
                                                    .arg(tip.width())
                                                    .arg(tip.height())));
        QCOMPARE(tip.right() < mouse.x(), left);
        QCOMPARE(tip.left() > mouse.x(), !left);
        QCOMPARE(tip.bottom() < mouse.y(), above);
        QCOMPARE(tip.top() > mouse.y(), !above);
        // As large as the text it shows: a line for the sample and one a channel.
        const QFontMetrics metrics(QToolTip::font());
        QVERIFY(tip.width() > metrics.horizontalAdvance("Amostra 100  00:00.0"));
        QVERIFY(tip.height() >= (1 + kSensorChannels) * metrics.height());
        // Another page: the chart goes, and its tip with it.
        p.w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        QVERIFY(!window.isVisible());
    }

    // PDF and SVG hold each series as a path through its samples, or around its
    // bins: a few kilobytes, where pixel columns of rectangles made megabytes, and
    // the legend whole beside the chart however long its lines.
    void vectorPicturesDrawTheSeriesAsPaths_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("view");  // 0: a window of 35 samples; 1: zoomed in; 2: binned
        QTest::addColumn<int>("kilobytes");
        QTest::newRow("SVG, a window of 35 samples") << "grafico.svg" << 0 << 60;
        QTest::newRow("SVG, zoomed in while paused") << "grafico.svg" << 1 << 60;
        QTest::newRow("SVG, 40 thousand samples in bins") << "grafico.svg" << 2 << 400;
        QTest::newRow("PDF, a window of 35 samples") << "grafico.pdf" << 0 << 60;
        QTest::newRow("PDF, 40 thousand samples in bins") << "grafico.pdf" << 2 << 400;
    }
    void vectorPicturesDrawTheSeriesAsPaths() {
        QFETCH(QString, name);
        QFETCH(int, view);
        QFETCH(int, kilobytes);
        SensorPageWindow p;
        ShapeSource source(Shape::Noise, 3);
        for (int k = 0; k < 40000; ++k) {
            const auto readings = source.nextReadings();
            for (int c = 0; c < kSensorChannels; ++c) p.chart.appendReading(c, readings[c]);
        }
        if (view == 2) QTest::mouseClick(p.w.RadioButtonSensorContinuo, Qt::LeftButton);
        for (int k = 0; k < 3; ++k)
            QTest::mouseClick(p.w.UpDownSensoresJanela->downButton(), Qt::LeftButton);
        QCOMPARE(p.w.UpDownSensoresJanela->position(), 25);
        QVERIFY(p.history(1));  // the axis set: 39975 to 40010
        if (view == 1) {
            QTest::mouseClick(p.w.ButtonSensoresPausar, Qt::LeftButton);
            turnWheel(&p.chart, 1, p.at(39990.3).toPoint());
        }
        const QByteArray bytes = savedPicture(p, name);
        QVERIFY(p.fixture.boxes().empty());
        QVERIFY2(bytes.size() < kilobytes * 1024, qPrintable(QString::number(bytes.size())));
        if (!name.endsWith(".svg")) return;
        QVERIFY2(bytes.count("<path") >= kSensorChannels,
                 qPrintable(QString::number(bytes.count("<path"))));
        QVERIFY2(bytes.count("<rect") < 50, qPrintable(QString::number(bytes.count("<rect"))));
        const QString range =
            QString("Amostras: %1 a %2")
                .arg(QString::number(std::round(p.chart.shownRange().lower * 10) / 10))
                .arg(QString::number(std::round(p.chart.shownRange().upper * 10) / 10));
        QVERIFY2(bytes.contains(range.toUtf8()), qPrintable(range));
        const SvgInk ink(bytes, p.chart.width());
        QVERIFY(ink.legend > 500);
        QCOMPARE(ink.beyond, 0);
        // The legend names the face it was measured in, which a viewer can find,
        // not the window's "MS Sans Serif" that only its substitutes stand for.
        const auto face = QRegularExpression("font-family=\"([^\"]+)\"[^>]*>\\s*Amostras")
                              .match(QString::fromUtf8(bytes));
        QVERIFY(face.hasMatch());
        QVERIFY2(QFontDatabase::families().contains(face.captured(1)),
                 qPrintable(face.captured(1)));
    }
};

QTEST_MAIN(ChartViewTest)
#include "ChartViewTest.moc"
