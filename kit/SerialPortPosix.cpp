// The serial facility on POSIX terminals (termios).
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "PosixSerialPort.h"
#include "ReadAheadSerialPort.h"
#include "TtyPortListing.h"
#include "UucpLock.h"

namespace {

constexpr int kWriteTimeoutMs = 1000;  // a device that takes no byte for this long is stuck

[[noreturn]] void raiseErrno(int errnum) {
    throw ESerialError::fromErrno(errnum);
}

speed_t speedFor(int baud) {
    switch (baud) {
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            raiseErrno(EINVAL);
    }
}

tcflag_t sizeFor(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        case 8:
            return CS8;
        default:
            raiseErrno(EINVAL);
    }
}

using Clock = std::chrono::steady_clock;

// The failures by which a device tells that it has gone: unplugged, or the far
// end of a pseudo-terminal closed.
bool meansVanished(int errnum) {
    return errnum == EIO || errnum == ENXIO || errnum == ENODEV;
}

enum class Wait { Ready, TimedOut, HungUp };

// Waits until fd is ready for events or the deadline has passed; retries after
// signals. The wait is never cut short of the deadline by rounding.
Wait waitUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{static_cast<time_t>(seconds.count()),
                            static_cast<long>((left - seconds) / std::chrono::nanoseconds(1))};
        const int r = ::ppoll(&p, 1, &wait, nullptr);
        if (r > 0) return (p.revents & (POLLHUP | POLLERR)) != 0 ? Wait::HungUp : Wait::Ready;
        if (r == 0 && Clock::now() >= deadline) return Wait::TimedOut;
        if (r < 0 && errno != EINTR) raiseErrno(errno);
    }
}

class PosixSerialPort final : public ReadAheadSerialPort {
  public:
    explicit PosixSerialPort(std::filesystem::path lockFolder) : lock_(std::move(lockFolder)) {}

    ~PosixSerialPort() override {
        try {
            close();
        } catch (const ESerialError&) {
            // close has released the device already; nothing else to do here.
        }
    }

    bool isOpen() const override { return fd_ >= 0; }

    void open(const std::string& name) override {
        vanished_ = false;
        // Programs that lock a port only by its lock file are kept off it as well;
        // the lock is taken before the device is opened, as they take it.
        lock_.acquire(name);
        const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            lock_.release();
            raiseErrno(err);
        }
        // The advisory lock refuses a second open also for root, whom TIOCEXCL lets through.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
            const int err = (errno == EWOULDBLOCK) ? EBUSY : errno;
            ::close(fd);
            lock_.release();
            raiseErrno(err);
        }
        fd_ = fd;
        setModemLines(TIOCMBIS, TIOCM_RTS | TIOCM_DTR);
        if (::tcflush(fd_, TCIOFLUSH) != 0) {
            const int err = errno;
            release();
            raiseErrno(err);
        }
        readAhead_.clear();
    }

    void configure(int baud, int dataBits, Parity parity, int stopBitsCode, bool softwareFlow,
                   bool hardwareFlow) override {
        if (!isOpen()) raiseErrno(EBADF);
        termios tio{};
        if (::tcgetattr(fd_, &tio) != 0) raiseErrno(errno);
        ::cfmakeraw(&tio);
        const speed_t speed = speedFor(baud);
        ::cfsetispeed(&tio, speed);
        ::cfsetospeed(&tio, speed);
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        tio.c_cflag |= sizeFor(dataBits) | CLOCAL | CREAD;
        if (parity != Parity::None) {
            tio.c_cflag |= PARENB;
            tio.c_iflag |= INPCK;
        }
        if (parity == Parity::Odd) tio.c_cflag |= PARODD;
        if (stopBitsCode != 0) tio.c_cflag |= CSTOPB;
        if (hardwareFlow) tio.c_cflag |= CRTSCTS;
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        if (softwareFlow) tio.c_iflag |= IXON | IXOFF;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        if (::tcsetattr(fd_, TCSANOW, &tio) != 0) raiseErrno(errno);
    }

    void close() override {
        vanished_ = false;
        if (!isOpen()) return;
        // The device is released whatever the discard gives; its failure is raised
        // afterwards, but for a device that has gone: it holds nothing to discard.
        const int flushError = (::tcflush(fd_, TCIOFLUSH) != 0) ? errno : 0;
        setModemLines(TIOCMBIC, TIOCM_RTS);
        setModemLines(TIOCMBIC, TIOCM_DTR);
        release();
        if (flushError != 0 && !meansVanished(flushError)) raiseErrno(flushError);
    }

    void sendByte(std::uint8_t value) override {
        if (!isOpen()) throw notConnectedError();
        // One deadline for the byte: a device that reports ready but refuses it cannot
        // keep the caller past the write limit.
        const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
        for (;;) {
            const ssize_t n = ::write(fd_, &value, 1);
            if (n == 1) return;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) fail(errno);
            const Wait w = waitUntil(fd_, POLLOUT, deadline);
            if (w == Wait::HungUp) fail(EIO);
            if (w == Wait::TimedOut) throw timeoutError();
        }
    }

    void purge() override {
        readAhead_.clear();
        if (::tcflush(fd_, TCIOFLUSH) != 0) fail(errno);
    }

    bool hasVanished() const override { return vanished_; }

    void appendPortNames(std::vector<std::string>& names) override {
        appendTtySerialPorts("/sys/class/tty", "/dev", names);
    }

    void appendPortDescriptions(std::vector<PortDescription>& ports) override {
        appendTtyPortDescriptions(TtyFolders{}, ports);
    }

  private:
    // Modem lines are switched where the device has them; a pseudo-terminal has none.
    void setModemLines(unsigned long request, int lines) { (void)::ioctl(fd_, request, &lines); }

    // Raises the failure of an operation on the open device. A device that has
    // gone is released first: its descriptor is of no more use, and the port
    // counts as closed from here on.
    [[noreturn]] void fail(int errnum) {
        if (isOpen() && meansVanished(errnum)) {
            release();
            vanished_ = true;
        }
        raiseErrno(errnum);
    }

    void release() {
        (void)::ioctl(fd_, TIOCNXCL);  // a pseudo-terminal keeps the flag after close otherwise
        (void)::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
        readAhead_.clear();
        lock_.release();
    }

    void waitForInput(int timeoutMs) override {
        // A hung-up terminal reads as empty as an idle one; only the poll tells.
        if (waitUntil(fd_, POLLIN, Clock::now() + std::chrono::milliseconds(timeoutMs)) ==
            Wait::HungUp)
            fail(EIO);
    }

    void fetchAvailable() override {
        std::uint8_t chunk[256];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                readAhead_.insert(readAhead_.end(), chunk, chunk + n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n == 0 || errno == EAGAIN) return;
            fail(errno);
        }
    }

    int fd_ = -1;
    bool vanished_ = false;
    UucpLock lock_;
};

}  // namespace

std::unique_ptr<SerialPort> makePosixSerialPort(std::filesystem::path lockFolder) {
    return std::make_unique<PosixSerialPort>(std::move(lockFolder));
}

std::unique_ptr<SerialPort> makeSystemSerialPort() {
    return makePosixSerialPort(kSystemLockFolder);
}
