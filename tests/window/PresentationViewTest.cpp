// The presentation view: F11, its button or the chart's menu put the window
// full screen on the sensor page, without the strip and the tabs, with large
// readouts and thicker lines; Esc, F11, the button or a change of page bring
// everything back as it was: the window's geometry and state, the strip and
// the tabs, the readouts and the lines.
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QtTest>

#include "BevelPanel.h"
#include "ChannelReadout.h"
#include "ChartWithReadouts.h"
#include "PresentationView.h"
#include "ReadoutPanel.h"
#include "SensorPagePanel.h"

namespace {

// Puts the window at a fixed size and position, plain or maximised, so that leaving the
// presentation view can be compared with a known starting look.
struct PresentedWindow : SensorPagePanel {
    explicit PresentedWindow(bool maximised) {
        w.setGeometry(120, 90, 900, 520);
        if (maximised)
            w.showMaximized();
        else
            w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Lets the show or the maximise settle before the test records the starting look.
        QCoreApplication::processEvents();
    }
    // Maps a row's word to the input it stands for; page leaves through a change to the
    // inputs-and-outputs page.
    void act(const QString& how) {
        if (how == "F11")
            QTest::keyClick(&w, Qt::Key_F11);
        else if (how == "Esc")
            QTest::keyClick(&w, Qt::Key_Escape);
        else if (how == "button")
            w.ButtonSensoresApresentacao->click();
        else if (how == "menu")
            w.ActionApresentacao->trigger();
        else if (how == "page")
            w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        // Processes the events the action queued before any check reads the window.
        QCoreApplication::processEvents();
    }
    std::vector<int> lineWidths() const {
        std::vector<int> widths;
        // One pen width for each sensor channel, in channel order.
        for (int c = 0; c < kSensorChannels; ++c) widths.push_back(chart.seriesPen(c).width());
        return widths;
    }
};

// What leaving must bring back.
struct Look {
    QRect geometry;
    Qt::WindowStates state;
    // strip is the top panel, tabs the tab bar, and readouts the readout row.
    bool strip, tabs, readouts;
    std::vector<int> lineWidths;
    std::vector<QColor> colours;
    int valuePixels;
};

// Each part of two looks alike, so that a failure names the part.
void compareLooks(const Look& now, const Look& before) {
    QCOMPARE(now.geometry, before.geometry);
    QCOMPARE(now.state, before.state);
    QCOMPARE(now.strip, before.strip);
    QCOMPARE(now.tabs, before.tabs);
    QCOMPARE(now.readouts, before.readouts);
    QCOMPARE(now.lineWidths, before.lineWidths);
    QCOMPARE(now.colours, before.colours);
    QCOMPARE(now.valuePixels, before.valuePixels);
}

Look lookOf(PresentedWindow& p) {
    std::vector<QColor> colours;
    for (int c = 0; c < kSensorChannels; ++c) colours.push_back(p.chart.seriesPen(c).color());
    return {p.w.geometry(),
            p.w.windowState(),
            p.w.PanelTop->isVisible(),
            p.w.PageControlDemo->tabBar()->isVisible(),
            p.w.PanelSensoresLeituras->isVisibleTo(p.w.TabSheetSensores),
            p.lineWidths(),
            colours,
            p.w.PanelSensoresLeituras->valuePixels()};
}

}  // namespace

class PresentationViewTest : public QObject {
    Q_OBJECT
  private slots:
    void enteringAndLeavingRestoresTheWindow_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("leave");
        QTest::newRow("F11, then Esc") << false << "F11"
                                       << "Esc";
        QTest::newRow("F11, then F11") << false << "F11"
                                       << "F11";
        QTest::newRow("the button, then the button") << false << "button"
                                                     << "button";
        QTest::newRow("the menu, then Esc") << false << "menu"
                                            << "Esc";
        QTest::newRow("F11, then another page") << false << "F11"
                                                << "page";
        QTest::newRow("maximised: F11, then Esc") << true << "F11"
                                                  << "Esc";
        QTest::newRow("maximised: the button, then F11") << true << "button"
                                                         << "F11";
    }
    void enteringAndLeavingRestoresTheWindow() {
        QFETCH(bool, maximised);
        QFETCH(QString, enter);
        QFETCH(QString, leave);
        PresentedWindow p(maximised);
        // Gives the readouts something to show; channel 2 reads 3, as checked at full screen.
        QVERIFY(p.poll({1, 2, 3, 1, 5, 6, 7, 0}));
        const Look before = lookOf(p);
        // Confirms that each row starts in the state it names.
        QCOMPARE(before.state.testFlag(Qt::WindowMaximized), maximised);

        p.act(enter);
        QVERIFY(p.w.presentation().isOn());
        QVERIFY(p.w.isFullScreen());
        QVERIFY(!p.w.PanelTop->isVisible());
        QVERIFY(!p.w.PageControlDemo->tabBar()->isVisible());
        QVERIFY(p.w.PanelSensoresLeituras->isVisible());
        QVERIFY(p.w.ButtonSensoresApresentacao->isChecked());
        for (int width : p.lineWidths()) QCOMPARE(width, PresentationView::kLineWidth);
        // The digits grow beyond their normal size; the message prints the actual size if they do
        // not.
        QVERIFY2(p.w.PanelSensoresLeituras->valuePixels() > ChannelReadout::kValuePixels,
                 qPrintable(QString::number(p.w.PanelSensoresLeituras->valuePixels())));
        QCOMPARE(p.w.PanelSensoresLeituras->readout(2)->value(), QString("3"));
        // The row fits the screen beside the legend.
        QVERIFY(p.w.PanelSensoresGrafico->geometry().right() <
                p.w.PanelSensoresLegenda->geometry().left());
        // The readout row stays within the chart panel, and the chart panel's row needs no more
        // than the panel's width.
        QVERIFY(p.w.PanelSensoresLeituras->geometry().right() <= p.w.PanelSensoresGrafico->width());
        QVERIFY(p.w.PanelSensoresGrafico->rowLeastWidth() <= p.w.PanelSensoresGrafico->width());
        // Full screen covers the window's whole screen.
        QCOMPARE(p.w.geometry(), p.w.screen()->geometry());

        p.act(leave);
        QVERIFY(!p.w.presentation().isOn());
        QVERIFY(!p.w.ButtonSensoresApresentacao->isChecked());
        compareLooks(lookOf(p), before);
        if (QTest::currentTestFailed()) return;
    }

    // The view is the sensor page's: F11 on another page changes nothing.
    void f11ElsewhereDoesNothing() {
        PresentedWindow p(false);
        // The page changes before F11, so the key arrives while the sensor page is not current.
        p.w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        const QRect before = p.w.geometry();
        p.act("F11");
        QVERIFY(!p.w.presentation().isOn());
        QVERIFY(!p.w.isFullScreen());
        QCOMPARE(p.w.geometry(), before);
        QVERIFY(p.w.PanelTop->isVisible());
    }

    // Twice in and out, the second time from where the first left.
    void aSecondTimeStartsFromTheRestoredWindow() {
        PresentedWindow p(false);
        const Look before = lookOf(p);
        // Each round compares against the first look, so the second entry must save the restored
        // window and not some state left by the first round.
        for (int round = 0; round < 2; ++round) {
            p.act("F11");
            QVERIFY(p.w.isFullScreen());
            p.act("Esc");
            compareLooks(lookOf(p), before);
            // Stops at the first failed round so its differences are not reported twice.
            if (QTest::currentTestFailed()) return;
        }
    }
};

QTEST_MAIN(PresentationViewTest)
#include "PresentationViewTest.moc"
