// The sensor readings of a readings file (an export or a recording of the
// panel), for the virtual kit to send again: one row of eight readings a line,
// in either of the file's dialects, told apart by the header. An
// empty cell, a channel that had no reading then, is sent as 0. A last line
// without its line end, cut short where a recording stopped, is left out, and so
// are the markers' lines.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

using ReplayRow = std::array<std::uint16_t, 8>;

// Raises std::runtime_error naming the line when the text is not such a file or
// holds no row.
std::vector<ReplayRow> parseReplayRows(std::istream& in);
// The same from a file; the message names the file.
std::vector<ReplayRow> readReplayRows(const std::string& path);
