// A board's bytes come on time whatever the computer is doing; a stand-in for
// one on a thread of the tests' own may wake late on a loaded machine, by more
// than the kit's byte wait, and make an exchange fail that a real board would
// not. Its thread asks for a higher scheduling priority than the busy work
// around it: granted to root, and where it is refused the thread runs as before.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

inline void promptThisThread() {
    constexpr int kNice = -15;
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kNice);
}
