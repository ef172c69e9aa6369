// A pseudo-terminal for a peer to serve on: raw from the start, so that nothing
// echoes or translates before a client configures it, and its master side never
// blocks. Both sides close with the object.
#pragma once

#include <string>

class RawPty {
  public:
    // Fails with std::system_error.
    RawPty();
    ~RawPty();

    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;

    int master() const { return master_; }
    // The terminal's device path, for a client to open.
    const std::string& path() const { return path_; }

  private:
    int master_ = -1;
    int slave_ = -1;  // held open so that the terminal lives between clients
    std::string path_;
};
