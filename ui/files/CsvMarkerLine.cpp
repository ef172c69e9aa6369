/*
 * Writes and reads marker lines for a CSV dialect. Every line opens with a shared prefix, then the
 * sample and marker numbers, then a note cell quoted as a spreadsheet quotes one. Reading undoes
 * writing: separator splitting, whole-cell integer parsing and unquoting mirror the quoting on
 * output.
 */
#include "CsvMarkerLine.h"

#include <charconv>

namespace {

constexpr char kQuote = '"';

std::string prefix(const CsvDialect& dialect) {
    // For a dialect with ';' as separator this gives "# marca;". readCsvMarkerLine skips exactly
    // its length.
    return std::string("# ") + csvMarkerWord(dialect) + dialect.separator;
}

template <typename Integer>
bool parseInteger(std::string_view cell, Integer& value) {
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars must consume the whole cell, so "12x", " 12", a sign on size_t or an out-of-range
    // value all fail.
    return !cell.empty() && error == std::errc() && end == cell.data() + cell.size();
}

// The cell up to the next separator, taken off the front of rest.
std::string_view nextCell(std::string_view& rest, char separator, bool& found) {
    const std::size_t end = rest.find(separator);
    found = end != std::string_view::npos;
    const std::string_view cell = rest.substr(0, end);
    // With no separator left, the whole rest is the cell and rest becomes empty.
    rest.remove_prefix(found ? end + 1 : rest.size());
    return cell;
}

// A note cell: empty, quoted with its quotes doubled, or bare without any quote.
bool unquote(std::string_view cell, std::string& note) {
    note.clear();
    if (cell.empty() || cell.front() != kQuote) {
        note = cell;
        return cell.find(kQuote) == std::string_view::npos;
    }
    if (cell.size() < 2 || cell.back() != kQuote) return false;
    const std::string_view inside = cell.substr(1, cell.size() - 2);
    for (std::size_t k = 0; k < inside.size(); ++k) {
        // A lone quote, or a trailing one, ends the cell too early, so the cell is malformed. A
        // doubled quote adds one quote, and ++k skips its twin: inside a""b gives a"b.
        if (inside[k] == kQuote && (k + 1 == inside.size() || inside[++k] != kQuote)) return false;
        note += inside[k];
    }
    return true;
}

}  // namespace

const char* csvMarkerWord(const CsvDialect& dialect) {
    return std::string_view(dialect.sampleColumn) == kEnglishCsv.sampleColumn ? "marker" : "marca";
}

bool isCsvCommentLine(std::string_view line) {
    return line.starts_with('#');
}

bool isCsvMarkerLine(std::string_view line, const CsvDialect& dialect) {
    return line.starts_with(prefix(dialect));
}

void appendCsvMarkerLine(std::string& out, std::size_t sample, int number, std::string_view note,
                         const CsvDialect& dialect) {
    char digits[24];
    out += prefix(dialect);
    out.append(digits, std::to_chars(digits, digits + sizeof digits, sample).ptr);
    out += dialect.separator;
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    out += dialect.separator;
    // An empty note writes no quotes, so the line ends at the separator. unquote reads that empty
    // cell back as an empty note.
    if (!note.empty()) {
        out += kQuote;
        for (const char c : note) {
            if (c == kQuote) out += kQuote;
            const auto code = static_cast<unsigned char>(c);
            out += code < 0x20 || code == 0x7F ? ' ' : c;
        }
        out += kQuote;
    }
    out += '\n';
}

bool readCsvMarkerLine(std::string_view line, const CsvDialect& dialect, std::size_t& sample,
                       int& number, std::string& note) {
    if (!isCsvMarkerLine(line, dialect)) return false;
    std::string_view rest = line.substr(prefix(dialect).size());
    bool more = false;
    // The sample and number cells must each be followed by a separator. Everything after the
    // second one, separators included, is the note.
    if (!parseInteger(nextCell(rest, dialect.separator, more), sample) || !more) return false;
    if (!parseInteger(nextCell(rest, dialect.separator, more), number) || !more) return false;
    return unquote(rest, note);
}
