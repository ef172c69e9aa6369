// The link's tooltip tells the last connection failure, and for a device the
// user may not open, what to do; the next success clears it. The pick's error
// box tells the same after its message. The refused device is a pseudo-terminal
// the test user took every right from, so that no group may use it either: the
// guidance is the administrator's udev rule (AccessHintTest has the devices a
// group may use). The refusal needs an ordinary user: root opens it all the same.
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "LedShape.h"
#include "PanelFixture.h"
#include "RawPty.h"
#include "ScriptedBoard.h"
#include "ShownToolTip.h"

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

// A live process that goes by the name given (at most 15 bytes), as another
// program holding a port would.
class NamedProcess {
  public:
    explicit NamedProcess(const char* name) : pid_(::fork()) {
        if (pid_ != 0) return;
        ::prctl(PR_SET_NAME, name);
        for (;;) ::pause();
    }
    ~NamedProcess() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_;
};

// How the link's tooltip comes to hold a name with markup.
enum class MarkedName { PortPath, LockHolder, DeviceProduct };

}  // namespace

Q_DECLARE_METATYPE(MarkedName)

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
            QCOMPARE(shownToolTip(w.LabelConnected->toolTip()), QString());
            pick(w, 1);
            // The box keeps its text, and the guidance follows it.
            QCOMPARE(panel.boxes().size(), 1u);
            const QString text = panel.boxes()[0].text;
            const QString message =
                QString("Communication error %1: %2.").arg(EACCES).arg(strerror(EACCES));
            QVERIFY2(text.startsWith(message + "\n\n"), qPrintable(text));
            QVERIFY2(shownToolTip(w.LabelConnected->toolTip()).endsWith(text.mid(message.size())),
                     qPrintable(text));
        } else {
            QVERIFY(panel.boxes().empty());
        }
        const QString tip = shownToolTip(w.LabelConnected->toolTip());
        QVERIFY2(tip.contains(QString::fromStdString(refused.path())), qPrintable(tip));
        QVERIFY2(tip.contains(QString("Communication error %1").arg(EACCES)), qPrintable(tip));
        QVERIFY2(tip.contains("\"" + group + "\""), qPrintable(tip));
        QVERIFY2(tip.contains("KERNEL==\""), qPrintable(tip));
        QVERIFY2(!tip.contains("sudo usermod -aG " + group + " $USER"), qPrintable(tip));
        QCOMPARE(shownToolTip(w.ShapeLED->toolTip()), tip);

        pick(w, atStartUp ? 1 : 0);  // a port that opens
        QCOMPARE(shownToolTip(w.LabelConnected->toolTip()), QString());
        QCOMPARE(shownToolTip(w.ShapeLED->toolTip()), QString());
    }

    // A port that opens but whose kit never answers: the link's tooltip says so,
    // with the port, and what to check; the first answer clears it, and a later
    // silence says it again.
    void aPortThatNeverAnswersSaysWhatToCheck_data() {
        QTest::addColumn<QList<bool>>("answers");  // the kit's answer at each check
        QTest::newRow("silent from the start") << QList<bool>{false, false};
        QTest::newRow("answering") << QList<bool>{true, true};
        QTest::newRow("answers, then falls silent") << QList<bool>{true, false};
        QTest::newRow("silent, then answers") << QList<bool>{false, true};
    }
    void aPortThatNeverAnswersSaysWhatToCheck() {
        QFETCH(QList<bool>, answers);
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        const QString port = QString::fromStdString(board.devicePath());
        for (const bool answer : answers) {
            board.setSilent(!answer);
            w.TimerCheckTimer();
            const QString tip = shownToolTip(w.LabelConnected->toolTip());
            QCOMPARE(shownToolTip(w.ShapeLED->toolTip()), tip);
            if (answer) {
                QCOMPARE(tip, QString());
                continue;
            }
            QVERIFY2(tip.startsWith("A porta " + port), qPrintable(tip));
            QVERIFY2(tip.contains("nenhum kit respondeu"), qPrintable(tip));
            QVERIFY2(tip.contains("Verifique"), qPrintable(tip));
        }
    }

    // A port's path, the program holding its lock and its device's strings are
    // whatever someone wrote: the tooltip shows them as written, however much
    // they look like markup.
    void theTooltipShowsNamesAsWritten_data() {
        QTest::addColumn<MarkedName>("c");
        QTest::addColumn<QString>("written");
        QTest::newRow("a port's path") << MarkedName::PortPath << "/dev/<b>rqt7100</b>-missing";
        QTest::newRow("the program holding the port's lock")
            << MarkedName::LockHolder << "locked by <b>minicom</b> (PID ";
        QTest::newRow("a silent port's product")
            << MarkedName::DeviceProduct << "<h1>Placa</h1> (<i>ACME</i>)";
    }
    void theTooltipShowsNamesAsWritten() {
        QFETCH(MarkedName, c);
        QFETCH(QString, written);
        ScriptedBoard board;
        QTemporaryDir folder;
        // A name the selector takes as it is, and which looks like markup on the
        // tooltip's first line, where Qt tells rich text from plain.
        const std::string linked = folder.filePath("<i>kit").toStdString();
        QVERIFY(::symlink(board.devicePath().c_str(), linked.c_str()) == 0);
        NamedProcess holder("<b>minicom</b>");
        std::vector<std::string> ports{linked};
        std::function<void(ListedPort&)> setUp;
        if (c == MarkedName::PortPath) ports = {written.toStdString()};
        if (c == MarkedName::LockHolder) {
            QVERIFY(holder.pid() > 0);
            std::ofstream(ListedPort::lockFolder / "LCK..<i>kit") << holder.pid() << "\n";
        }
        if (c == MarkedName::DeviceProduct) {
            PortDescription port;
            port.path = board.devicePath();
            port.product = "<h1>Placa</h1>";
            port.manufacturer = "<i>ACME</i>";
            ports = {port.path};
            setUp = [port](ListedPort& listed) { listed.described = {port}; };
            board.setSilent(true);
        }
        PanelFixture panel(ports, setUp);
        panel.stopTimers();
        TFormMain& w = panel.window();
        if (c == MarkedName::DeviceProduct) w.TimerCheckTimer();
        std::filesystem::remove(ListedPort::lockFolder / "LCK..<i>kit");
        const QString tip = shownToolTip(w.LabelConnected->toolTip());
        QVERIFY2(tip.contains(written), qPrintable(tip));
        if (c == MarkedName::LockHolder)
            QVERIFY2(tip.contains(QString::fromStdString(linked)), qPrintable(tip));
        QCOMPARE(shownToolTip(w.ShapeLED->toolTip()), tip);
    }

    void anotherFailureIsNamedWithoutTheGroupHint() {
        PanelFixture panel({"/dev/rqt7100-no-such-port"});
        panel.stopTimers();
        const QString tip = shownToolTip(panel.window().LabelConnected->toolTip());
        QVERIFY2(tip.contains("/dev/rqt7100-no-such-port"), qPrintable(tip));
        QVERIFY2(
            tip.contains(QString("Communication error %1: %2").arg(ENOENT).arg(strerror(ENOENT))),
            qPrintable(tip));
        QVERIFY2(!tip.contains("usermod"), qPrintable(tip));
    }
};

QTEST_MAIN(ConnectionHintTest)
#include "ConnectionHintTest.moc"
