// The window as a desktop meets it: no place of its own (the window manager
// places it), a scalable icon, Ctrl+Q closing it as the close button does, and
// the About box reachable from its menu.
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "AboutBox.h"
#include "PanelFixture.h"

class DesktopIntegrationTest : public QObject {
    Q_OBJECT
  private slots:
    void theWindowManagerPlacesTheWindow() {
        PanelFixture panel({});
        QVERIFY(!panel.window().testAttribute(Qt::WA_Moved));
    }

    // Sharp at every size a desktop asks for: the icon is drawn from its vector
    // source, not scaled up from a small picture.
    void theIconIsScalable_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void theIconIsScalable() {
        QFETCH(int, size);
        PanelFixture panel({});
        const QPixmap pixmap = panel.window().windowIcon().pixmap(QSize(size, size), 1.0);
        QCOMPARE(pixmap.size(), QSize(size, size));
    }

    void ctrlQClosesTheWindow() {
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(w.windowHandle(), Qt::Key_Q,
                        Qt::ControlModifier);  // as the system delivers it
        QVERIFY(!w.isVisible());
    }

    void theMenuOpensTheAboutBox() {
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        QAction* entry = w.MenuSensoresExportar->findChild<QAction*>("ActionSobre");
        QVERIFY(entry);
        QCOMPARE(entry->text(), QString("Sobre o painel…"));
        QString shown;
        QTimer::singleShot(0, &w, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->text();
            box->close();
        });
        entry->trigger();  // returns once the box is closed
        QVERIFY2(shown.contains(QString("versão %1").arg(RQT_VERSION)), qPrintable(shown));
        QVERIFY2(shown.contains(RQT_LICENSE_TEXT), qPrintable(shown));
        QCOMPARE(shown, AboutBox::aboutText());
    }
};

QTEST_MAIN(DesktopIntegrationTest)
#include "DesktopIntegrationTest.moc"
