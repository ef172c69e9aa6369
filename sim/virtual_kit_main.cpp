// Serves a virtual RQT7100 on a pseudo-terminal until Ctrl-C or SIGTERM.
#include <csignal>
#include <cstdio>
#include <exception>

#include "VirtualKit.h"

int main() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the serving thread starts, so that only sigwait below takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        VirtualKit kit;
        std::printf("%s\n", kit.devicePath().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rqt7100-virtual-kit: %s\n", e.what());
        return 1;
    }
    return 0;
}
