/*
 * Reads and writes sensor profiles as JSON. parse checks the document, its format, version and
 * keys, then hands each channel object to a ChannelReader that fills one ChannelProfile and its
 * points; fault then checks the whole profile. toJson writes it back. load bounds the file's size
 * before parsing and adds the file's name to any fault, and save writes toJson's bytes through
 * writeAtomically. Each fault is a runtime_error with translated text, raised at the first thing
 * found wrong.
 */
#include "ProfileFile.h"

#include <QDir>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <stdexcept>

#include "AtomicFile.h"
#include "ReadingsFile.h"

namespace {

[[noreturn]] void refuse(const QString& fault) {
    throw std::runtime_error(fault.toStdString());
}

// Characters as the user counts them, not UTF-16 units.
qsizetype characters(const QString& text) {
    // toUcs4 joins each surrogate pair into one code point, so a character outside the basic plane
    // counts as 1, not 2.
    return text.toUcs4().size();
}

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

bool isLarge(double number) {
    // NaN and infinities count as large too, so they are refused like 2e9.
    return !std::isfinite(number) || std::abs(number) > ProfileFile::kLargestNumber;
}

// Reads one channel's object, as the file's channel index shows it.
class ChannelReader {
  public:
    // Keeps a reference to the object, which must outlive the reader; parse uses it only as a
    // temporary within one statement.
    ChannelReader(int index, const QJsonObject& object) : index_(index), object_(object) {}

    void read(ChannelProfile& channel, std::optional<CalibrationPoints>& points) {
        // Any key outside these refuses the channel, so a misspelt key is never silently ignored.
        static const QSet<QString> kKeys{"name", "unit", "calibration", "decimals", "colour"};
        for (const QString& key : object_.keys())
            if (!kKeys.contains(key))
                fail(ProfileFile::tr("a chave \"%1\" não é conhecida").arg(key));
        // A missing name or unit is stored as empty text; a present one that is not a string is
        // refused.
        channel.name = text("name").toStdString();
        channel.unit = text("unit").toStdString();
        if (object_.contains("decimals")) {
            const QJsonValue decimals = object_.value("decimals");
            // The -1 default makes a non-number fail the range test as well. For example, 2.5
            // fails the floor test and 7 exceeds kMostDecimals of 6.
            const double d = decimals.toDouble(-1);
            if (!decimals.isDouble() || d != std::floor(d) || d < 0 ||
                d > ProfileFile::kMostDecimals)
                fail(ProfileFile::tr("\"decimals\" deve ser um inteiro de 0 a %1")
                         .arg(ProfileFile::kMostDecimals));
            channel.decimals = static_cast<int>(d);
        }
        // A null colour is taken as absent and leaves channel.colour as it was.
        if (object_.contains("colour") && !object_.value("colour").isNull()) {
            static const QRegularExpression kColour("^#[0-9A-Fa-f]{6}$");
            const QString colour = object_.value("colour").toString();
            if (!object_.value("colour").isString() || !kColour.match(colour).hasMatch())
                fail(ProfileFile::tr("a cor \"%1\" não é da forma #rrggbb")
                         .arg(object_.value("colour").toVariant().toString()));
            // For example, "#1a2B3c" becomes "1a2B3c" and then 0x1A2B3C; the regex already
            // guarantees six hex digits.
            channel.colour = colour.mid(1).toUInt(nullptr, 16);
        }
        if (object_.contains("calibration")) readCalibration(channel, points);
    }

  private:
    [[noreturn]] void fail(const QString& what) const {
        refuse(ProfileFile::tr("canal %1: %2").arg(index_).arg(what));
    }

    QString text(const char* key) const {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined()) return {};
        if (!value.isString()) fail(ProfileFile::tr("\"%1\" deve ser um texto").arg(key));
        return value.toString();
    }

    double number(const QJsonValue& value, const QString& what) const {
        if (!value.isDouble() || isLarge(value.toDouble()))
            fail(ProfileFile::tr("%1 deve ser um número de -1e9 a 1e9").arg(what));
        return value.toDouble();
    }

    void readCalibration(ChannelProfile& channel, std::optional<CalibrationPoints>& points) {
        const QJsonValue value = object_.value("calibration");
        const QJsonObject calibration = value.toObject();
        const QStringList keys = calibration.keys();
        // byPoints needs "points" as the only key. byGain needs a non-empty subset of gain and
        // offset. So {"gain": 2} is accepted, while {"points": …, "gain": 1} and {} are refused.
        const bool byPoints = keys == QStringList{"points"};
        const bool byGain =
            !keys.isEmpty() && !keys.contains("points") &&
            QSet<QString>{"gain", "offset"}.contains(QSet(keys.begin(), keys.end()));
        // A non-object value gives an empty object with no keys, so it fails both forms here as
        // well.
        if (!value.isObject() || (!byPoints && !byGain))
            fail(
                ProfileFile::tr("a calibração deve ser {\"points\": [[a, x], [b, y]]} ou "
                                "{\"gain\": g, \"offset\": o}"));
        if (byGain) {
            Calibration line;
            // A key left out keeps Calibration's own default for that field.
            if (calibration.contains("gain"))
                line.gain = number(calibration.value("gain"), QStringLiteral("\"gain\""));
            if (calibration.contains("offset"))
                line.offset = number(calibration.value("offset"), QStringLiteral("\"offset\""));
            channel.calibration = line;
            return;
        }
        const QJsonArray pair = calibration.value("points").toArray();
        const auto point = [&](int k) { return pair.at(k).toArray(); };
        // Requires exactly two entries, each an array of exactly two numbers; anything else
        // refuses before any element is read.
        if (!calibration.value("points").isArray() || pair.size() != 2 || !pair.at(0).isArray() ||
            !pair.at(1).isArray() || point(0).size() != 2 || point(1).size() != 2)
            fail(ProfileFile::tr("\"points\" deve ter dois pontos [leitura, valor]"));
        const QString what = ProfileFile::tr("cada ponto");
        const CalibrationPoints given{number(point(0).at(0), what), number(point(0).at(1), what),
                                      number(point(1).at(0), what), number(point(1).at(1), what)};
        // fromPoints gives no calibration when both readings are equal, which would divide by
        // zero, so that case is refused with the shared reading.
        channel.calibration = Calibration::fromPoints(given.a, given.x, given.b, given.y);
        if (!channel.calibration)
            fail(ProfileFile::tr("os dois pontos da calibração têm a mesma leitura, %1")
                     .arg(given.a));
        // Points are stored only when the calibration came from them, so toJson can write them
        // back as given.
        points = given;
    }

    int index_;
    const QJsonObject& object_;
};

QString hexColour(std::uint32_t colour) {
    // Pads to six lowercase hex digits, so 0xA0B becomes "#000a0b".
    return QString("#%1").arg(colour, 6, 16, QChar('0'));
}

}  // namespace

// Checks channels in index order and, within a channel, rules in the order below, returning only
// the first failure. parse also applies it, so a file must meet the same limits as a profile in
// use.
std::optional<QString> ProfileFile::fault(const SensorProfile& profile) {
    for (int c = 0; c < kSensorChannels; ++c) {
        const ChannelProfile& channel = profile.channel(c);
        const QString name = QString::fromStdString(channel.name);
        const QString unit = QString::fromStdString(channel.unit);
        QString what;
        // Lengths are counted in code points, as characters counts them, not in UTF-16 units.
        if (characters(name) > static_cast<qsizetype>(SensorProfile::kMaxNameLength))
            what = tr("o nome tem %1 caracteres, mais que %2")
                       .arg(characters(name))
                       .arg(SensorProfile::kMaxNameLength);
        else if (characters(unit) > kMostUnitLength)
            what = tr("a unidade tem %1 caracteres, mais que %2")
                       .arg(characters(unit))
                       .arg(kMostUnitLength);
        else if (hasControlCharacter(name) || hasControlCharacter(unit))
            what = tr("o nome ou a unidade tem um caractere de controle");
        else if (unit.contains('(') || unit.contains(')'))
            what = tr("a unidade não pode ter parênteses");
        else if (channel.decimals < 0 || channel.decimals > kMostDecimals)
            what = tr("\"decimals\" deve ser um inteiro de 0 a %1").arg(kMostDecimals);
        else if (channel.colour && *channel.colour > 0xFFFFFFu)
            what = tr("a cor não é da forma #rrggbb");
        else if (channel.calibration &&
                 (isLarge(channel.calibration->gain) || isLarge(channel.calibration->offset)))
            what = tr("a calibração deve ter ganho e deslocamento de -1e9 a 1e9");
        if (!what.isEmpty()) return tr("canal %1: %2").arg(c).arg(what);
    }
    return std::nullopt;
}

ProfileFile ProfileFile::parse(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // The offset is the byte in the input where the JSON parser stopped.
    if (error.error != QJsonParseError::NoError)
        refuse(tr("não é JSON: %1, no byte %2").arg(error.errorString()).arg(error.offset));
    const QJsonObject root = document.object();
    // document.object() is empty for an array document, so the isObject test is what refuses it.
    if (!document.isObject() || root.value("format").toString() != kFormat)
        refuse(tr("não é um perfil de sensores (\"format\" não é \"%1\")").arg(kFormat));
    const QJsonValue version = root.value("version");
    if (!version.isDouble()) refuse(tr("não diz a sua versão (\"version\")"));
    // The comparison is numeric, so 1.0 equals 1, while 1.5 or 2 are refused and the value read is
    // shown.
    if (version.toDouble() != kVersion)
        refuse(tr("é da versão %1, e este painel lê a versão %2")
                   .arg(version.toVariant().toString())
                   .arg(kVersion));
    for (const QString& key : root.keys())
        if (key != "format" && key != "version" && key != "channels")
            refuse(tr("a chave \"%1\" não é conhecida").arg(key));
    const QJsonArray channels = root.value("channels").toArray();
    // A missing or non-array "channels" gives an empty array, and its count of 0 is reported.
    if (!root.value("channels").isArray() || channels.size() != kSensorChannels)
        refuse(tr("\"channels\" deve ter %1 canais e tem %2")
                   .arg(kSensorChannels)
                   .arg(channels.size()));
    ProfileFile file;
    for (int c = 0; c < kSensorChannels; ++c) {
        if (!channels.at(c).isObject()) refuse(tr("canal %1: não é um objeto").arg(c));
        const QJsonObject object = channels.at(c).toObject();
        ChannelReader(c, object).read(file.profile.channel(c), file.points[c]);
    }
    // Runs after every channel is read, catching limits that reading alone does not check, such as
    // the name length and parentheses in a unit.
    if (const auto wrong = fault(file.profile)) refuse(*wrong);
    return file;
}

// Name, unit and decimals are always written; colour only when set. A calibration is written as
// points only if the stored points still reproduce it, else as gain and offset, for example after
// the gain was edited.
QByteArray ProfileFile::toJson() const {
    QJsonArray channels;
    for (int c = 0; c < kSensorChannels; ++c) {
        const ChannelProfile& channel = profile.channel(c);
        QJsonObject object{{"name", QString::fromStdString(channel.name)},
                           {"unit", QString::fromStdString(channel.unit)},
                           {"decimals", channel.decimals}};
        if (channel.colour) object.insert("colour", hexColour(*channel.colour));
        if (channel.calibration) {
            const auto& given = points[c];
            if (given && Calibration::fromPoints(given->a, given->x, given->b, given->y) ==
                             channel.calibration)
                object.insert("calibration",
                              QJsonObject{{"points", QJsonArray{QJsonArray{given->a, given->x},
                                                                QJsonArray{given->b, given->y}}}});
            else
                object.insert("calibration", QJsonObject{{"gain", channel.calibration->gain},
                                                         {"offset", channel.calibration->offset}});
        }
        channels.append(object);
    }
    const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"channels", channels}};
    // Indented so that the file reads and edits by hand.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ProfileFile ProfileFile::load(const QString& path) {
    const auto failed = [&path](const QString& why) {
        return std::runtime_error(tr("Não foi possível abrir o perfil \"%1\": %2")
                                      .arg(QDir::toNativeSeparators(path), why)
                                      .toStdString());
    };
    ReadingsFile file(path);  // a regular file only; raises naming it
    const auto tooLarge = [&](qint64 size) {
        return failed(tr("tem %1 bytes, mais que %2").arg(size).arg(kMostBytes));
    };
    // The size reported when opening is checked first, refusing an oversized file before any read.
    if (file.size() > static_cast<std::uint64_t>(kMostBytes))
        throw tooLarge(static_cast<qint64>(file.size()));
    // One byte more than the most, so that a file that grew since it was opened is told too.
    QByteArray json(kMostBytes + 1, Qt::Uninitialized);
    qint64 read = 0;
    // The loop reads until read returns 0. Filling all kMostBytes + 1 bytes means the file is too
    // large: a file of exactly 1048576 bytes stops one byte short and passes.
    while (const std::size_t n =
               file.read(json.data() + read, static_cast<std::size_t>(json.size() - read)))
        if ((read += static_cast<qint64>(n)) == json.size()) throw tooLarge(read);
    // Drops the unread tail of the uninitialised buffer before parsing.
    json.truncate(read);
    try {
        return parse(json);
    } catch (const std::runtime_error& e) {
        // parse's fault alone is wrapped with the file's path in native separators.
        throw failed(QString::fromStdString(e.what()));
    }
}

void ProfileFile::save(const QString& path) const {
    const QByteArray json = toJson();
    writeAtomically(path, [&json](QIODevice& out) {
        // A short write raises with the device's reason instead of returning.
        if (out.write(json) != json.size())
            throw std::runtime_error(out.errorString().toStdString());
        return true;
    });
}
