// A log of the request frames a virtual kit receives, one line a frame: the
// time it came, in seconds since 1970 with three decimals, and the command in
// hex ("1765990000.250 11"). Each line is flushed at once, so that another
// program can count the frames while the kit serves and line them up with its
// own clock.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "FrameParser.h"

class FrameLog {
  public:
    // Creates or empties the file; fails with std::system_error naming it.
    explicit FrameLog(const std::string& path);

    void note(const Frame& frame);

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};
