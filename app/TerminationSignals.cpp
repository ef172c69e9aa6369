/*
 * Turns SIGTERM, SIGINT and SIGHUP into the Qt signal received, through a pipe. The constructor
 * opens a non-blocking pipe, watches its read end with a QSocketNotifier and installs writeSignal,
 * which writes each signal's number as one byte. The notifier then calls readPipe on the event
 * loop, which drains the pipe and emits once per byte read. The ends sit in one file-scope array,
 * so a second live object is refused.
 */
#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe's ends; the handler writes to the second. Only async-signal-safe calls
// touch it from there.
int pipeEnds[2] = {-1, -1};

extern "C" void writeSignal(int signalNumber) {
    // write may change errno under the code the signal interrupted, so it is put back afterwards.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal the loop has yet to read; one is enough.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes calls interrupted by these signals resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (pipeEnds[0] >= 0) throw std::logic_error("termination signals are already caught");
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readPipe(); });
    setHandler(writeSignal);
}

TerminationSignals::~TerminationSignals() {
    // Default handling comes back before the pipe closes, so no handler writes to a closed or
    // reused descriptor.
    setHandler(SIG_DFL);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe() {
    unsigned char bytes[16];
    for (ssize_t n; (n = ::read(pipeEnds[0], bytes, sizeof bytes)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            caught_ = true;
            emit received(bytes[i]);
        }
    }
}
