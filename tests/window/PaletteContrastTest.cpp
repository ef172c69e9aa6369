// The window under the desktop's palette: every text the panel colours itself
// reads on its background (WCAG's 4.5:1) under dark palettes, whether the
// palette was there at start or came while the panel ran; under a light one the
// colours stay those the window always had. And the eight series stay apart
// from one another under either.
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "ChartColours.h"
#include "LampPanel.h"
#include "NamedColors.h"
#include "PanelFixture.h"
#include "ScriptedBoard.h"
#include "SensorChart.h"
#include "ServoGroup.h"

namespace {

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG's contrast ratio, worked out here rather than taken from the panel.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// CIE 1976 L*a*b* under D65, and the distance between two colours in it.
std::array<double, 3> lab(const QColor& c) {
    const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double deltaE(const QColor& a, const QColor& b) {
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

QPalette desktop(const QColor& window, const QColor& base, const QColor& text) {
    QPalette p;
    for (auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    return p;
}

QPalette light() {
    return QApplication::style()->standardPalette();
}
QPalette adwaitaDark() {
    return desktop(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d), Qt::white);
}
QPalette breezeDark() {
    return desktop(QColor(0x31, 0x36, 0x3b), QColor(0x23, 0x26, 0x29), QColor(0xfc, 0xfc, 0xfc));
}

enum class Text { Legend, Connected, Disconnected, ServoOn, ServoOff, LampOn, LampOff, Marker };

struct Shown {
    QColor text, background;
};

// The text's colour as the widget draws it, and its background where the
// widget shows no text: a pixel of the widget's own picture.
Shown shownOf(QWidget* w, QPalette::ColorRole role, QPoint clear) {
    const QImage picture = w->grab().toImage();
    return {w->palette().color(role), picture.pixelColor(clear)};
}

}  // namespace

Q_DECLARE_METATYPE(Text)

class PaletteContrastTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { QApplication::setPalette(light()); }

    void textsReadUnderThePalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("later");  // the palette came while the panel ran
        QTest::addColumn<Text>("text");
        QTest::addColumn<QColor>("lightText");  // its colour under a light palette, if fixed
        const std::pair<const char*, Text> texts[] = {{"legend", Text::Legend},
                                                      {"Conectado", Text::Connected},
                                                      {"Desconectado", Text::Disconnected},
                                                      {"Ligado", Text::ServoOn},
                                                      {"Desligado", Text::ServoOff},
                                                      {"lamp lit", Text::LampOn},
                                                      {"lamp off", Text::LampOff},
                                                      {"marker's label", Text::Marker}};
        const QColor fixed[] = {QColor(), clGreen,  clRed,    clGreen,
                                clRed,    QColor(), QColor(), QColor(190, 90, 0)};
        const std::tuple<const char*, QPalette, bool> palettes[] = {
            {"light", light(), false},
            {"Adwaita dark", adwaitaDark(), false},
            {"Breeze dark", breezeDark(), false},
            {"Adwaita dark, later", adwaitaDark(), true}};
        for (const auto& [paletteName, palette, later] : palettes)
            for (std::size_t i = 0; i < std::size(texts); ++i)
                QTest::addRow("%s: %s", paletteName, texts[i].first)
                    << palette << later << texts[i].second << fixed[i];
    }
    void textsReadUnderThePalette() {
        QFETCH(QPalette, palette);
        QFETCH(bool, later);
        QFETCH(Text, text);
        QFETCH(QColor, lightText);
        if (!later) QApplication::setPalette(palette);
        ScriptedBoard board;
        const bool answering = text == Text::Connected;
        PanelFixture panel(answering ? std::vector<std::string>{board.devicePath()}
                                     : std::vector<std::string>{});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.show();
        if (later) {
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
        }
        const bool dark = palette.color(QPalette::Window).lightness() <
                          palette.color(QPalette::WindowText).lightness();
        Shown shown;
        switch (text) {
            case Text::Legend:
                w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
                shown = shownOf(w.MemoLegenda->viewport(), QPalette::Text, {2, 2});
                if (!dark) QCOMPARE(shown.background, clCream);
                break;
            case Text::Connected:
            case Text::Disconnected:
                // A loaded machine may let a check's answer come too late: a few checks.
                for (int i = 0; i < 10; ++i) {
                    w.TimerCheckTimer();
                    if (!answering || w.LabelConnected->text() == "Conectado") break;
                }
                QCOMPARE(w.LabelConnected->text(), answering ? "Conectado" : "Desconectado");
                shown = shownOf(w.LabelConnected, QPalette::WindowText, {0, 0});
                break;
            case Text::ServoOn:
            case Text::ServoOff: {
                w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
                QToolButton* toggle = w.GroupBoxServo[1]->toggle();
                if (text == Text::ServoOn) toggle->click();
                QCOMPARE(toggle->text(), text == Text::ServoOn ? "Ligado" : "Desligado");
                shown = shownOf(toggle, QPalette::ButtonText, {4, toggle->height() / 2});
                break;
            }
            case Text::LampOn:
            case Text::LampOff: {
                w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
                LampPanel* lamp = w.PanelEntradaDigitalILed[6];
                lamp->setLit(text == Text::LampOn);
                shown = shownOf(lamp, QPalette::WindowText, {3, 3});
                QCOMPARE(shown.background, text == Text::LampOn ? clLime : clGreen);
                if (!dark) QCOMPARE(shown.text, palette.color(QPalette::WindowText));
                break;
            }
            case Text::Marker: {
                w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
                SensorChart* chart = w.ChartSensores;
                for (int i = 0; i < 20; ++i) chart->appendReading(0, 500);
                chart->markNewest();
                chart->replot(QCustomPlot::rpImmediateRefresh);
                const auto& labels = chart->markerLines().labels();
                QCOMPARE(labels.size(), std::size_t{1});
                const QRect box = labels.front().box;
                const QImage picture = chart->grab().toImage();
                shown = {chart->markerLines().labelColor(), picture.pixelColor(box.topLeft())};
                // The label's text is drawn in that colour.
                bool inked = false;
                for (int x = box.left(); x <= box.right() && !inked; ++x)
                    for (int y = box.top(); y <= box.bottom() && !inked; ++y)
                        inked = picture.pixelColor(x, y) == shown.text;
                QVERIFY(inked);
                break;
            }
        }
        const double ratio = contrast(shown.text, shown.background);
        const QString what = QString("%1 on %2: %3:1")
                                 .arg(shown.text.name(), shown.background.name())
                                 .arg(ratio, 0, 'f', 2);
        if (dark)
            QVERIFY2(ratio >= 4.5, qPrintable(what));
        else if (lightText.isValid())
            QVERIFY2(shown.text == lightText, qPrintable(what));  // as the window always had them
        else if (text == Text::Legend)
            QVERIFY2(ratio >= 4.5, qPrintable(what));
        // (A lamp's digit, under a light palette, is in the palette's text colour, as it always
        // was.) The status texts keep their hue, so that on and off still read as green and red.
        if (lightText.isValid() && dark)
            QVERIFY2(std::abs(shown.text.hsvHue() - lightText.hsvHue()) <= 3, qPrintable(what));
    }

    // Each pair of series at least 25 apart in CIE L*a*b* (ΔE*ab): ten times
    // the difference a viewer just notices between large patches (2.3), which
    // lines three pixels wide need several times over. The colours the window
    // always had, under a light palette, keep their closest pair (grey and teal)
    // 30.5 apart; a dark palette must not bring any two closer than that margin.
    void seriesStayApart_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << light();
        QTest::newRow("Adwaita dark") << adwaitaDark();
        QTest::newRow("Breeze dark") << breezeDark();
        QTest::newRow("black") << desktop(Qt::black, Qt::black, Qt::white);
    }
    void seriesStayApart() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        SensorChart chart;
        QCoreApplication::processEvents();
        const QColor background = palette.color(QPalette::Base);
        const bool dark = background.lightness() < palette.color(QPalette::Text).lightness();
        for (int a = 0; a < kSensorChannels; ++a) {
            if (dark)
                QVERIFY(contrast(chart.shownColor(a), background) >= ChartColours::kLeastContrast);
            for (int b = a + 1; b < kSensorChannels; ++b) {
                const double d = deltaE(chart.shownColor(a), chart.shownColor(b));
                QVERIFY2(d >= 25, qPrintable(QString("channels %1 (%2) and %3 (%4): %5")
                                                 .arg(a)
                                                 .arg(chart.shownColor(a).name())
                                                 .arg(b)
                                                 .arg(chart.shownColor(b).name())
                                                 .arg(d, 0, 'f', 1)));
            }
        }
        // Channels 4 and 5, black and grey under a light palette (53.6 apart in
        // lightness, L*), all but white and mid grey under a dark one: hue does not
        // tell them apart, so lightness must, by three quarters of that at least.
        const double lightness =
            std::abs(lab(chart.shownColor(4))[0] - lab(chart.shownColor(5))[0]);
        QVERIFY2(lightness >= 40, qPrintable(QString::number(lightness)));
    }
};

QTEST_MAIN(PaletteContrastTest)
#include "PaletteContrastTest.moc"
