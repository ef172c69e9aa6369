// Serves a virtual RQT7100 on a pseudo-terminal until Ctrl-C or SIGTERM; with
// --replay, its sensors send the readings of a recording again; with --log, it
// writes a line for every request frame it receives.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "FrameLog.h"
#include "ReplayReadings.h"
#include "VirtualKit.h"

namespace {

constexpr const char* kUsage =
    "Usage: rqt7100-virtual-kit [--replay FILE] [--log FILE]\n"
    "Serves a virtual RQT7100 board on a pseudo-terminal and prints its device path.\n"
    "\n"
    "  --replay FILE  answer each sensor request with the next row of readings of\n"
    "                 FILE, a CSV file the panel exported or recorded, starting\n"
    "                 again at its first row after the last\n"
    "  --log FILE     write a line to FILE for every request frame received: the\n"
    "                 time in seconds since 1970 and the command in hex\n"
    "  --help         print this help and exit\n";

}  // namespace

int main(int argc, char** argv) {
    std::string replayPath;
    std::string logPath;
    // Options may come in any order, and a later --replay or --log replaces an earlier one; an
    // option without its file falls through to the unknown-argument error.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
            replayPath = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            logPath = argv[++i];
            continue;
        }
        // Exits with 2 for a usage error, 1 for a failure while starting, and 0 after help or a
        // stop signal.
        std::fprintf(stderr, "rqt7100-virtual-kit: unknown argument '%s'\n%s", argv[i], kUsage);
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the serving thread starts, so that only sigwait below takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        std::vector<ReplayRow> replay;
        // The replay file is read and checked in full before the terminal opens, so a bad file
        // ends the program with status 1 and no device path printed.
        if (!replayPath.empty()) replay = readReplayRows(replayPath);
        std::unique_ptr<FrameLog> log;
        VirtualKit::FrameObserver observer;
        if (!logPath.empty()) {
            // The log is made before the kit, so the observer never meets an empty pointer; since
            // log is declared before kit, the kit and its thread are destroyed first at scope
            // exit.
            log = std::make_unique<FrameLog>(logPath);
            observer = [&log](const Frame& frame) { log->note(frame); };
        }
        VirtualKit kit(PtyPeer::kSerialLine, std::move(replay), std::move(observer));
        // Flushed at once, so a program reading the output through a pipe gets the path without
        // waiting.
        std::printf("%s\n", kit.devicePath().c_str());
        std::fflush(stdout);
        int signal = 0;
        // The main thread waits here for SIGINT or SIGTERM; leaving the try block then destroys
        // the kit, which stops its thread before the log closes.
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rqt7100-virtual-kit: %s\n", e.what());
        return 1;
    }
    return 0;
}
