// Reads back a readings file that the export or a recording wrote, in either
// of its dialects (told apart by the header): Portuguese, with semicolons and a
// decimal comma, or English, with commas and a decimal point. The reading is
// strict, so that a file that is not one of ours opens nothing: a wrong header,
// a wrong count of cells, a reading that is not a number of 0 to 65535, sample
// numbers out of order or times that go backwards each name their line. The one
// thing forgiven is a last line without its line end, which a recording cut off
// by a crash leaves: it is skipped and said.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

#include "SensorHistory.h"

struct LoadedReadings {
    SensorHistory history;
    // The sample number of the first row: a recording numbers its rows as the
    // chart did, from where it started.
    std::size_t firstSample = 0;
    // The line number of a last line skipped because it was cut short; 0 if none.
    std::size_t partialLine = 0;
};

// Raises std::runtime_error with "line N: what is wrong" (no file name).
[[nodiscard]] LoadedReadings parseReadingsCsv(std::string_view text);
// Raises std::runtime_error naming the file, and the line where there is one.
[[nodiscard]] LoadedReadings loadReadingsCsv(const QString& path);
