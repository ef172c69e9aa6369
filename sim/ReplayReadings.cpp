/*
 * Reads a readings CSV for replay: the header decides the separator and how many value columns
 * follow the fixed cells. Each complete line that is not a marker then becomes a row of eight
 * readings. Every cell count and number is checked, and an error names its line; readReplayRows
 * puts the file name in front of any such error.
 */
#include "ReplayReadings.h"

#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "CsvMarkerLine.h"
#include "ReadingsCsvFormat.h"

namespace {

[[noreturn]] void fail(std::size_t line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// A row's readings; the value columns a profile adds after them are not replayed.
ReplayRow rowOf(std::string_view line, char separator, int count, std::size_t number) {
    // Two cells come before the readings, so reading c sits in cell 2 + c.
    std::array<std::string_view, kCsvMostCells> cells;
    // The expected count includes the profile's value columns, so a line with one cell too few or
    // too many fails.
    if (splitCsvCells(line, separator, cells) != count)
        fail(number, "expected " + std::to_string(count) + " cells");
    ReplayRow row{};
    for (std::size_t c = 0; c < row.size(); ++c) {
        const std::string_view cell = cells[2 + c];
        // An empty cell leaves the zero the row started with.
        if (cell.empty()) continue;
        const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), row[c]);
        // from_chars must take the whole cell and fit 16 bits: "12a" and "70000" both fail, as do
        // a leading sign or space.
        if (error != std::errc() || end != cell.data() + cell.size())
            fail(number, "a reading that is not a number from 0 to 65535");
    }
    return row;
}

}  // namespace

std::vector<ReplayRow> parseReplayRows(std::istream& in) {
    std::string line;
    std::optional<CsvHeader> header;
    if (std::getline(in, line)) header = parseReadingsCsvHeader(withoutCarriageReturn(line));
    if (!header) fail(1, "not a readings file");
    const char separator = header->dialect->separator;
    const int count = kCsvCells + static_cast<int>(header->values.size());
    std::vector<ReplayRow> rows;
    for (std::size_t number = 2; std::getline(in, line); ++number) {
        // getline sets eof only when the last line had no line end, so a line ending in a newline
        // is still taken.
        if (in.eof()) break;  // no line end: the line was cut short
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isCsvCommentLine(line)) continue;  // a marker: no row to replay
        rows.push_back(rowOf(line, separator, count, number));
    }
    if (rows.empty()) throw std::runtime_error("no readings to replay");
    return rows;
}

std::vector<ReplayRow> readReplayRows(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    try {
        return parseReplayRows(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}
