/*
 * Turns a refused serial connection into advice for the user. guide runs the connection; when it
 * raises ESerialError, forFailure checks for EACCES and only then reads the device file's group
 * and mode with stat and getgrgid. The Device overload then chooses between telling the user to
 * join the device's group and telling them to ask for a udev rule. With no advice, the original
 * error is raised again unchanged; otherwise it is replaced by a runtime_error carrying the
 * message and the advice.
 */
#include "AccessHint.h"

#include <QFileInfo>
#include <cerrno>
#include <stdexcept>

#include "ErrorBox.h"
#include "SerialPort.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#endif

namespace {

// The group read (040) and group write (020) permission bits together, in octal.
constexpr unsigned kGroupReadWrite = 060;

// False for every exception that is not an ESerialError, and for an ESerialError with any other
// code, such as EBUSY.
bool refusedAccess(const std::exception& failure) {
    const auto* serial = dynamic_cast<const ESerialError*>(&failure);
    return serial && serial->code() == EACCES;
}

}  // namespace

QString AccessHint::forDevice(const QString& path) {
#ifdef _WIN32
    (void)path;
    return {};  // no groups nor modes to tell of
#else
    struct stat st {};
    // A path that cannot be stat'ed (device gone, empty path) gives no advice, so guide raises the
    // original error.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    const group* g = ::getgrgid(st.st_gid);
    // A symlink such as a /dev/serial name resolves to its node, so kernelName is the node's name
    // (ttyUSB0), which udev's KERNEL matches. An unresolvable path falls back to its own file
    // name. The mask drops the file-type bits.
    const QString target = QFileInfo(path).canonicalFilePath();
    return forDevice({path, QFileInfo(target.isEmpty() ? path : target).fileName(),
                      g ? QString::fromLocal8Bit(g->gr_name) : QString(), st.st_gid,
                      static_cast<unsigned>(st.st_mode & 07777)});
#endif
}

QString AccessHint::forDevice(const Device& device) {
    // Joining is advised only when the group has both read and write, is not gid 0, and has a
    // name. For example, 0660 with group dialout gives this branch, and 0600 with root gives the
    // administrator branch.
    if ((device.mode & kGroupReadWrite) == kGroupReadWrite && device.groupId != 0 &&
        !device.group.isEmpty())
        return tr("\n\nO dispositivo pertence ao grupo \"%1\". Para usá-lo, acrescente seu "
                  "usuário ao grupo com\n    sudo usermod -aG %1 $USER\ne entre de novo na "
                  "sessão.")
            .arg(device.group);
    // Octal, padded to four digits: 0600 becomes "600", then "0600".
    const QString mode = QString::number(device.mode, 8).rightJustified(4, '0');
    const QString group = device.group.isEmpty() ? QString::number(device.groupId) : device.group;
    return tr("\n\nO dispositivo %1 é do administrador (grupo \"%2\", modo %3): entrar no grupo "
              "dele não dá acesso. Peça ao administrador uma regra do udev que o entregue ao grupo "
              "dialout, por exemplo em /etc/udev/rules.d/70-rqt7100.rules:\n    KERNEL==\"%4\", "
              "GROUP=\"dialout\", MODE=\"0660\"\nativada com\n    sudo udevadm control "
              "--reload-rules && sudo udevadm trigger\ne acrescente seu usuário ao grupo com\n    "
              "sudo usermod -aG dialout $USER\nentrando de novo na sessão.")
        .arg(device.path, group, mode, device.kernelName);
}

QString AccessHint::forFailure(const std::exception& failure, const QString& path) {
    return refusedAccess(failure) ? forDevice(path) : QString();
}

void AccessHint::guide(const QString& path, const std::function<void()>& connect) {
    try {
        connect();
    } catch (const ESerialError& e) {
        const QString hint = forFailure(e, path);
        // Rethrows the same ESerialError object. Exceptions of other types are not caught here.
        if (hint.isEmpty()) throw;
        // The box shows the message as it always has, its full stop included, then the hint.
        throw std::runtime_error(
            (errorBoxText(QString::fromStdString(e.what())) + hint).toStdString());
    }
}
