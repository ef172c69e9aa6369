// One Ping and one ReadSensors exchange through TKit, beside the same bytes
// written and read with bare write/poll/read, against a peer that answers at once;
// and the listing of the machine's serial ports, which the window repeats once a
// second, beside a bare walk through the kernel's tty table.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "InstantBoard.h"
#include "Robotica.h"
#include "TestSerialPort.h"

namespace {

void BM_TKitPing(benchmark::State& state) {
    InstantBoard board;
    TKit kit{makeTestSerialPort()};
    kit.Connect(board.peer.devicePath());
    for (auto _ : state) kit.Ping();
}

void BM_TKitReadSensors(benchmark::State& state) {
    InstantBoard board;
    TKit kit{makeTestSerialPort()};
    kit.Connect(board.peer.devicePath());
    DynIntegerArray values;
    for (auto _ : state) {
        kit.ReadSensors(values);
        benchmark::DoNotOptimize(values.data());
    }
}

// The same exchange on bare system calls: flush, one write per request byte,
// then poll and read until the whole reply is in.
void bareExchange(int fd, std::initializer_list<std::uint8_t> request, std::size_t replyLength) {
    ::tcflush(fd, TCIOFLUSH);
    for (std::uint8_t b : request) (void)!::write(fd, &b, 1);
    std::uint8_t reply[64];
    std::size_t got = 0;
    while (got < replyLength) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) throw std::runtime_error("timeout");
        const ssize_t n = ::read(fd, reply + got, sizeof reply - got);
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    benchmark::DoNotOptimize(reply);
}

int openRaw(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

void BM_BarePing(benchmark::State& state) {
    InstantBoard board;
    const int fd = openRaw(board.peer.devicePath());
    for (auto _ : state) bareExchange(fd, {0xF0, 0x00}, 1);
    ::close(fd);
}

void BM_BareReadSensors(benchmark::State& state) {
    InstantBoard board;
    const int fd = openRaw(board.peer.devicePath());
    for (auto _ : state) bareExchange(fd, {0xF0, 0x11}, 19);
    ::close(fd);
}

}  // namespace

void BM_ListPorts(benchmark::State& state) {
    TKit kit{makeTestSerialPort()};
    std::vector<std::string> names;
    for (auto _ : state) {
        names.clear();
        kit.ListPorts(names);
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["ports"] = static_cast<double>(names.size());
}

// Reads the names in the table and nothing else.
void BM_BareTtyTableWalk(benchmark::State& state) {
    std::size_t entries = 0;
    for (auto _ : state) {
        DIR* table = ::opendir("/sys/class/tty");
        if (!table) {
            state.SkipWithError("no tty table");
            return;
        }
        entries = 0;
        while (::readdir(table)) ++entries;
        ::closedir(table);
    }
    state.counters["entries"] = static_cast<double>(entries);
}

BENCHMARK(BM_BarePing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TKitPing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareReadSensors)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TKitReadSensors)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTtyTableWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListPorts)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
