/*
 * Builds and reads the readings file's lines in either dialect. A header is the sample and time
 * columns, one column per channel, and optionally value columns headed "prefix, channel, name,
 * (unit)". Lines are appended to a caller's string one after another, each ending in a newline
 * that value-column variants pop to add cells. Parsing splits lines into string_views of the
 * caller's line without copying.
 */
#include "ReadingsCsvFormat.h"

#include <algorithm>
#include <charconv>

namespace {

template <typename Integer>
void put(std::string& line, Integer value) {
    // 24 bytes hold any 64-bit integer's 20 digits and a sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

// Milliseconds as seconds with three decimals after the dialect's decimal point.
void putSeconds(std::string& line, std::uint64_t ms, char decimalPoint) {
    // For example, 61005 ms with ',' gives "61,005"; the three digits keep their leading zeros.
    put(line, ms / 1000);
    const std::uint64_t rest = ms % 1000;
    line += decimalPoint;
    line += static_cast<char>('0' + rest / 100);
    line += static_cast<char>('0' + rest / 10 % 10);
    line += static_cast<char>('0' + rest % 10);
}

// A header cell as a spreadsheet reads it: quoted, with its quotes doubled,
// when it holds the separator or a quote.
void appendHeaderCell(std::string& out, const std::string& cell, char separator) {
    // For example, `Luz "A"` is written as `"Luz ""A"""`.
    if (cell.find(separator) == std::string::npos && cell.find('"') == std::string::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The cells of a header's end, quoted or not; none when a quote is misplaced.
std::optional<std::vector<std::string>> splitHeaderCells(std::string_view text, char separator) {
    std::vector<std::string> cells;
    std::size_t i = 0;
    for (;;) {
        std::string cell;
        if (i < text.size() && text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i];
            }
            if (i < text.size() && text[i] != separator) return std::nullopt;
        } else {
            const std::size_t end = std::min(text.find(separator, i), text.size());
            cell.assign(text.substr(i, end - i));
            if (cell.find('"') != std::string::npos) return std::nullopt;
            i = end;
        }
        cells.push_back(std::move(cell));
        if (i >= text.size()) return cells;
        ++i;  // the separator
    }
}

std::string valueHeading(const CsvDialect& dialect, const CsvValueColumn& column) {
    std::string heading = dialect.channelPrefix;
    put(heading, column.channel);
    heading += ' ';
    // An empty name leaves only the unit, as in "canal2 (lx)".
    if (!column.name.empty()) heading += column.name + ' ';
    return heading + '(' + column.unit + ')';
}

// "canal2 Luz (lx)" into its channel, name and unit.
std::optional<CsvValueColumn> parseValueHeading(const CsvDialect& dialect,
                                                std::string_view heading) {
    const std::string_view prefix = dialect.channelPrefix;
    // The shortest heading is the prefix, a digit, a space and "()".
    if (!heading.starts_with(prefix) || heading.size() < prefix.size() + 4) return std::nullopt;
    const char digit = heading[prefix.size()];
    // Only one digit is read, so a channel must be below kCsvChannels.
    if (digit < '0' || digit >= '0' + kCsvChannels || heading[prefix.size() + 1] != ' ' ||
        heading.back() != ')')
        return std::nullopt;
    const std::string_view rest = heading.substr(prefix.size() + 2);
    // The last "(" is taken, so a name may contain parentheses while a unit, which fault refuses
    // with them, may not.
    const std::size_t open = rest.rfind('(');
    if (open == std::string_view::npos) return std::nullopt;
    CsvValueColumn column;
    column.channel = digit - '0';
    column.unit = rest.substr(open + 1, rest.size() - open - 2);
    if (open > 0) {
        // A name needs at least one character and a space before "("; " (lx)" is refused.
        if (open < 2 || rest[open - 1] != ' ') return std::nullopt;
        column.name = rest.substr(0, open - 1);
    }
    return column;
}

}  // namespace

std::string readingsCsvHeader(const CsvDialect& dialect, const CsvValueColumns& values) {
    // The plain header's newline is dropped so value cells can follow on the same line.
    std::string header = readingsCsvHeader(dialect);
    header.pop_back();
    for (const CsvValueColumn& column : values) {
        header += dialect.separator;
        appendHeaderCell(header, valueHeading(dialect, column), dialect.separator);
    }
    return header + '\n';
}

std::optional<CsvHeader> parseReadingsCsvHeader(std::string_view line) {
    // Portuguese is tried first. A line that starts like one dialect's header but has bad value
    // cells is refused without trying the other.
    for (const CsvDialect* d : {&kPortugueseCsv, &kEnglishCsv}) {
        std::string header = readingsCsvHeader(*d);
        header.pop_back();
        if (line == header) return CsvHeader{d, {}};
        header += d->separator;
        if (!line.starts_with(header)) continue;
        const auto cells = splitHeaderCells(line.substr(header.size()), d->separator);
        // Text left empty after the separator gives one empty cell, which fails as a heading.
        if (!cells || cells->size() > static_cast<std::size_t>(kCsvChannels)) return std::nullopt;
        CsvHeader parsed{d, {}};
        unsigned seen = 0;
        for (const std::string& cell : *cells) {
            auto column = parseValueHeading(*d, cell);
            // seen holds one bit per channel, so two columns for channel 3 are refused.
            if (!column || (seen & (1u << column->channel))) return std::nullopt;
            seen |= 1u << column->channel;
            parsed.values.push_back(std::move(*column));
        }
        return parsed;
    }
    return std::nullopt;
}

void appendCsvValue(std::string& out, double value, int decimals, char decimalPoint) {
    char digits[400];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return;  // beyond any value a profile gives
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    // A value that rounds to zero is written as zero, whatever its sign.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    const std::size_t at = out.size();
    out += text;
    // Only the text just appended is changed, so a '.' earlier in out is left alone.
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(at), out.end(), '.', decimalPoint);
}

void appendReadingsCsvLine(std::string& out, const ReadingsCsvLine& line, const CsvDialect& dialect,
                           const CsvValueColumns& values) {
    appendReadingsCsvLine(out, line, dialect);
    if (values.empty()) return;
    // Pops the plain line's newline so the value cells join its line.
    out.pop_back();
    for (const CsvValueColumn& column : values) {
        out += dialect.separator;
        // A missing reading leaves an empty cell, keeping every value column in place.
        if (const auto& reading = line.readings.at(static_cast<std::size_t>(column.channel)))
            appendCsvValue(out, column.gain * *reading + column.offset, column.decimals,
                           dialect.decimalPoint);
    }
    out += '\n';
}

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
        // Only an exact plain header matches, with its newline left out of the comparison.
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
        // Empty optionals leave empty cells, so every line has the same number of separators.
        if (reading) put(out, *reading);
    }
    out += '\n';
}

namespace {

template <std::size_t N>
int splitCells(std::string_view line, char separator, std::array<std::string_view, N>& cells) {
    int count = 0;
    for (std::size_t start = 0;; ++count) {
        const std::size_t end = line.find(separator, start);
        if (count < static_cast<int>(N))
            cells[static_cast<std::size_t>(count)] = line.substr(start, end - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return count + 1;
}

}  // namespace

int splitCsvCells(std::string_view line, char separator,
                  std::array<std::string_view, kCsvCells>& cells) {
    return splitCells(line, separator, cells);
}

int splitCsvCells(std::string_view line, char separator,
                  std::array<std::string_view, kCsvMostCells>& cells) {
    return splitCells(line, separator, cells);
}

std::string_view withoutCarriageReturn(std::string_view line) {
    // Only one trailing '\r' is removed, as a Windows line end leaves.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}
