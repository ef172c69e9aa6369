// The chart under the desktop's palette: dark desktops get a dark chart whose
// series stand out from it, light ones the colours as given, and a palette change
// while the panel runs repaints the chart and its legend in the new colours.
#include <QtTest>
#include <cmath>

#include "ChartColours.h"
#include "PanelFixture.h"
#include "SensorChart.h"

namespace {

// A palette of the desktop's kind: its window, base and text colours.
QPalette desktop(const QColor& window, const QColor& base, const QColor& text) {
    // Only the window, base, button and the three text roles are set; every other role keeps the
    // default palette's colour.
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    p.setColor(QPalette::Button, window);
    return p;
}

// Each series a flat line of its own across the plot; the digital ones at 100 and 900.
void fill(SensorChart& chart) {
    // Fifty readings per channel, so each series is a flat line across X 0 to 49; an analogue
    // channel c sits at 80 + 120·c, so channel 0 is at 80 and channel 6 at 800, and the series
    // never overlap.
    for (int i = 0; i < 50; ++i)
        for (int c = 0; c < kSensorChannels; ++c)
            chart.appendReading(c, isDigitalChannel(c) ? c / 4 : 80 + 120 * c);
    // Pinning the bottom axis to 0..49 makes the fifty readings span the whole plot width.
    chart.setBottomMinimum(0);
    chart.setBottomMaximum(49);
}

QImage shown(SensorChart& chart) {
    // A fixed size keeps the layout the same on each run. processEvents lets show and resize take
    // effect before the immediate replot, and grab then renders the widget to pixels.
    chart.resize(616, 332);
    chart.show();
    QCoreApplication::processEvents();
    chart.replot(QCustomPlot::rpImmediateRefresh);
    return chart.grab().toImage();
}

// The plot's background, where no line and no grid runs: just inside its top left corner.
QColor backgroundOf(const SensorChart& chart, const QImage& image) {
    return image.pixelColor(chart.axisRect()->rect().topLeft() + QPoint(2, 2));
}

// Compares exact packed RGB values, so an antialiased line counts only if some pixel has the full
// colour. Returns at the first match, and false for an empty image.
bool showsColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) return true;
    return false;
}

}  // namespace

class ChartThemeTest : public QObject {
    Q_OBJECT
  private slots:
    // init and cleanup both restore the style's standard palette, so a dark palette set by one
    // data row cannot carry over into the next test.
    void init() { QApplication::setPalette(light_); }
    void cleanup() { QApplication::setPalette(light_); }

    void darkDesktopsGetADarkChartWhoseSeriesStandOut_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("Adwaita dark") << desktop(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d),
                                                 QColor(0xff, 0xff, 0xff));
        QTest::newRow("Breeze dark") << desktop(QColor(0x31, 0x36, 0x3b), QColor(0x23, 0x26, 0x29),
                                                QColor(0xfc, 0xfc, 0xfc));
        QTest::newRow("black") << desktop(Qt::black, Qt::black, Qt::white);
        QTest::newRow("grey, dark text") << desktop(
            QColor(0x80, 0x80, 0x80), QColor(0x70, 0x70, 0x70), QColor(0x10, 0x10, 0x10));
    }

    void darkDesktopsGetADarkChartWhoseSeriesStandOut() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        SensorChart chart;
        fill(chart);
        const QImage image = shown(chart);
        const QColor background = backgroundOf(chart, image);
        QCOMPARE(background, palette.color(QPalette::Base));
        QCOMPARE(chart.xAxis->tickLabelColor(), palette.color(QPalette::Text));
        QCOMPARE(chart.yAxis->basePen().color(), palette.color(QPalette::Text));
        // The chart counts as dark only when its base is darker than its text. In the "grey, dark
        // text" row, a base of 0x70 (lightness 112) against text of 0x10 (lightness 16) is not
        // dark, so those series must keep their given colours.
        const bool dark =
            palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
        for (int c = 0; c < kSensorChannels; ++c) {
            const QColor given = SensorChart::seriesColor(c), drawn = chart.shownColor(c);
            QVERIFY2(showsColour(image, drawn), qPrintable(QString("series %1").arg(c)));
            if (!dark) {
                QCOMPARE(drawn, given);
                continue;
            }
            // Each lightened series must reach a contrast of at least 3.0 against the sampled
            // background, as measured by ChartColours::contrast.
            QVERIFY2(
                ChartColours::contrast(drawn, background) >= 3.0,
                qPrintable(
                    QString("series %1: %2 on %3").arg(c).arg(drawn.name(), background.name())));
            // Lightened, not changed: the hue stays, black turns a light grey.
            if (given.hsvHue() >= 0) {
                QVERIFY(std::abs(drawn.hsvHue() - given.hsvHue()) <= 3);
            } else {
                // Black and greys have no hue, which hsvHue reports as -1, so these may only get
                // lighter.
                QCOMPARE(drawn.hsvHue(), -1);
                QVERIFY2(drawn.lightness() >= given.lightness(), qPrintable(drawn.name()));
            }
        }
        // Channel 4 is drawn black on light desktops, as checked in the running-panel test. Once
        // lightened, it must still be told apart from channel 5 by more than 40 lightness.
        if (dark) QVERIFY(chart.shownColor(4).lightness() > chart.shownColor(5).lightness() + 40);
    }

    void aLightDesktopKeepsTheColoursAsGiven() {
        SensorChart chart;
        fill(chart);
        const QImage image = shown(chart);
        // No palette is set here, so init's standard palette applies and its base is expected to
        // paint the plot white.
        QCOMPARE(backgroundOf(chart, image), QColor(Qt::white));
        for (int c = 0; c < kSensorChannels; ++c) {
            QCOMPARE(chart.shownColor(c), SensorChart::seriesColor(c));
            QVERIFY(showsColour(image, SensorChart::seriesColor(c)));
        }
    }

    // The chart and the legend's squares follow the desktop there and back.
    void aPaletteChangeWhileRunningRepaintsInTheNewColours() {
        PanelFixture panel({});
        // Timers are stopped so that no poll adds readings between the three checks.
        panel.stopTimers();
        TFormMain& window = panel.window();
        window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        window.show();
        SensorChart& chart = *window.ChartSensores;
        fill(chart);
        const auto check = [&](bool dark) {
            QCoreApplication::processEvents();
            chart.replot(QCustomPlot::rpImmediateRefresh);
            const QImage image = chart.grab().toImage();
            const QColor background = backgroundOf(chart, image);
            // A background lightness below 128 counts as dark. Each channel's legend square, its
            // PanelSensor Window colour, must equal the series colour drawn on the chart.
            QCOMPARE(background.lightness() < 128, dark);
            for (int c = 0; c < kSensorChannels; ++c) {
                const QColor drawn = chart.shownColor(c);
                QVERIFY2(showsColour(image, drawn), qPrintable(QString("series %1").arg(c)));
                QCOMPARE(window.PanelSensor[c]->palette().color(QPalette::Window), drawn);
                if (!dark) QCOMPARE(drawn, SensorChart::seriesColor(c));
            }
            QCOMPARE(chart.shownColor(4) == QColor(Qt::black), !dark);
        };
        check(false);
        // A failing QCOMPARE returns only from the lambda, so the test itself has to stop here or
        // it would carry on after a failed check.
        if (QTest::currentTestFailed()) return;
        QApplication::setPalette(
            desktop(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d), QColor(0xff, 0xff, 0xff)));
        check(true);
        if (QTest::currentTestFailed()) return;
        QApplication::setPalette(light_);
        check(false);
    }

  private:
    // Taken from the current style's standard palette when the test object is built.
    QPalette light_ = QApplication::style()->standardPalette();
};

QTEST_MAIN(ChartThemeTest)
#include "ChartThemeTest.moc"
