#include "ReadingsCsvParser.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

#include "ReadingsCsvFormat.h"

namespace {

constexpr std::int32_t kLargestReading = 65535;

class LineError : public std::runtime_error {
  public:
    LineError(std::size_t line, const QString& what)
        : std::runtime_error(QObject::tr("linha %1: %2").arg(line).arg(what).toStdString()) {}
};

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

// One data line into the record, whose rows so far are the lines before it.
class RowReader {
  public:
    RowReader(const CsvDialect& dialect, SensorHistory& record) : d_(dialect), record_(record) {}

    void read(std::string_view line, std::size_t number) {
        std::array<std::string_view, kCsvCells> cells;
        const int count = splitCsvCells(line, d_.separator, cells);
        if (count != kCsvCells)
            throw LineError(number,
                            QObject::tr("%1 colunas em vez de %2").arg(count).arg(kCsvCells));
        std::size_t sample = 0;
        const bool numbered = parseInteger(cells[0], sample);
        if (row_ == 0 && numbered) first_ = sample;
        if (!numbered || sample != first_ + row_)
            throw LineError(number, QObject::tr("a amostra devia ser %1").arg(first_ + row_));
        readTime(cells[1], number);
        for (int c = 0; c < kSensorChannels; ++c) readReading(c, cells[2 + c], number);
        ++row_;
    }
    std::size_t firstSample() const { return first_; }

  private:
    // Every line is a poll: it has channel 0's sample and its time.
    void readTime(std::string_view cell, std::size_t number) {
        if (cell.empty() || !parseSeconds(cell, d_.decimalPoint, ms_))
            throw LineError(number, QObject::tr("o tempo \"%1\" não é um número")
                                        .arg(QString::fromUtf8(cell.data(), cell.size())));
        if (ms_ < lastMs_) throw LineError(number, QObject::tr("o tempo volta para trás"));
        lastMs_ = ms_;
    }

    // An empty cell is a channel that the poll gave nothing (a short reply).
    void readReading(int channel, std::string_view cell, std::size_t number) {
        if (cell.empty() && channel > 0) return;
        std::int32_t reading = 0;
        if (!parseInteger(cell, reading))
            throw LineError(number, QObject::tr("a leitura \"%1\" do canal %2 não é um número")
                                        .arg(QString::fromUtf8(cell.data(), cell.size()))
                                        .arg(channel));
        if (reading < 0 || reading > kLargestReading)
            throw LineError(number, QObject::tr("a leitura %1 do canal %2 está fora de 0 a %3")
                                        .arg(reading)
                                        .arg(channel)
                                        .arg(kLargestReading));
        record_.append(channel, reading, channel == 0 ? ms_ : 0);
    }

    const CsvDialect& d_;
    SensorHistory& record_;
    std::size_t first_ = 0;
    std::size_t row_ = 0;  // rows read
    std::uint64_t lastMs_ = 0;
    std::uint64_t ms_ = 0;
};

}  // namespace

LoadedReadings parseReadingsCsv(std::string_view text) {
    LoadedReadings result;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (text.empty()) return result;
    const std::size_t headerEnd = text.find('\n');
    const std::string_view header = withoutCarriageReturn(text.substr(0, headerEnd));
    const CsvDialect* dialect = csvDialectOfHeader(header);
    if (!dialect) throw LineError(1, QObject::tr("não é um arquivo CSV de leituras"));
    if (headerEnd == std::string_view::npos) return result;

    RowReader rows(*dialect, result.history);
    std::size_t number = 2;
    for (std::size_t start = headerEnd + 1; start < text.size(); ++number) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // Cut short where a recording stopped: whatever it holds is not trusted.
            result.partialLine = number;
            break;
        }
        rows.read(withoutCarriageReturn(text.substr(start, end - start)), number);
        start = end + 1;
    }
    result.firstSample = rows.firstSample();
    return result;
}

LoadedReadings loadReadingsCsv(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QObject::tr("Não foi possível ler \"%1\": %2")
                                     .arg(name, file.errorString())
                                     .toStdString());
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    QByteArray whole;
    if (!mapped && size > 0) whole = file.readAll();
    const std::string_view text =
        mapped ? std::string_view(reinterpret_cast<const char*>(mapped),
                                  static_cast<std::size_t>(size))
               : std::string_view(whole.constData(), static_cast<std::size_t>(whole.size()));
    try {
        return parseReadingsCsv(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            QObject::tr("\"%1\", %2").arg(name, QString::fromUtf8(e.what())).toStdString());
    }
}
