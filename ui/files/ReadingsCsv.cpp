/*
 * Writes the sensor history as CSV. Counts are taken once at the start. Each row is then built
 * into a string buffer, followed by any markers on that row's sample. The buffer goes to the
 * device each time it passes 1 MiB and once at the end, and progress is reported every 16384 rows.
 */
#include "ReadingsCsv.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLocale>
#include <stdexcept>
#include <string>

#include "CsvMarkerLine.h"

// line.readings is indexed by sensor channel, so both counts must agree.
static_assert(kCsvChannels == kSensorChannels);

namespace {

constexpr std::size_t kLinesPerProgress = 16384;
constexpr std::size_t kFlushBytes = 1 << 20;

void flush(QIODevice& out, std::string& buffer) {
    if (out.write(buffer.data(), static_cast<qint64>(buffer.size())) !=
        static_cast<qint64>(buffer.size()))
        throw std::runtime_error(out.errorString().toStdString());
    buffer.clear();
}

}  // namespace

const CsvDialect& csvDialectFor(const QLocale& locale) {
    // Every language but English maps to Portuguese.
    return locale.language() == QLocale::English ? kEnglishCsv : kPortugueseCsv;
}

const CsvDialect& panelCsvDialect() {
    return csvDialectFor(QLocale(QCoreApplication::translate(
        "ReadingsCsv", "pt_BR", "The locale whose spreadsheets read the exported readings")));
}

CsvValueColumns csvValueColumns(const SensorProfile& profile) {
    CsvValueColumns values;
    for (int c = 0; c < kSensorChannels; ++c) {
        const ChannelProfile& channel = profile.channel(c);
        // An uncalibrated channel gets no value column, so an empty profile gives none.
        if (!channel.calibration) continue;
        values.push_back({c, channel.name, channel.unit, channel.calibration->gain,
                          channel.calibration->offset, channel.decimals});
    }
    return values;
}

bool writeReadingsCsv(QIODevice& out, const SensorHistory& record, const CsvProgress& progress,
                      const CsvDialect& dialect, const CsvValueColumns& values) {
    // Polls may go on while the file is written; it holds what was there at the start.
    const std::size_t rows = record.rows();
    std::size_t lengths[kSensorChannels];
    // Channels can hold different counts; a row beyond a channel's count gets an empty cell rather
    // than a later sample.
    for (int c = 0; c < kSensorChannels; ++c) lengths[c] = record.history(c).size();
    const std::size_t timed = record.times().size();
    // Markers are only ever added at the newest sample, so those there now keep
    // their places in the list while it grows.
    const std::size_t marked = record.markers().size();
    std::size_t nextMarker = 0;

    std::string buffer = readingsCsvHeader(dialect, values);
    buffer.reserve(kFlushBytes + 256);
    ReadingsCsvLine line;
    for (std::size_t k = 0; k < rows; ++k) {
        line.sample = k;
        // Rows beyond the stored times get an empty time cell.
        line.ms = k < timed ? std::optional(record.times().at(k)) : std::nullopt;
        for (int c = 0; c < kSensorChannels; ++c)
            line.readings[c] =
                k < lengths[c] ? std::optional(record.history(c).at(k)) : std::nullopt;
        appendReadingsCsvLine(buffer, line, dialect, values);
        // Markers are in sample order, so one index walks them once across all rows, writing each
        // one whose sample is k after row k.
        for (; nextMarker < marked && record.markers().all()[nextMarker].sample == k;
             ++nextMarker) {
            const Marker& marker = record.markers().all()[nextMarker];
            appendCsvMarkerLine(buffer, k, marker.number, marker.note, dialect);
        }
        if (buffer.size() >= kFlushBytes) flush(out, buffer);
        // Progress is reported after rows 16384, 32768 and so on; false returns at once.
        if (progress && (k + 1) % kLinesPerProgress == 0 && !progress(k + 1)) return false;
    }
    // Writes what remains in the buffer, including the header when there are no rows.
    flush(out, buffer);
    return true;
}
