// A raw pseudo-terminal with a thread that serves its master side until the
// object goes. The serving loop polls stopping() and returns once it is true;
// the destructor sets it and waits for the loop, before the terminal closes.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "RawPty.h"

class ServedPty {
  public:
    // Opens the terminal and starts serve on a thread; fails with std::system_error.
    explicit ServedPty(std::function<void()> serve);
    ~ServedPty();

    ServedPty(const ServedPty&) = delete;
    ServedPty& operator=(const ServedPty&) = delete;

    int master() const { return pty_.master(); }
    const std::string& path() const { return pty_.path(); }
    bool stopping() const { return stopping_; }

  private:
    RawPty pty_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
