// The sensor profile's file: good files and what they give, bad ones and the
// fault each is refused with, what the panel writes reads back the same, and
// the example in the documents loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "ProfileFile.h"

namespace {

// A file's text with eight channels, the one at `at` replaced by `channel`.
QByteArray profileWith(const QByteArray& channel, int at = 2, int count = kSensorChannels,
                       const QByteArray& head = {}) {
    // Builds the channel list as JSON text, e.g. count 3 with the channel at 2 gives {},{},X.
    QByteArray channels;
    for (int c = 0; c < count; ++c)
        channels += (c ? "," : "") + (c == at ? channel : QByteArray("{}"));
    // The head text goes straight after the opening brace, before the format key, and the channel
    // list always closes the object.
    return "{" + head + R"("format": "rqt7100-sensor-profile", "version": 1, "channels": [)" +
           channels + "]}";
}

// Owns a temporary directory, so every file written through it lasts only as long as the Folder
// does.
struct Folder {
    QTemporaryDir dir;
    QString write(const QByteArray& text, const QString& name = "perfil.json") const {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because this helper returns a path; a failed open is recorded
        // and the path is still returned.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
};

// Turns a load into the text it was refused with, or "(loaded)" when it succeeds, so tests can
// search the message; exceptions other than std::runtime_error pass through.
std::string refusal(const QString& path) {
    try {
        (void)ProfileFile::load(path);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(loaded)";
}

// Each case places its channel's text at channel 2; points stays empty when the calibration is
// given as gain and offset, not as two points.
struct GoodCase {
    const char* name;
    QByteArray channel;  // channel 2
    ChannelProfile expected;
    std::optional<CalibrationPoints> points;
};

class GoodProfileFiles : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodProfileFiles, GiveTheirChannel) {
    const GoodCase& c = GetParam();
    Folder folder;
    // The file is loaded from disk, not parsed from memory, so the path-based loader is exercised.
    const ProfileFile file = ProfileFile::load(folder.write(profileWith(c.channel)));
    EXPECT_EQ(file.profile.channel(2), c.expected);
    EXPECT_EQ(file.points[2], c.points);
    // Channels absent from the text keep the default profile.
    for (int other : {0, 1, 3, 7}) EXPECT_EQ(file.profile.channel(other), ChannelProfile());
    // What the panel writes of it reads back the same, the points as they were given.
    const ProfileFile again = ProfileFile::parse(file.toJson());
    EXPECT_EQ(again.profile, file.profile);
    EXPECT_EQ(again.points, file.points);
}

// negativeSlope derives its gain from the points as (10 - 50) / (900 - 100) = -0.05 and its offset
// as 50 - (-0.05 * 100) = 55. gainAlone leaves the offset at 0. The forty two-byte characters are
// 80 bytes yet accepted, so the limit of 40 counts characters. A null colour and 6 decimals are
// both taken.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodProfileFiles,
    testing::Values(
        GoodCase{"empty", "{}", {}, {}},
        GoodCase{"twoPoints",
                 R"({"name": "Temperatura", "unit": "°C", "decimals": 1, "colour": "#ff8000",
                     "calibration": {"points": [[0, -40], [1023, 125]]}})",
                 {"Temperatura", "°C", Calibration::fromPoints(0, -40, 1023, 125), 1, 0xff8000},
                 CalibrationPoints{0, -40, 1023, 125}},
        GoodCase{"negativeSlope",
                 R"({"calibration": {"points": [[100, 50], [900, 10]]}})",
                 {"", "", Calibration{-0.05, 55}, 0, {}},
                 CalibrationPoints{100, 50, 900, 10}},
        GoodCase{"gainAndOffset",
                 R"({"name": "Luz", "unit": "lx", "calibration": {"gain": 2.5, "offset": -3}})",
                 {"Luz", "lx", Calibration{2.5, -3}, 0, {}},
                 {}},
        GoodCase{"gainAlone",
                 R"({"calibration": {"gain": 0.1}})",
                 {"", "", Calibration{0.1, 0}, 0, {}},
                 {}},
        GoodCase{"fortyCharactersOfTwoBytes",
                 QByteArray(R"({"name": ")") + QString(40, u'ç').toUtf8() + R"("})",
                 {QString(40, u'ç').toStdString(), "", {}, 0, {}},
                 {}},
        GoodCase{"noColour", R"({"colour": null, "decimals": 6})", {"", "", {}, 6, {}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// said is a fragment that the refusal's message must contain, not the whole message.
struct BadCase {
    const char* name;
    QByteArray text;
    const char* said;
};

class BadProfileFiles : public testing::TestWithParam<BadCase> {};

TEST_P(BadProfileFiles, AreRefusedNamingTheFileAndTheFault) {
    Folder folder;
    const QString path = folder.write(GetParam().text);
    const std::string said = refusal(path);
    // The message names the file as the platform writes paths, so it is searched for with native
    // separators.
    EXPECT_NE(said.find(QDir::toNativeSeparators(path).toStdString()), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
}

// version2 and noVersion edit a valid file's text; sevenChannels and aNinthChannel change only the
// count. For pointsMakingAHugeGain, 1000 / 0.0000001 gives a gain of 1e10, past the range of -1e9
// to 1e9.
INSTANTIATE_TEST_SUITE_P(
    Table, BadProfileFiles,
    testing::Values(
        BadCase{"notJson", "nome;unidade\n", "não é JSON"}, BadCase{"empty", "", "não é JSON"},
        BadCase{"anArray", "[1, 2]", "não é um perfil de sensores"},
        BadCase{"anotherFormat", R"({"format": "csv", "version": 1, "channels": []})",
                "não é um perfil de sensores (\"format\" não é \"rqt7100-sensor-profile\")"},
        BadCase{"version2", profileWith("{}").replace("\"version\": 1", "\"version\": 2"),
                "é da versão 2, e este painel lê a versão 1"},
        BadCase{"noVersion", profileWith("{}").replace("\"version\": 1,", ""),
                "não diz a sua versão"},
        BadCase{"sevenChannels", profileWith("{}", 2, 7), "\"channels\" deve ter 8 canais e tem 7"},
        BadCase{"aNinthChannel", profileWith("{}", 2, 9), "\"channels\" deve ter 8 canais e tem 9"},
        BadCase{"aChannelThatIsNoObject", profileWith("3"), "canal 2: não é um objeto"},
        BadCase{"sameReadingTwice",
                profileWith(R"({"calibration": {"points": [[512, 1], [512, 2]]}})"),
                "canal 2: os dois pontos da calibração têm a mesma leitura, 512"},
        BadCase{"aName41Long", profileWith("{\"name\": \"" + QByteArray(41, 'n') + "\"}"),
                "canal 2: o nome tem 41 caracteres, mais que 40"},
        BadCase{"aNameThatIsANumber", profileWith(R"({"name": 7})"),
                "canal 2: \"name\" deve ser um texto"},
        BadCase{"aLineEndInAName", profileWith(R"({"name": "a\nb"})"), "caractere de controle"},
        BadCase{"parenthesesInAUnit", profileWith(R"j({"unit": "(m)"})j"), "parênteses"},
        BadCase{"aLongUnit", profileWith(R"({"unit": "abcdefghijklmnopq"})"), "a unidade tem 17"},
        BadCase{"decimalsNegative", profileWith(R"({"decimals": -1})"),
                "canal 2: \"decimals\" deve ser um inteiro de 0 a 6"},
        BadCase{"decimalsSeven", profileWith(R"({"decimals": 7})"), "\"decimals\" deve ser"},
        BadCase{"decimalsAFraction", profileWith(R"({"decimals": 1.5})"), "\"decimals\" deve ser"},
        BadCase{"aColourName", profileWith(R"({"colour": "red"})"),
                "canal 2: a cor \"red\" não é da forma #rrggbb"},
        BadCase{"aShortColour", profileWith(R"({"colour": "#fff"})"), "a cor \"#fff\""},
        BadCase{"aTypoInAKey", profileWith(R"({"color": "#ffffff"})"),
                "canal 2: a chave \"color\" não é conhecida"},
        BadCase{"pointsAndGain",
                profileWith(R"({"calibration": {"points": [[0, 0], [1, 1]], "gain": 2}})"),
                "canal 2: a calibração deve ser"},
        BadCase{"onePoint", profileWith(R"({"calibration": {"points": [[0, 0]]}})"),
                "\"points\" deve ter dois pontos"},
        BadCase{"aWordForAPoint", profileWith(R"({"calibration": {"points": [[0, "x"], [1, 1]]}})"),
                "cada ponto deve ser um número"},
        BadCase{"aHugeGain", profileWith(R"({"calibration": {"gain": 1e10}})"),
                "\"gain\" deve ser um número"},
        BadCase{"pointsMakingAHugeGain",
                profileWith(R"({"calibration": {"points": [[0, 0], [0.0000001, 1000]]}})"),
                "a calibração deve ter ganho e deslocamento de -1e9 a 1e9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFileLimits, AFileOverAMebibyteIsRefusedBeforeItIsRead) {
    Folder folder;
    QByteArray text = profileWith("{}");
    // Spaces after the closing brace keep the JSON valid, so only the size can refuse it; the
    // expected message shows kMostBytes is 1048576.
    text += QByteArray(ProfileFile::kMostBytes + 1 - text.size(), ' ');  // valid JSON, too long
    EXPECT_NE(refusal(folder.write(text)).find("tem 1048577 bytes, mais que 1048576"),
              std::string::npos);
    // One byte shorter, the file is exactly at the limit and must load.
    text.chop(1);
    EXPECT_NO_THROW((void)ProfileFile::load(folder.write(text, "exato.json")));
}

TEST(ProfileFileLimits, OnlyARegularFileIsRead) {
    Folder folder;
    const QString fifo = folder.dir.filePath("fila");
    // mkfifo makes a named pipe; opening one for reading can block until a writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_NE(refusal(fifo).find("não é um arquivo comum"), std::string::npos);  // and no wait
    // A directory is refused with its path in the message, and a missing file with its name.
    EXPECT_NE(refusal(folder.dir.path()).find(folder.dir.path().toStdString()), std::string::npos);
    EXPECT_NE(refusal(folder.dir.filePath("nenhum.json")).find("nenhum.json"), std::string::npos);
}

// Save and load must agree on both the profile and the calibration points kept beside it.
TEST(ProfileFileSave, WritesWholeAndReadsBack) {
    Folder folder;
    ProfileFile file;
    file.profile.channel(0) = {"Luz", "lx", Calibration{0.5, 1}, 1, 0x00ff00};
    file.profile.channel(5) = {
        "Temperatura", "°C", Calibration::fromPoints(10, 0, 1010, 100), 2, {}};
    file.points[5] = CalibrationPoints{10, 0, 1010, 100};
    const QString path = folder.dir.filePath("salvo.json");
    file.save(path);
    const ProfileFile read = ProfileFile::load(path);
    EXPECT_EQ(read.profile, file.profile);
    EXPECT_EQ(read.points, file.points);
    // Written into a folder that is not there: it raises and leaves nothing.
    EXPECT_THROW(file.save(folder.dir.filePath("falta/salvo.json")), std::runtime_error);
}

TEST(ProfileFileFault, TellsWhatTheDialogCannotTake) {
    // fault returns something false for a profile the dialog can take, and the message for one it
    // cannot.
    SensorProfile profile;
    EXPECT_FALSE(ProfileFile::fault(profile));
    profile.channel(4).name = std::string(41, 'x');
    EXPECT_EQ(ProfileFile::fault(profile), "canal 4: o nome tem 41 caracteres, mais que 40");
    profile.channel(4).name = "x";
    // A gain of 2e9 lies outside -1e9 to 1e9, so fault must report it.
    profile.channel(4).calibration = Calibration{2e9, 0};
    EXPECT_TRUE(ProfileFile::fault(profile));
}

TEST(ExampleProfile, LoadsWithItsNamesAndUnits) {
    // RQT_EXAMPLE_PROFILE is the path of the example file the test loads.
    const ProfileFile example = ProfileFile::load(RQT_EXAMPLE_PROFILE);
    EXPECT_FALSE(example.profile.isEmpty());
    bool calibrated = false;
    // At least one channel must be calibrated for the example to show value columns.
    for (int c = 0; c < kSensorChannels; ++c) calibrated |= example.profile.isCalibrated(c);
    EXPECT_TRUE(calibrated);
}

}  // namespace
