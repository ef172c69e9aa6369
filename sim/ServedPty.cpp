/*
 * Starts serve on the thread at construction; the destructor sets the flag, then joins.
 */
#include "ServedPty.h"

ServedPty::ServedPty(std::function<void()> serve) : thread_(std::move(serve)) {}

ServedPty::~ServedPty() {
    stopping_ = true;
    thread_.join();
}
