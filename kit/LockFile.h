// A lock file of the lock folder read without trusting it: every user may put
// anything there, so only a regular file is read, opened so that neither a FIFO
// nor a link can hold the reader or lead it elsewhere, and only its first line.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct LockFile {
    enum class Kind {
        Missing,     // no such file
        Pid,         // a regular file whose first line names a PID of this system
        NoPid,       // a regular file naming none: garbage, empty, a number beyond any PID
        Unreadable,  // a file we may not read, held by whoever owns it
        NotAFile,    // a FIFO, a device, a link, a folder: nothing to read a PID from
    };
    Kind kind = Kind::Missing;
    pid_t pid = 0;     // for Pid
    uid_t owner = 0;   // for every kind but Missing
    std::string what;  // for NotAFile: what it is, "a FIFO"
};

[[nodiscard]] LockFile readLockFile(const std::filesystem::path& file);

// The PID of a lock file's text: the number its first line starts with (after
// blanks, as "%10d\n" pads it), followed by nothing or a blank. None for any
// other text, or a number outside 1 .. largest.
[[nodiscard]] std::optional<pid_t> pidOfLockText(std::string_view text, long largest);
// The system's largest PID (kernel.pid_max); Linux's own bound where it cannot be read.
[[nodiscard]] long largestPid();
// The user's login name, or "UID n" where the system has none.
[[nodiscard]] std::string userName(uid_t uid);
