// The link's tooltip tells the last connection failure, and for a device the
// user may not open, what to do; the next success clears it. The pick's error
// box tells the same after its message. The refused device is a pseudo-terminal
// the test user took every right from, so that no group may use it either: the
// guidance is the administrator's udev rule (AccessHintTest has the devices a
// group may use). The refusal needs an ordinary user: root opens it all the same.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QtTest>

#include "LedShape.h"
#include "PanelFixture.h"
#include "RawPty.h"

namespace {

QString groupOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    const group* g = ::getgrgid(st.st_gid);
    return g ? QString(g->gr_name) : QString();
}

void pick(TFormMain& w, int index) {
    w.ComboBoxSerial->setCurrentIndex(index);
    emit w.ComboBoxSerial->activated(index);
}

}  // namespace

class ConnectionHintTest : public QObject {
    Q_OBJECT
  private slots:
    void aRefusedDeviceNamesItsGroupUntilTheNextSuccess_data() {
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("the first port at start-up") << true;
        QTest::newRow("the user's pick") << false;
    }

    void aRefusedDeviceNamesItsGroupUntilTheNextSuccess() {
        QFETCH(bool, atStartUp);
        if (::geteuid() == 0) QSKIP("root opens any device; the ordinary user's run checks");
        RawPty refused, other;
        QVERIFY(::chmod(refused.path().c_str(), 0) == 0);
        const QString group = groupOf(refused.path());
        QVERIFY(!group.isEmpty());
        std::vector<std::string> ports{refused.path(), other.path()};
        if (!atStartUp) std::swap(ports[0], ports[1]);
        PanelFixture panel(ports);
        panel.stopTimers();
        TFormMain& w = panel.window();
        if (!atStartUp) {
            QCOMPARE(w.LabelConnected->toolTip(), QString());
            pick(w, 1);
            // The box keeps its text, and the guidance follows it.
            QCOMPARE(panel.boxes().size(), 1u);
            const QString text = panel.boxes()[0].text;
            const QString message =
                QString("Communication error %1: %2.").arg(EACCES).arg(strerror(EACCES));
            QVERIFY2(text.startsWith(message + "\n\n"), qPrintable(text));
            QVERIFY2(w.LabelConnected->toolTip().endsWith(text.mid(message.size())),
                     qPrintable(text));
        } else {
            QVERIFY(panel.boxes().empty());
        }
        const QString tip = w.LabelConnected->toolTip();
        QVERIFY2(tip.contains(QString::fromStdString(refused.path())), qPrintable(tip));
        QVERIFY2(tip.contains(QString("Communication error %1").arg(EACCES)), qPrintable(tip));
        QVERIFY2(tip.contains("\"" + group + "\""), qPrintable(tip));
        QVERIFY2(tip.contains("KERNEL==\""), qPrintable(tip));
        QVERIFY2(!tip.contains("sudo usermod -aG " + group + " $USER"), qPrintable(tip));
        QCOMPARE(w.ShapeLED->toolTip(), tip);

        pick(w, atStartUp ? 1 : 0);  // a port that opens
        QCOMPARE(w.LabelConnected->toolTip(), QString());
        QCOMPARE(w.ShapeLED->toolTip(), QString());
    }

    void anotherFailureIsNamedWithoutTheGroupHint() {
        PanelFixture panel({"/dev/rqt7100-no-such-port"});
        panel.stopTimers();
        const QString tip = panel.window().LabelConnected->toolTip();
        QVERIFY2(tip.contains("/dev/rqt7100-no-such-port"), qPrintable(tip));
        QVERIFY2(
            tip.contains(QString("Communication error %1: %2").arg(ENOENT).arg(strerror(ENOENT))),
            qPrintable(tip));
        QVERIFY2(!tip.contains("usermod"), qPrintable(tip));
    }
};

QTEST_MAIN(ConnectionHintTest)
#include "ConnectionHintTest.moc"
