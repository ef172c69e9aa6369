// A marker in a readings file: a line of its own, after the row of the sample
// it stands at or later, that opens with "#", the dialect's word and its
// separator, then the sample number, the marker's number and its note, quoted
// as a spreadsheet quotes a cell (a quote inside it doubled):
//   # marca;7185;1;"vela acesa"        # marker,7185,1,"candle lit"
// A spreadsheet shows it as a row of four cells; no row of readings starts with
// "#", so a reader that knows no markers can tell such a line from a row. The
// standard library only, as the rest of the format.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ReadingsCsvFormat.h"

// "marca" in Portuguese, "marker" in English.
const char* csvMarkerWord(const CsvDialect& dialect);

// A line that holds no row: it starts with "#" (a marker, or what a later
// panel may add). Readers skip the ones they do not know.
bool isCsvCommentLine(std::string_view line);
// A line (without its line end) that opens as a marker of that dialect does.
bool isCsvMarkerLine(std::string_view line, const CsvDialect& dialect);

// The marker's line appended to out, with its line end. A line end or any
// other control character in the note becomes a space, so that the line stays one.
void appendCsvMarkerLine(std::string& out, std::size_t sample, int number, std::string_view note,
                         const CsvDialect& dialect);
// The cells of a marker line of that dialect; false when it is none or is not
// well formed (a number that is no number, a quote left open).
bool readCsvMarkerLine(std::string_view line, const CsvDialect& dialect, std::size_t& sample,
                       int& number, std::string& note);
