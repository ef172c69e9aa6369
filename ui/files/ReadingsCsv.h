// The chart's stored readings as a spreadsheet file: a header line, then one
// line per sample number with the time in seconds and each channel's reading
// as the kit sent it, in the dialect of the panel's language: Portuguese cells
// are separated by semicolons and the time has a decimal comma, English ones by
// commas with a decimal point, so that a spreadsheet in that language reads them
// as they stand. A channel without a sample of that number leaves its cell empty.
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
class QLocale;

struct CsvDialect {
    char separator;
    char decimalPoint;
    const char* sampleColumn;
    const char* timeColumn;
    const char* channelPrefix;  // followed by the channel's number
};

inline constexpr CsvDialect kPortugueseCsv{';', ',', "amostra", "tempo_s", "canal"};
inline constexpr CsvDialect kEnglishCsv{',', '.', "sample", "time_s", "channel"};

// English for an English locale; Portuguese, the panel's own, for any other.
const CsvDialect& csvDialectFor(const QLocale& locale);
// The dialect of the spreadsheets of the window's language, which its
// translation names, as it names the layout direction.
const CsvDialect& panelCsvDialect();

// One line of the file: a sample number, its time and the readings as the kit
// sent them, an empty cell for what is missing.
struct ReadingsCsvLine {
    std::size_t sample = 0;
    std::optional<std::uint64_t> ms;
    std::array<std::optional<std::int32_t>, kSensorChannels> readings;
};

// The header line, and one line appended to out, each with its line end.
std::string readingsCsvHeader(const CsvDialect& dialect = kPortugueseCsv);
void appendReadingsCsvLine(std::string& out, const ReadingsCsvLine& line,
                           const CsvDialect& dialect = kPortugueseCsv);

// Told every few thousand lines how many are written; returning false stops the
// writing.
using CsvProgress = std::function<bool(std::size_t written)>;

// Writes the samples stored when it starts. Returns false when progress stopped
// it; a failed write raises std::runtime_error with the device's reason.
[[nodiscard]] bool writeReadingsCsv(QIODevice& out, const SensorRecord& record,
                                    const CsvProgress& progress = {},
                                    const CsvDialect& dialect = kPortugueseCsv);
