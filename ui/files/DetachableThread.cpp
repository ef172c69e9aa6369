/*
 * Runs the work on its own thread, which then sets a shared done flag under the mutex and wakes
 * waiters; waitFor waits on that flag, then joins or detaches.
 */
#include "DetachableThread.h"

DetachableThread::DetachableThread(std::function<void()> work) {
    // The lambda holds its own copy of ending_, so a detached thread can still set the flag after
    // its owner is destroyed; ending_ is built first because it is declared before thread_.
    thread_ = std::thread([ending = ending_, work = std::move(work)] {
        work();
        const std::lock_guard lock(ending->mutex);
        ending->done = true;
        ending->ended.notify_all();
    });
}

DetachableThread::~DetachableThread() {
    waitFor(std::chrono::milliseconds(0));
}

bool DetachableThread::waitFor(std::chrono::milliseconds timeout) {
    if (!thread_.joinable()) return hasEnded();
    bool done = false;
    {
        std::unique_lock lock(ending_->mutex);
        done = ending_->ended.wait_for(lock, timeout, [this] { return ending_->done; });
    }
    if (done)
        thread_.join();
    else
        thread_.detach();
    return done;
}

bool DetachableThread::hasEnded() const {
    const std::lock_guard lock(ending_->mutex);
    return ending_->done;
}
