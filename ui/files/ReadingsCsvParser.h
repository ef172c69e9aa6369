// Reads back a readings file that the export or a recording wrote, in either
// of its dialects (told apart by the header): Portuguese, with semicolons and a
// decimal comma, or English, with commas and a decimal point. The reading is
// strict, so that a file that is not one of ours opens nothing: a wrong header,
// a wrong count of cells, a reading that is not a number of 0 to 65535, sample
// numbers out of order or times that go backwards each name their line. The one
// thing forgiven is a last line without its line end, which a recording cut off
// by a crash leaves: it is skipped and said. A channel's value column after the
// readings (a profile's calibration) must hold a number exactly where the
// channel has a reading, one value for each reading, all on one straight line
// within their rounding. A message quotes at most the first
// 60 characters of a cell, and a line of more than 4096 bytes is refused.
// Markers (CsvMarkerLine.h) come back into the history's markers, each at the
// sample it names, which a row before it must hold; lines that start with "#"
// and are no markers are skipped.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "SensorHistory.h"
#include "SensorProfile.h"

struct LoadedReadings {
    SensorHistory history;
    // The sample number of the first row: a recording numbers its rows as the
    // chart did, from where it started.
    std::size_t firstSample = 0;
    // The line number of a last line skipped because it was cut short; 0 if none.
    std::size_t partialLine = 0;
    // The names, units and calibration of the channels whose values the file
    // carries in columns of their own; empty for a file without any. Each
    // calibration is the line through the values of the smallest and largest
    // reading, with the decimals the values have.
    SensorProfile profile;
};

// Raises std::runtime_error with "line N: what is wrong" (no file name).
[[nodiscard]] LoadedReadings parseReadingsCsv(std::string_view text);
// Raises std::runtime_error naming the file, and the line where there is one.
// Only a regular file is read (ReadingsFile), a megabyte at a time.
[[nodiscard]] LoadedReadings loadReadingsCsv(const QString& path);

// Told after each piece how many bytes are read of the size the file had when
// opened (a file that grows meanwhile reads on); returning false stops the reading.
using ReadingProgress = std::function<bool(std::uint64_t read, std::uint64_t size)>;
// The same, telling progress; nothing when progress stopped it.
[[nodiscard]] std::optional<LoadedReadings> loadReadingsCsv(const QString& path,
                                                            const ReadingProgress& progress);
