/*
 * Opens a pseudo-terminal pair, sets the slave side raw, makes the master nonblocking and marks
 * both descriptors close-on-exec; the destructor closes both.
 */
#include "RawPty.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

RawPty::RawPty() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    path_ = name;
    // The raw settings go on the slave, the side a client opens, so they hold until the client
    // sets its own.
    termios tio{};
    ::tcgetattr(slave_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave_, TCSANOW, &tio);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

RawPty::~RawPty() {
    ::close(slave_);
    ::close(master_);
}
