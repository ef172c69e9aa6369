// The chart's stored readings as a spreadsheet file: a header line, then one
// line per sample number with the time in seconds and each channel's reading
// as the kit sent it. Cells are separated by semicolons and the time has a
// decimal comma, which a spreadsheet in a Portuguese locale reads as they stand;
// a channel without a sample of that number leaves its cell empty.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "SensorRecord.h"

class QIODevice;

// One line of the file: a sample number, its time and the readings as the kit
// sent them, an empty cell for what is missing.
struct ReadingsCsvLine {
    std::size_t sample = 0;
    std::optional<std::uint64_t> ms;
    std::array<std::optional<std::int32_t>, kSensorChannels> readings;
};

// The header line, and one line appended to out, each with its line end.
std::string readingsCsvHeader();
void appendReadingsCsvLine(std::string& out, const ReadingsCsvLine& line);

// Told every few thousand lines how many are written; returning false stops the
// writing.
using CsvProgress = std::function<bool(std::size_t written)>;

// Writes the samples stored when it starts. Returns false when progress stopped
// it; a failed write raises std::runtime_error with the device's reason.
[[nodiscard]] bool writeReadingsCsv(QIODevice& out, const SensorRecord& record,
                                    const CsvProgress& progress = {});
