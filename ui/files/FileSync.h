// Puts what was written to a file on the medium, so that a power cut right
// after does not lose it: fsync, or _commit on Windows. The call on the file's
// handle goes through a replaceable function, so that a test can count it.
#pragma once

class QFileDevice;

// Raises std::runtime_error with the system's reason.
void syncToMedium(QFileDevice& file);

// Syncs an open handle through the call in use: 0 when done, else -1 with errno set.
int syncHandle(int handle);

// The call that syncs an open handle: 0 when done, else -1 with errno set.
using HandleSync = int (*)(int handle);
// Puts sync in place of the call in use (the system's by default; nullptr
// brings it back) and returns the one it replaced.
HandleSync replaceHandleSync(HandleSync sync);
