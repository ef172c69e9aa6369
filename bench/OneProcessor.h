// Keeps the calling thread, and the threads it starts from then on, to the
// processor it runs on. A benchmark whose peer is a thread of its own (a board
// played on a pseudo-terminal) then measures no wake-ups from one processor to
// the other: on the two processors of a virtual machine, some runs charged the
// measuring thread several times the CPU time an exchange, all of it outside the
// work measured and with the machine's pace unchanged. A real board is no thread
// of the panel's.
#pragma once

#include <sched.h>

inline void keepToOneProcessor() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
}
