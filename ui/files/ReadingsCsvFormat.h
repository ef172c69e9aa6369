// The readings file's format, in one place for the panel's export, its
// recording, its parser and the virtual kit's replay: a header line, then one
// line per sample number with the time in seconds and each channel's reading as
// the kit sent it, an empty cell for a channel without that sample. Two
// dialects, told apart by the header: Portuguese cells are separated by
// semicolons and the time has a decimal comma, English ones by commas with a
// decimal point, so that a spreadsheet in that language reads them as they
// stand. The standard library only, so that the virtual kit can use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kCsvChannels = 8;
inline constexpr int kCsvCells = 2 + kCsvChannels;  // sample number, time, channels

struct CsvDialect {
    char separator;
    char decimalPoint;
    const char* sampleColumn;
    const char* timeColumn;
    const char* channelPrefix;  // followed by the channel's number
};

inline constexpr CsvDialect kPortugueseCsv{';', ',', "amostra", "tempo_s", "canal"};
inline constexpr CsvDialect kEnglishCsv{',', '.', "sample", "time_s", "channel"};

// The header line, with its line end.
std::string readingsCsvHeader(const CsvDialect& dialect = kPortugueseCsv);
// The dialect whose header the line is (without its line end); none for any other line.
const CsvDialect* csvDialectOfHeader(std::string_view line);

// One line of the file: a sample number, its time and the readings as the kit
// sent them, an empty cell for what is missing.
struct ReadingsCsvLine {
    std::size_t sample = 0;
    std::optional<std::uint64_t> ms;
    std::array<std::optional<std::int32_t>, kCsvChannels> readings;
};

// One line appended to out, with its line end.
void appendReadingsCsvLine(std::string& out, const ReadingsCsvLine& line,
                           const CsvDialect& dialect = kPortugueseCsv);

// A column after the channels' readings, for a channel that a profile
// calibrates: its value from the reading, value = gain × reading + offset, with
// the decimals given. Headed with the channel's column, its name and its unit in
// parentheses ("canal2 Luz (lx)", "canal5 (°C)"), so that reading the file back
// tells whose value it is; a name never holds a line end and a unit no
// parentheses, so the heading reads back as written.
struct CsvValueColumn {
    int channel = 0;
    std::string name;
    std::string unit;
    double gain = 1;
    double offset = 0;
    int decimals = 0;
};
using CsvValueColumns = std::vector<CsvValueColumn>;
inline constexpr int kCsvMostCells = kCsvCells + kCsvChannels;

// The header with value columns after the channels; the same as today's
// without any. A heading holding the separator or a quote is quoted.
std::string readingsCsvHeader(const CsvDialect& dialect, const CsvValueColumns& values);
// A line with its values' cells after the readings: empty where the reading is.
void appendReadingsCsvLine(std::string& out, const ReadingsCsvLine& line, const CsvDialect& dialect,
                           const CsvValueColumns& values);
// A value cell: the value with its decimals after the dialect's decimal point,
// never "-0".
void appendCsvValue(std::string& out, double value, int decimals, char decimalPoint);

// What a header line says: its dialect and the value columns after the
// channels, with their channel, name and unit (gain, offset and decimals are
// not in a header). None for a line that is no readings header.
struct CsvHeader {
    const CsvDialect* dialect = nullptr;
    CsvValueColumns values;
};
std::optional<CsvHeader> parseReadingsCsvHeader(std::string_view line);

// The cells of a line (without its line end) into cells; the number of cells
// the line has, which may be more than cells holds.
int splitCsvCells(std::string_view line, char separator,
                  std::array<std::string_view, kCsvCells>& cells);
int splitCsvCells(std::string_view line, char separator,
                  std::array<std::string_view, kCsvMostCells>& cells);
// A line without the carriage return that a file written on Windows leaves.
std::string_view withoutCarriageReturn(std::string_view line);
