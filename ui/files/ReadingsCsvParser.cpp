#include "ReadingsCsvParser.h"

#include <QDir>
#include <QObject>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "CsvMarkerLine.h"
#include "ReadingsCsvFormat.h"
#include "ReadingsFile.h"

namespace {

constexpr std::int32_t kLargestReading = 65535;
constexpr qsizetype kQuotedCharacters = 60;
// Far beyond the longest line a recording writes (under a hundred bytes): no
// more of a line is kept while its end is looked for.
constexpr std::size_t kLongestLine = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

class LineError : public std::runtime_error {
  public:
    LineError(std::size_t line, const QString& what)
        : std::runtime_error(QObject::tr("linha %1: %2").arg(line).arg(what).toStdString()) {}
};

// A cell as a message quotes it: its first characters only, so that a file of
// one endless cell makes a short message.
QString quoted(std::string_view cell) {
    constexpr std::size_t kDecoded = 4 * kQuotedCharacters + 4;  // UTF-8 bytes enough for them
    const std::string_view start = cell.substr(0, kDecoded);
    QString text = QString::fromUtf8(start.data(), static_cast<qsizetype>(start.size()));
    if (start.size() == cell.size() && text.size() <= kQuotedCharacters) return text;
    text.truncate(kQuotedCharacters);
    if (text.back().isHighSurrogate()) text.chop(1);
    return text + QChar(0x2026);
}

template <typename Integer>
bool parseInteger(std::string_view cell, Integer& value) {
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return error == std::errc() && end == cell.data() + cell.size();
}

// Seconds with up to three decimals, as milliseconds.
bool parseSeconds(std::string_view cell, char decimal, std::uint64_t& ms) {
    const std::size_t point = cell.find(decimal);
    std::uint64_t whole = 0;
    if (!parseInteger(cell.substr(0, point), whole)) return false;
    std::uint64_t fraction = 0;
    if (point != std::string_view::npos) {
        const std::string_view digits = cell.substr(point + 1);
        if (digits.empty() || digits.size() > 3 || !parseInteger(digits, fraction)) return false;
        for (std::size_t d = digits.size(); d < 3; ++d) fraction *= 10;
    }
    ms = whole * 1000 + fraction;
    return true;
}

// A value cell: an optional minus, digits, and decimals after the dialect's point.
bool parseValue(std::string_view cell, char decimal, double& value, int& decimals) {
    std::string text(cell);
    if (text.find_first_not_of(std::string("-0123456789") + decimal) != std::string::npos ||
        text.find(decimal) != text.rfind(decimal))
        return false;
    const std::size_t point = text.find(decimal);
    decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (point != std::string::npos) {
        if (decimals == 0 || point == 0 ||
            !std::isdigit(static_cast<unsigned char>(text[point - 1])))
            return false;
        text[point] = '.';
    }
    if (text.empty() || text.find('-', 1) != std::string::npos) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// A channel's value column: each reading's value and the line that first gave it.
struct ValueColumn {
    CsvValueColumn heading;
    std::map<std::int32_t, std::pair<double, std::size_t>> values;
    int decimals = 0;

    void take(std::int32_t reading, double value, int places, std::size_t number) {
        decimals = std::max(decimals, places);
        const auto [at, added] = values.try_emplace(reading, value, number);
        if (!added && at->second.first != value)
            throw LineError(number, QObject::tr("o valor do canal %1 para a leitura %2 difere do "
                                                "da linha %3")
                                        .arg(heading.channel)
                                        .arg(reading)
                                        .arg(at->second.second));
    }

    // The line through the values of the smallest and the largest reading, which
    // every other value must keep to within the rounding of its decimals.
    ChannelProfile profile() const {
        ChannelProfile channel;
        channel.name = heading.name;
        channel.unit = heading.unit;
        channel.decimals = decimals;
        if (values.empty()) return channel;
        const auto& [low, lowValue] = *values.begin();
        const auto& [high, highValue] = *values.rbegin();
        Calibration line{0, lowValue.first};
        if (high != low)
            line = *Calibration::fromPoints(low, lowValue.first, high, highValue.first);
        const double step = std::pow(10.0, -decimals);
        for (const auto& [reading, seen] : values) {
            const double off = std::abs(line.value(reading) - seen.first);
            if (off > 1.01 * step + 1e-9 * std::max(1.0, std::abs(seen.first)))
                throw LineError(seen.second,
                                QObject::tr("o valor do canal %1 não está na reta dos outros")
                                    .arg(heading.channel));
        }
        channel.calibration = line;
        return channel;
    }
};

// One data line into the record, whose rows so far are the lines before it.
class RowReader {
  public:
    RowReader(const CsvDialect& dialect, const CsvValueColumns& values, SensorHistory& record)
        : d_(dialect), record_(record) {
        for (const CsvValueColumn& v : values) values_.push_back({v, {}, 0});
    }

    void read(std::string_view line, std::size_t number) {
        std::array<std::string_view, kCsvMostCells> cells;
        const int count = splitCsvCells(line, d_.separator, cells);
        const int expected = kCsvCells + static_cast<int>(values_.size());
        if (count != expected)
            throw LineError(number,
                            QObject::tr("%1 colunas em vez de %2").arg(count).arg(expected));
        std::size_t sample = 0;
        const bool numbered = parseInteger(cells[0], sample);
        if (row_ == 0 && numbered) first_ = sample;
        if (!numbered || sample != first_ + row_)
            throw LineError(number, QObject::tr("a amostra devia ser %1").arg(first_ + row_));
        readTime(cells[1], number);
        std::array<std::optional<std::int32_t>, kSensorChannels> readings;
        for (int c = 0; c < kSensorChannels; ++c)
            readings[c] = readReading(c, cells[2 + c], number);
        for (std::size_t v = 0; v < values_.size(); ++v)
            readValue(values_[v], readings[values_[v].heading.channel], cells[kCsvCells + v],
                      number);
        ++row_;
    }
    std::size_t firstSample() const { return first_; }
    void fillProfile(SensorProfile& profile) const {
        for (const ValueColumn& v : values_) profile.channel(v.heading.channel) = v.profile();
    }
    std::size_t rows() const { return row_; }
    const CsvDialect& dialect() const { return d_; }

  private:
    // Every line is a poll: it has channel 0's sample and its time.
    void readTime(std::string_view cell, std::size_t number) {
        if (cell.empty() || !parseSeconds(cell, d_.decimalPoint, ms_))
            throw LineError(number,
                            QObject::tr("o tempo \"%1\" não é um número").arg(quoted(cell)));
        if (ms_ < lastMs_) throw LineError(number, QObject::tr("o tempo volta para trás"));
        lastMs_ = ms_;
    }

    // An empty cell is a channel that the poll gave nothing (a short reply).
    std::optional<std::int32_t> readReading(int channel, std::string_view cell,
                                            std::size_t number) {
        if (cell.empty() && channel > 0) return std::nullopt;
        std::int32_t reading = 0;
        if (!parseInteger(cell, reading))
            throw LineError(number, QObject::tr("a leitura \"%1\" do canal %2 não é um número")
                                        .arg(quoted(cell))
                                        .arg(channel));
        if (reading < 0 || reading > kLargestReading)
            throw LineError(number, QObject::tr("a leitura %1 do canal %2 está fora de 0 a %3")
                                        .arg(reading)
                                        .arg(channel)
                                        .arg(kLargestReading));
        record_.append(channel, reading, channel == 0 ? ms_ : 0);
        return reading;
    }

    // A value where its channel has a reading, and only there.
    void readValue(ValueColumn& column, std::optional<std::int32_t> reading, std::string_view cell,
                   std::size_t number) {
        const int channel = column.heading.channel;
        if (!reading) {
            if (!cell.empty())
                throw LineError(number,
                                QObject::tr("um valor do canal %1 sem a sua leitura").arg(channel));
            return;
        }
        double value = 0;
        int places = 0;
        if (!parseValue(cell, d_.decimalPoint, value, places))
            throw LineError(number, QObject::tr("o valor \"%1\" do canal %2 não é um número")
                                        .arg(quoted(cell))
                                        .arg(channel));
        column.take(*reading, value, places, number);
    }

    const CsvDialect& d_;
    SensorHistory& record_;
    std::size_t first_ = 0;
    std::size_t row_ = 0;  // rows read
    std::uint64_t lastMs_ = 0;
    std::uint64_t ms_ = 0;
    std::vector<ValueColumn> values_;
};

// The text of a readings file as it comes, piece by piece, keeping no more of it
// than the start of the line whose end has not come yet.
class CsvParser {
  public:
    void feed(std::string_view piece) {
        for (std::size_t end; (end = piece.find('\n')) != std::string_view::npos;) {
            if (carry_.empty() && !cut_) {
                takeLine(piece.substr(0, end), false);
            } else {
                carry(piece.substr(0, end));
                takeLine(carry_, cut_);
                carry_.clear();
                cut_ = false;
            }
            piece.remove_prefix(end + 1);
            ++number_;
        }
        carry(piece);
    }

    LoadedReadings finish() {
        if ((!carry_.empty() && carry_ != kByteOrderMark) || cut_) {
            if (number_ == 1)
                takeLine(carry_, cut_);  // a header without its line end
            else
                result_.partialLine = number_;  // cut short where a recording stopped: not trusted
        }
        if (rows_) {
            result_.firstSample = rows_->firstSample();
            rows_->fillProfile(result_.profile);
        }
        return std::move(result_);
    }

  private:
    void carry(std::string_view part) {
        const std::size_t room = kLongestLine - carry_.size();
        carry_.append(part.substr(0, room));
        cut_ = cut_ || part.size() > room;
    }

    void takeLine(std::string_view line, bool cut) {
        cut = cut || line.size() > kLongestLine;
        line = withoutCarriageReturn(line.substr(0, kLongestLine));
        if (number_ == 1) {
            if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
            if (const auto header = parseReadingsCsvHeader(line); header && !cut)
                rows_.emplace(*header->dialect, header->values, result_.history);
            if (!rows_) throw LineError(1, QObject::tr("não é um arquivo CSV de leituras"));
            return;
        }
        if (isCsvCommentLine(line)) {
            if (cut)
                throw LineError(number_, QObject::tr("mais de %1 caracteres").arg(kLongestLine));
            readMarker(line);
            return;
        }
        // What the kept start of an endless line holds is said first, as for any line.
        rows_->read(line, number_);
        if (cut) throw LineError(number_, QObject::tr("mais de %1 caracteres").arg(kLongestLine));
    }

    // A marker names a sample of a row before it; another line that starts
    // with "#" holds what a later panel may write, and is skipped.
    void readMarker(std::string_view line) {
        const CsvDialect& dialect = rows_->dialect();
        if (!isCsvMarkerLine(line, dialect)) return;
        Marker marker;
        if (!readCsvMarkerLine(line, dialect, marker.sample, marker.number, marker.note) ||
            marker.number < 1)
            throw LineError(number_, QObject::tr("a marca \"%1\" não se lê").arg(quoted(line)));
        const std::size_t first = rows_->firstSample();
        if (marker.sample < first || marker.sample - first >= rows_->rows())
            throw LineError(number_, QObject::tr("a marca %1 está na amostra %2, que nenhuma "
                                                 "linha antes dela tem")
                                         .arg(marker.number)
                                         .arg(marker.sample));
        marker.sample -= first;
        result_.history.markers().insert(std::move(marker));
    }

    LoadedReadings result_;
    std::optional<RowReader> rows_;
    std::string carry_;  // at most kLongestLine bytes
    bool cut_ = false;   // the carried line is longer than that
    std::size_t number_ = 1;
};

}  // namespace

LoadedReadings parseReadingsCsv(std::string_view text) {
    CsvParser parser;
    parser.feed(text);
    return parser.finish();
}

std::optional<LoadedReadings> loadReadingsCsv(const QString& path,
                                              const ReadingProgress& progress) {
    ReadingsFile file(path);
    CsvParser parser;
    const auto piece = std::make_unique<char[]>(kPieceBytes);
    std::uint64_t done = 0;
    try {
        while (const std::size_t n = file.read(piece.get(), kPieceBytes)) {
            parser.feed(std::string_view(piece.get(), n));
            done += n;
            if (progress && !progress(done, file.size())) return std::nullopt;
        }
        return parser.finish();
    } catch (const LineError& e) {
        throw std::runtime_error(
            QObject::tr("\"%1\", %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()))
                .toStdString());
    }
}

LoadedReadings loadReadingsCsv(const QString& path) {
    return *loadReadingsCsv(path, {});
}
