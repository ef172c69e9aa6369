// The chart's stored readings as a spreadsheet file: a header line, then one
// line per sample number with the time in seconds and each channel's reading
// as the kit sent it, in the dialect of the panel's language: Portuguese cells
// are separated by semicolons and the time has a decimal comma, English ones by
// commas with a decimal point, so that a spreadsheet in that language reads them
// as they stand. A channel without a sample of that number leaves its cell empty.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>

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

// Told every few thousand lines how many are written; returning false stops the
// writing.
using CsvProgress = std::function<bool(std::size_t written)>;

// Writes the samples stored when it starts. Returns false when progress stopped
// it; a failed write raises std::runtime_error with the device's reason.
[[nodiscard]] bool writeReadingsCsv(QIODevice& out, const SensorRecord& record,
                                    const CsvProgress& progress = {},
                                    const CsvDialect& dialect = kPortugueseCsv);
