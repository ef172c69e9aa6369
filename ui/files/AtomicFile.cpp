/*
 * Runs the caller's writer on a QSaveFile and commits only when it reports success. A writer that
 * returns false or throws cancels the write. Open and commit failures throw std::runtime_error
 * naming the file.
 */
#include "AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw std::runtime_error(
        QCoreApplication::translate("AtomicFile", "Não foi possível gravar \"%1\": %2")
            .arg(QDir::toNativeSeparators(path), reason)
            .toStdString());
}

}  // namespace

bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail(path, file.errorString());
    bool complete = false;
    try {
        complete = write(file);
    } catch (const std::exception& e) {
        file.cancelWriting();
        // Cancel first so the temporary file is discarded, then rethrow the writer's message as
        // the same kind of error the other failures raise.
        fail(path, QString::fromStdString(e.what()));
    }
    // Without a commit the temporary file is removed and the target left alone.
    if (!complete) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) fail(path, file.errorString());
    return true;
}
