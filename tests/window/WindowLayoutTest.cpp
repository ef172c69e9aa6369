// The window's layout: its size and place on the screen, the status strip, the
// pages as they grow and shrink.
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "BevelPanel.h"
#include "LinkStatus.h"
#include "PanelFixture.h"
#include "ScreenFit.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "UpDown.h"

namespace {

// The controls a page shows the user, pictures aside: the pictures are drawn at
// their own size and cut at the page's edges.
QList<QWidget*> controlsOf(QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // LampPanel is matched by its class name through the meta-object system, not by a cast.
        const bool control = qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w) ||
                             qobject_cast<UpDown*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<SensorChart*>(w) || w->inherits("LampPanel");
        // isVisible is false when any ancestor is hidden, so controls on pages not shown are left
        // out and cannot count as cut off.
        if (control && w->isVisible()) controls << w;
    }
    return controls;
}

// Where a widget lies in another that holds it.
QRect rectIn(const QWidget* w, const QWidget* holder) {
    // The holder must be an ancestor of w for mapTo. For example, a control at (8,8) inside a
    // group at (10,20) of the page lies at (18,28) in the page, with its own size.
    return QRect(w->mapTo(holder, QPoint(0, 0)), w->size());
}

}  // namespace

// Every test that needs a window builds a new PanelFixture with no arguments, so each one starts
// from a newly made window.
class WindowLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // The expected title and tab texts are the Portuguese ones, so this test relies on the window
    // being built in that language. The checks run before the window is shown.
    void opensAsLaidOut() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        QCOMPARE(w.windowTitle(), QString("Programa de Demontração para o Kit Vortana RQT7100"));
        QCOMPARE(w.size(), QSize(740, 396));
        QCOMPARE(w.PanelTop->height(), 33);
        QCOMPARE(w.PageControlDemo->count(), 4);
        const QStringList tabs{"Mecatrônica e Robótica", "RQT7100", "Sensores",
                               "Entradas e Saídas"};
        for (int i = 0; i < 4; ++i) QCOMPARE(w.PageControlDemo->tabText(i), tabs[i]);
        QCOMPARE(w.PageControlDemo->currentIndex(), 0);
        QVERIFY(showsDisconnected(w));
        // These are the pictures' own sizes, not the sizes of the labels that hold them.
        QCOMPARE(w.ImageIntro->pixmap().size(), QSize(740, 332));
        QCOMPARE(w.ImageIntroducao->pixmap().size(), QSize(490, 332));
        // Both timers already run once the window is constructed: checks every 250 ms, sensor
        // polls every 50 ms.
        QVERIFY(w.TimerCheck->isActive());
        QVERIFY(w.TimerSensores->isActive());
        QCOMPARE(w.TimerCheck->interval(), 250);
        QCOMPARE(w.TimerSensores->interval(), 50);
    }

    // The window opens inside the screen's free room, centred. Where it fits it keeps
    // its laid-out size and pages; on a small or scaled screen it shrinks to the room
    // and the pages that do not fit scroll, so every control can still be reached.
    void opensInsideTheScreenCentred_data() {
        // The window's 740x396 plus the frame below makes an outer rectangle of 744x418. That fits
        // 1920x1040, 1024x576 and 1280x1024, but not 640x346, 600 wide or 300 high.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("fits");
        QTest::addRow("large screen") << QRect(0, 0, 1920, 1040) << true;
        QTest::addRow("1024x600, panel at the top") << QRect(0, 24, 1024, 576) << true;
        // The second screen starts at x=1920, so centring must add the room's offset and not
        // assume the origin.
        QTest::addRow("second screen") << QRect(1920, 0, 1280, 1024) << true;
        QTest::addRow("1280x720 at 2x") << QRect(0, 0, 640, 346) << false;
        QTest::addRow("narrow only") << QRect(0, 0, 600, 900) << false;
        QTest::addRow("low only") << QRect(0, 0, 1280, 300) << false;
    }
    void opensInsideTheScreenCentred() {
        QFETCH(QRect, available);
        QFETCH(bool, fits);
        PanelFixture panel({});
        TFormMain& w = panel.window();
        // The margins tell fitToScreen what the decorations take: 20 pixels at the top, 2 on the
        // other sides. The outer rectangle starts at the window's position and grows its size by
        // them.
        const QMargins frame(2, 20, 2, 2);
        fitToScreen(&w, w.PageControlDemo, frame, available);
        const QRect outer = QRect(w.pos(), w.size().grownBy(frame));
        QVERIFY2(available.contains(outer), qPrintable(QString("%1,%2 %3x%4")
                                                           .arg(outer.x())
                                                           .arg(outer.y())
                                                           .arg(outer.width())
                                                           .arg(outer.height())));
        // One pixel of slack allows for halving an odd leftover. For example, the second screen
        // leaves 606 in height, so the window sits 303 below the top.
        QVERIFY(qAbs(outer.center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(outer.center().y() - available.center().y()) <= 1);
        const QList<QWidget*> pages{w.TabSheetIntroducao, w.TabSheetWZN6300, w.TabSheetSensores,
                                    w.TabSheetEntradasSaidas};
        // When it fits, the tab widget still holds the four pages directly, with no scroll areas
        // wrapping them, and the window is never shown.
        if (fits) {
            QCOMPARE(w.size(), QSize(740, 396));
            for (int i = 0; i < 4; ++i) QCOMPARE(w.PageControlDemo->widget(i), pages[i]);
            return;
        }
        // The window is shown and exposed so that the layouts and scroll areas settle before
        // anything is measured.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.PageControlDemo->count(), 4);
        QCOMPARE(w.PageControlDemo->currentIndex(), 0);
        QVERIFY(w.findChildren<QScrollArea*>().size() > 0);
        for (int i = 0; i < 4; ++i) {
            w.PageControlDemo->setCurrentIndex(i);
            QWidget* tab = w.PageControlDemo->currentWidget();
            auto* area = qobject_cast<QScrollArea*>(tab);
            // A page either sits directly in its tab or is the widget of the scroll area that
            // takes its place, and the tab order is kept.
            QVERIFY(tab == pages[i] || (area && area->widget() == pages[i]));
            // The page is never squeezed below what shows its controls whole:
            // what the room lacks, its scroll bars reach.
            const QSize needed = pages[i]->minimumSizeHint();
            // The page's size is its minimum size hint or more, so the viewport shrinks and the
            // page does not.
            QVERIFY2(pages[i]->width() >= needed.width() && pages[i]->height() >= needed.height(),
                     qPrintable(pages[i]->objectName() + " is squeezed"));
            // Only the vertical bar is checked, and only when the page is taller than the
            // viewport. QTRY waits for the bar to appear after layout events.
            if (area && pages[i]->height() > area->viewport()->height())
                QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        }
    }

    // The raised outer bevel shows light at the left and dark at the right. The lowered inner
    // bevel, one column further in, reverses them. The middle row keeps clear of the corners.
    void stripHasARaisedOuterAndALoweredInnerBevel() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        const QImage strip = w.PanelTop->grab().toImage();
        const QPalette& colors = w.PanelTop->palette();
        const int y = strip.height() / 2, right = strip.width() - 1;
        QCOMPARE(strip.pixel(0, y), colors.color(QPalette::Light).rgb());
        QCOMPARE(strip.pixel(right, y), colors.color(QPalette::Dark).rgb());
        QCOMPARE(strip.pixel(1, y), colors.color(QPalette::Dark).rgb());
        QCOMPARE(strip.pixel(right - 1, y), colors.color(QPalette::Light).rgb());
    }

    // A QPlainTextEdit inserts a tab character unless it is set to move focus on Tab. The window
    // must be active so that hasFocus reports real focus.
    void tabLeavesTheLegendText() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        const QString text = w.MemoLegenda->toPlainText();
        w.MemoLegenda->setFocus();
        QTest::keyClick(w.MemoLegenda, Qt::Key_Tab);
        QVERIFY(!w.MemoLegenda->hasFocus());
        QCOMPARE(w.MemoLegenda->toPlainText(), text);
    }

    // The photo keeps 489 pixels at any width while its pixmap stays 490x332. The legend takes the
    // extra width.
    void resizingKeepsTheStripAndThePhotoWidth() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        w.resize(1000, 600);
        // The resize of a shown window takes effect through events, hence QTRY.
        QTRY_COMPARE(w.PageControlDemo->width(), 1000);
        QCOMPARE(w.PanelTop->height(), 33);
        QCOMPARE(w.ImageIntroducao->width(), 489);
        QVERIFY(w.MemoLegenda->width() > 243);
        QCOMPARE(w.ImageIntroducao->pixmap().size(), QSize(490, 332));
    }

    // However small the user makes the window, every control shows whole; larger,
    // the pages keep their content where their layout puts it.
    void everyControlShowsAndLargerPagesKeepTheirPlaces_data() {
        // Each page gets two rows: one below the window's laid-out 740x396 and one well above it,
        // eight rows in all.
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("asked");
        for (int page = 0; page < 4; ++page) {
            QTest::addRow("page %d, shrunk", page) << page << QSize(200, 150);
            QTest::addRow("page %d, large", page) << page << QSize(1600, 1000);
        }
    }
    void everyControlShowsAndLargerPagesKeepTheirPlaces() {
        QFETCH(int, page);
        QFETCH(QSize, asked);
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PageControlDemo->setCurrentIndex(page);
        w.resize(asked);
        // The page control fills the window below the 33-pixel strip, at whatever size the window
        // actually took. For example, 1600x1000 gives 1600x967.
        QTRY_COMPARE(w.PageControlDemo->size(), w.size() - QSize(0, 33));
        QWidget* shown = w.PageControlDemo->currentWidget();
        // Both the current page and the strip are checked. Each visible control must lie wholly
        // inside its holder's rectangle, in the holder's coordinates.
        for (QWidget* holder : {shown, static_cast<QWidget*>(w.PanelTop)})
            for (QWidget* c : controlsOf(holder))
                QVERIFY2(holder->rect().contains(rectIn(c, holder)),
                         qPrintable(c->objectName() + " is cut off"));
        QTabBar* tabs = w.PageControlDemo->tabBar();
        // Even at 200 wide, every tab must stay inside the bar.
        for (int i = 0; i < tabs->count(); ++i) QVERIFY(tabs->rect().contains(tabs->tabRect(i)));
        // Only the large rows go on to check where the layout puts things, since the shrunk rows
        // are 200 wide.
        if (asked.width() < 740) return;
        const QRect area = shown->rect();
        switch (page) {
            case TFormMain::kPageIntroduction:  // the picture, centred at its own size
                QCOMPARE(rectIn(w.ImageIntro, shown).size(), QSize(740, 332));
                // The picture is centred in both directions, within a pixel for odd leftovers.
                QVERIFY(qAbs(rectIn(w.ImageIntro, shown).center().x() - area.center().x()) <= 1);
                QVERIFY(qAbs(rectIn(w.ImageIntro, shown).center().y() - area.center().y()) <= 1);
                break;
            case TFormMain::kPageKit:  // the photo keeps its width, the legend takes the rest
                QCOMPARE(w.ImageIntroducao->width(), 489);
                // The legend reaches the page's right edge.
                QCOMPARE(rectIn(w.MemoLegenda, shown).right(), area.right());
                break;
            case TFormMain::kPageSensors:  // the chart grows, the legend panel stays at the right
                QCOMPARE(rectIn(w.PanelSensoresLegenda, shown).right(), area.right());
                QCOMPARE(w.PanelSensoresLegenda->height(), area.height());
                // The chart leaves exactly 116 pixels at the right for the legend panel, which
                // fills the page's height.
                QCOMPARE(w.ChartSensores->width(), area.width() - 116);
                break;
            case TFormMain::kPageInputsOutputs: {  // the groups, centred as a block, at the top
                // The groups share one parent, which is centred as a block.
                const QWidget* block = w.GroupBoxSaidaDigitalI->parentWidget();
                QVERIFY(qAbs(rectIn(block, shown).center().x() - area.center().x()) <= 1);
                QCOMPARE(rectIn(w.GroupBoxSaidaDigitalI, shown).top(), 8);
                // geometry is relative to the parent, so the last servo group keeps the same place
                // within the block at any larger size.
                QCOMPARE(w.GroupBoxServo[5]->geometry(), QRect(496, 192, 233, 97));
                break;
            }
        }
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
