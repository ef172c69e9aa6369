// The sensor history as a readings file (ReadingsCsvFormat.h), in the dialect
// of the panel's language.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ReadingsCsvFormat.h"
#include "SensorHistory.h"
#include "SensorProfile.h"

class QIODevice;
class QLocale;

// English for an English locale; Portuguese, the panel's own, for any other.
const CsvDialect& csvDialectFor(const QLocale& locale);
// The dialect of the spreadsheets of the window's language, which its
// translation names, as it names the layout direction.
const CsvDialect& panelCsvDialect();

// Told every few thousand lines how many are written; returning false stops the
// writing.
using CsvProgress = std::function<bool(std::size_t written)>;

// A value column for each channel the profile calibrates, in channel order,
// headed with its name and unit; none for an empty profile.
CsvValueColumns csvValueColumns(const SensorProfile& profile);

// Writes the samples stored when it starts, with the value columns given, each marker after the
// row of its sample. Returns false when progress stopped it; a failed write raises
// std::runtime_error with the device's reason.
[[nodiscard]] bool writeReadingsCsv(QIODevice& out, const SensorHistory& record,
                                    const CsvProgress& progress = {},
                                    const CsvDialect& dialect = kPortugueseCsv,
                                    const CsvValueColumns& values = {});
