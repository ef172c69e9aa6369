#include "ReadingsCsvFormat.h"

#include <charconv>

namespace {

template <typename Integer>
void put(std::string& line, Integer value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

// Milliseconds as seconds with three decimals after the dialect's decimal point.
void putSeconds(std::string& line, std::uint64_t ms, char decimalPoint) {
    put(line, ms / 1000);
    const std::uint64_t rest = ms % 1000;
    line += decimalPoint;
    line += static_cast<char>('0' + rest / 100);
    line += static_cast<char>('0' + rest / 10 % 10);
    line += static_cast<char>('0' + rest % 10);
}

}  // namespace

std::string readingsCsvHeader(const CsvDialect& dialect) {
    std::string header = std::string(dialect.sampleColumn) + dialect.separator + dialect.timeColumn;
    for (int c = 0; c < kCsvChannels; ++c) {
        header += dialect.separator;
        header += dialect.channelPrefix;
        put(header, c);
    }
    return header + '\n';
}

const CsvDialect* csvDialectOfHeader(std::string_view line) {
    for (const CsvDialect* d : {&kPortugueseCsv, &kEnglishCsv}) {
        const std::string header = readingsCsvHeader(*d);
        if (line == std::string_view(header).substr(0, header.size() - 1)) return d;
    }
    return nullptr;
}

void appendReadingsCsvLine(std::string& out, const ReadingsCsvLine& line,
                           const CsvDialect& dialect) {
    put(out, line.sample);
    out += dialect.separator;
    if (line.ms) putSeconds(out, *line.ms, dialect.decimalPoint);
    for (const auto& reading : line.readings) {
        out += dialect.separator;
        if (reading) put(out, *reading);
    }
    out += '\n';
}

int splitCsvCells(std::string_view line, char separator,
                  std::array<std::string_view, kCsvCells>& cells) {
    int count = 0;
    for (std::size_t start = 0;; ++count) {
        const std::size_t end = line.find(separator, start);
        if (count < kCsvCells)
            cells[static_cast<std::size_t>(count)] = line.substr(start, end - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return count + 1;
}

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}
