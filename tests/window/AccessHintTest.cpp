// The guidance for a device the system refused: a fake device file whose group
// and mode each row sets. Joining the group is suggested only where the group
// may read and write the device and is not root's; otherwise the device is the
// administrator's, and a udev rule gives the way.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>
#include <cerrno>
#include <cstring>

#include "AccessHint.h"
#include "SerialPort.h"

namespace {

// The id of the named group, or -1 when the system has none of that name.
long groupId(const QString& name) {
    const group* g = ::getgrnam(name.toLocal8Bit().constData());
    return g ? static_cast<long>(g->gr_gid) : -1;
}

}  // namespace

class AccessHintTest : public QObject {
    Q_OBJECT
  private slots:
    void theGroupIsSuggestedOnlyWhereItMayWrite_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("joinGroup");  // whether joining the device's group is the advice
        QTest::newRow("dialout, rw for the group") << "dialout" << 0660 << true;
        QTest::newRow("uucp, rw for the group") << "uucp" << 0660 << true;
        QTest::newRow("dialout, rw for the group only") << "dialout" << 0060 << true;
        QTest::newRow("root, 0600") << "root" << 0600 << false;
        QTest::newRow("root, rw for the group") << "root" << 0660 << false;
        QTest::newRow("dialout, the group without write") << "dialout" << 0640 << false;
        QTest::newRow("dialout, the group without read") << "dialout" << 0620 << false;
        QTest::newRow("dialout, rw for others only") << "dialout" << 0606 << false;
    }

    void theGroupIsSuggestedOnlyWhereItMayWrite() {
        QFETCH(QString, group);
        QFETCH(int, mode);
        QFETCH(bool, joinGroup);
        const long gid = groupId(group);
        if (gid < 0) QSKIP("the system has no such group");
        QTemporaryDir folder;
        const QString device = folder.filePath("ttyUSB7");
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QByteArray path = QFile::encodeName(device);
        if (::chown(path.constData(), static_cast<uid_t>(-1), static_cast<gid_t>(gid)) != 0)
            QSKIP("this user cannot give the file that group");
        QCOMPARE(::chmod(path.constData(), static_cast<mode_t>(mode)), 0);

        const QString hint = AccessHint::forDevice(device);
        QVERIFY2(hint.startsWith("\n\n"), qPrintable(hint));
        if (joinGroup) {
            QVERIFY2(hint.contains("grupo \"" + group + "\". Para usá-lo"), qPrintable(hint));
            QVERIFY2(hint.contains("sudo usermod -aG " + group + " $USER"), qPrintable(hint));
            QVERIFY2(!hint.contains("udev"), qPrintable(hint));
        } else {
            const QString octal = QString::number(mode, 8).rightJustified(4, '0');
            QVERIFY2(hint.contains(device + " é do administrador (grupo \"" + group + "\", modo " +
                                   octal + ")"),
                     qPrintable(hint));
            QVERIFY2(hint.contains("KERNEL==\"ttyUSB7\", GROUP=\"dialout\", MODE=\"0660\""),
                     qPrintable(hint));
            QVERIFY2(!hint.contains("-aG root"), qPrintable(hint));
            QVERIFY2(!hint.contains("Para usá-lo"), qPrintable(hint));
        }
    }

    // udev matches the device node's own name, not a link's to it. The group may
    // not write the node, whatever group it is.
    void aLinkIsNamedByItsDevice() {
        QTemporaryDir folder;
        QFile node(folder.filePath("ttyACM2"));
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        QVERIFY(node.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString link = folder.filePath("rqt7100-kit");
        QVERIFY(QFile::link(node.fileName(), link));
        const QString hint = AccessHint::forDevice(link);
        QVERIFY2(hint.contains("KERNEL==\"ttyACM2\""), qPrintable(hint));
        QVERIFY2(hint.contains(link + " é do administrador"), qPrintable(hint));
    }

    void onlyARefusalOfAccessIsGuided_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("guided");
        QTest::newRow("EACCES") << EACCES << true;
        QTest::newRow("EBUSY") << EBUSY << false;
        QTest::newRow("ENOENT") << ENOENT << false;
    }

    void onlyARefusalOfAccessIsGuided() {
        QFETCH(int, code);
        QFETCH(bool, guided);
        QTemporaryDir folder;
        QFile device(folder.filePath("ttyS9"));
        QVERIFY(device.open(QIODevice::WriteOnly));
        device.close();
        const ESerialError failure = ESerialError::fromErrno(code);
        QCOMPARE(AccessHint::forFailure(failure, device.fileName()).isEmpty(), !guided);
        QVERIFY(AccessHint::forFailure(std::runtime_error("other"), device.fileName()).isEmpty());
        QVERIFY(AccessHint::forFailure(failure, folder.filePath("gone")).isEmpty());

        // The pick's error box: the message as before with its full stop, then the guidance.
        try {
            AccessHint::guide(device.fileName(), [&] { throw failure; });
            QFAIL("the failure was swallowed");
        } catch (const ESerialError& e) {
            QVERIFY(!guided);
            QCOMPARE(e.code(), code);  // passed on untouched
            QCOMPARE(QString(e.what()), QString(failure.what()));
        } catch (const std::exception& e) {
            QVERIFY(guided);
            const QString message = QString("Communication error %1: %2.")
                                        .arg(code)
                                        .arg(QString::fromLocal8Bit(std::strerror(code)));
            QCOMPARE(QString::fromStdString(e.what()),
                     message + AccessHint::forDevice(device.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(AccessHintTest)
#include "AccessHintTest.moc"
