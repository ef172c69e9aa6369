/*
 * Sends every sync through one atomically swappable function pointer, the system's call by
 * default; syncToMedium raises errno's text when it fails.
 */
#include "FileSync.h"

#include <QFileDevice>
#include <atomic>
#include <cerrno>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

int systemSync(int handle) {
#ifdef _WIN32
    return ::_commit(handle);
#else
    return ::fsync(handle);
#endif
}

std::atomic<HandleSync> handleSync{systemSync};

}  // namespace

void syncToMedium(QFileDevice& file) {
    if (handleSync.load()(file.handle()) != 0)
        throw std::runtime_error(qt_error_string(errno).toStdString());
}

int syncHandle(int handle) {
    return handleSync.load()(handle);
}

HandleSync replaceHandleSync(HandleSync sync) {
    // nullptr becomes systemSync, so the pointer in use is never null.
    return handleSync.exchange(sync ? sync : systemSync);
}
