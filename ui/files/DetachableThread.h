// A thread doing one piece of work that its owner waits for only so long: one
// stuck in the system (a write to a stalled disk, a read from a hung share) is
// let go, to end on its own or with the process, so that it never holds up the
// window or the program's exit. The work therefore owns what it uses (through
// shared pointers) rather than borrowing it from the owner.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class DetachableThread {
  public:
    explicit DetachableThread(std::function<void()> work);
    // Lets the thread go if its work has not ended; waits for nothing.
    ~DetachableThread();
    DetachableThread(const DetachableThread&) = delete;
    DetachableThread& operator=(const DetachableThread&) = delete;

    // Whether the work ends within timeout: then the thread is joined; else it
    // is let go, and a later call only tells whether it has ended since.
    bool waitFor(std::chrono::milliseconds timeout);
    bool hasEnded() const;

  private:
    struct Ending {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    std::shared_ptr<Ending> ending_ = std::make_shared<Ending>();
    std::thread thread_;
};
