// The readings file's value columns, which a profile's calibration adds after
// the channels: how they are headed and written in both dialects, and what the
// parser makes of them, good and bad; a file without them is today's.
#include <gtest/gtest.h>

#include <QBuffer>
#include <cmath>
#include <string>

#include "ReadingsCsv.h"
#include "ReadingsCsvFormat.h"
#include "ReadingsCsvParser.h"

namespace {

// The Portuguese header with no value columns, ending in its newline.
const std::string kTodayHeader =
    "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;"
    "canal6;canal7\n";

// Appends a row channel by channel; only channel 0 carries a time, which grows by 50 ms per row,
// so the first row is at 0,050 s.
SensorHistory historyOf(const std::vector<std::array<std::int32_t, kSensorChannels>>& rows) {
    SensorHistory history;
    std::uint64_t ms = 0;
    for (const auto& row : rows)
        for (int c = 0; c < kSensorChannels; ++c) history.append(c, row[c], c == 0 ? ms += 50 : 0);
    return history;
}

// Writes the history in the given dialect with the profile's value columns and returns the text;
// the empty argument stands in place of whatever writeReadingsCsv takes there.
std::string written(const SensorHistory& history, const CsvDialect& dialect,
                    const SensorProfile& profile) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeReadingsCsv(buffer, history, {}, dialect, csvValueColumns(profile)));
    return buffer.data().toStdString();
}

TEST(ReadingsCsvValues, WithoutAProfileTheFileIsTodays) {
    const SensorHistory history = historyOf({{1, 2, 3, 1, 5, 6, 7, 0}});
    EXPECT_TRUE(csvValueColumns(SensorProfile()).empty());
    // The final 0 comes from the last channel's reading, not a value column.
    EXPECT_EQ(written(history, kPortugueseCsv, SensorProfile()),
              kTodayHeader + "0;0,050;1;2;3;1;5;6;7;0\n");
    // Names, units and colours alone add no column: only a calibration does.
    SensorProfile named;
    named.channel(2).name = "Luz";
    named.channel(2).unit = "lx";
    named.channel(2).colour = 0x123456;
    // Without a calibration, named channels still add no heading or cell.
    EXPECT_EQ(written(history, kPortugueseCsv, named), kTodayHeader + "0;0,050;1;2;3;1;5;6;7;0\n");
}

TEST(ReadingsCsvValues, TodaysColumnsStayAndEachCalibratedChannelAddsOne) {
    SensorProfile profile;
    profile.channel(5).name = "Temperatura";
    profile.channel(5).unit = "°C";
    profile.channel(5).decimals = 1;
    profile.channel(5).calibration = Calibration::fromPoints(0, -40, 1000, 60);
    profile.channel(2).name = "Luz";
    profile.channel(2).unit = "lx";
    profile.channel(2).calibration = Calibration{2, 0};
    const SensorHistory history =
        historyOf({{1, 2, 3, 1, 5, 405, 7, 0}, {1, 2, 1023, 0, 5, 0, 7, 1}});
    // Channel 2 with gain 2 turns 3 into 6 and 1023 into 2046, with no decimals. Channel 5's
    // points give gain 0.1 and offset -40, so 405 gives 0,5 and 0 gives -40,0 at one decimal.
    // Channel 2's column comes first, though channel 5 was set first.
    EXPECT_EQ(written(history, kPortugueseCsv, profile),
              "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7;"
              "canal2 Luz (lx);canal5 Temperatura (°C)\n"
              "0;0,050;1;2;3;1;5;405;7;0;6;0,5\n"
              "1;0,100;1;2;1023;0;5;0;7;1;2046;-40,0\n");
    // The English dialect separates with commas and writes points, in the same column order.
    EXPECT_EQ(written(history, kEnglishCsv, profile),
              "sample,time_s,channel0,channel1,channel2,channel3,channel4,channel5,channel6,"
              "channel7,channel2 Luz (lx),channel5 Temperatura (°C)\n"
              "0,0.050,1,2,3,1,5,405,7,0,6,0.5\n"
              "1,0.100,1,2,1023,0,5,0,7,1,2046,-40.0\n");
}

struct HeadingCase {
    const char* name;
    std::string channelName, unit;
    const char* portuguese;  // the heading as written
};

class ValueHeadings : public testing::TestWithParam<HeadingCase> {};

// Each heading reads back as the channel, name and unit it was written from.
TEST_P(ValueHeadings, ReadBackAsWritten) {
    const HeadingCase& c = GetParam();
    for (const CsvDialect* dialect : {&kPortugueseCsv, &kEnglishCsv}) {
        // The one value column is for channel 6; its heading must name that channel whatever the
        // name and unit are.
        const CsvValueColumns columns{{6, c.channelName, c.unit, 1, 0, 0}};
        std::string header = readingsCsvHeader(*dialect, columns);
        // Only the Portuguese heading is compared as text; both dialects must parse back.
        if (dialect == &kPortugueseCsv) {
            EXPECT_EQ(header,
                      kTodayHeader.substr(0, kTodayHeader.size() - 1) + ';' + c.portuguese + '\n');
        }
        // The parser takes the header line without its newline.
        header.pop_back();
        const auto parsed = parseReadingsCsvHeader(header);
        ASSERT_TRUE(parsed) << header;
        EXPECT_EQ(parsed->dialect, dialect);
        ASSERT_EQ(parsed->values.size(), 1u);
        EXPECT_EQ(parsed->values[0].channel, 6);
        EXPECT_EQ(parsed->values[0].name, c.channelName);
        EXPECT_EQ(parsed->values[0].unit, c.unit);
    }
}

// A name with parentheses still reads back because the unit is taken from the last parentheses.
// Headings with a separator are quoted, and a quote inside is doubled.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueHeadings,
    testing::Values(HeadingCase{"nameAndUnit", "Luz", "lx", "canal6 Luz (lx)"},
                    HeadingCase{"noName", "", "°C", "canal6 (°C)"},
                    HeadingCase{"noUnit", "Posição", "", "canal6 Posição ()"},
                    HeadingCase{"neither", "", "", "canal6 ()"},
                    HeadingCase{"parenthesesInTheName", "Temp (sala)", "", "canal6 Temp (sala) ()"},
                    HeadingCase{"theSeparators", "a;b, c", "%", "\"canal6 a;b, c (%)\""},
                    HeadingCase{"aQuote", "o \"zero\"", "V", "\"canal6 o \"\"zero\"\" (V)\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueHeadings, WhatIsNoValueHeadingIsNoReadingsHeader) {
    const std::string today = kTodayHeader.substr(0, kTodayHeader.size() - 1);
    // Refused endings: no unit, channel 8 past the last channel 7, no channel, two headings for
    // channel 6, a stray quote, an empty heading and a missing space.
    for (const std::string end :
         {";canal6", ";canal8 Luz (lx)", ";canal6 Luz", ";Luz (lx)", ";canal6 Luz (lx);canal6 (V)",
          ";\"canal6 Luz (lx)", ";canal6 \"Luz\" (lx)", ";", ";canal6Luz (lx)"})
        EXPECT_FALSE(parseReadingsCsvHeader(today + end)) << end;
    // Value columns need not follow channel order.
    EXPECT_TRUE(parseReadingsCsvHeader(today + ";canal6 (V);canal1 (V)"));
    // csvDialectOfHeader recognises only a header without value columns.
    EXPECT_EQ(csvDialectOfHeader(today + ";canal6 (V)"), nullptr);  // today's header only
}

TEST(ValueCells, RoundToTheirDecimalsAndNeverMinusZero) {
    const auto cell = [](double value, int decimals, char point) {
        std::string out;
        appendCsvValue(out, value, decimals, point);
        return out;
    };
    // 23.456 rounds to 23,5 at one decimal and to 23 at none.
    EXPECT_EQ(cell(23.456, 1, ','), "23,5");
    EXPECT_EQ(cell(23.456, 0, ','), "23");
    // -0.04 rounds to -0.0, which is written without its sign.
    EXPECT_EQ(cell(-0.04, 1, '.'), "0.0");
    EXPECT_EQ(cell(-0.06, 1, '.'), "-0.1");
    // A value of -65535e9 is written in full, not with an exponent.
    EXPECT_EQ(cell(-1e9 * 65535, 2, '.'), "-65535000000000.00");
    EXPECT_EQ(cell(5, 6, ','), "5,000000");
}

// A file written with a profile reads back with the names, units, decimals and
// a calibration that gives the values it carries.
TEST(ReadingsCsvValues, AFileReadsBackWithItsNamesUnitsAndValues) {
    SensorProfile profile;
    profile.channel(1).name = "Temperatura";
    profile.channel(1).unit = "°C";
    profile.channel(1).decimals = 2;
    // The points give gain 0.075 and offset 12.5, so readings 0, 500 and 1029 give 12.5, 50 and
    // 89.675.
    profile.channel(1).calibration = Calibration::fromPoints(100, 20, 900, 80);
    profile.channel(3).calibration = Calibration{-5, 10};  // a digital channel, falling
    std::vector<std::array<std::int32_t, kSensorChannels>> rows;
    // Channel 1 reads 21 * k, from 0 to 1029, and channel 3 alternates 0 and 1.
    for (int k = 0; k < 50; ++k) rows.push_back({k, 21 * k, 0, k % 2, 0, 0, 0, 0});
    for (const CsvDialect* dialect : {&kPortugueseCsv, &kEnglishCsv}) {
        const LoadedReadings read = parseReadingsCsv(written(historyOf(rows), *dialect, profile));
        ASSERT_EQ(read.history.rows(), 50u);
        const ChannelProfile& temperature = read.profile.channel(1);
        EXPECT_EQ(temperature.name, "Temperatura");
        EXPECT_EQ(temperature.unit, "°C");
        EXPECT_EQ(temperature.decimals, 2);
        ASSERT_TRUE(temperature.calibration);
        for (int reading : {0, 500, 1029})
            EXPECT_NEAR(read.profile.value(1, reading), profile.value(1, reading), 0.01);
        // Gain -5 and offset 10 give 5 for reading 1 and 10 for reading 0.
        EXPECT_NEAR(read.profile.value(3, 1), 5, 1e-9);
        EXPECT_NEAR(read.profile.value(3, 0), 10, 1e-9);
        // An uncalibrated channel gets no value column and reads back as the default profile.
        EXPECT_FALSE(read.profile.isCalibrated(0));
        EXPECT_EQ(read.profile.channel(0), ChannelProfile());
    }
    // A file without value columns gives an empty profile.
    EXPECT_TRUE(parseReadingsCsv(kTodayHeader + "0;0,050;1;2;3;1;5;6;7;0\n").profile.isEmpty());
}

struct BadValueCase {
    const char* name;
    std::string lines;  // after the header with "canal2 Luz (lx)"
    const char* said;
};

class BadValueColumns : public testing::TestWithParam<BadValueCase> {};

TEST_P(BadValueColumns, NameTheirLine) {
    // One value column for channel 2 makes each line eleven columns long.
    const std::string header =
        kTodayHeader.substr(0, kTodayHeader.size() - 1) + ";canal2 Luz (lx)\n";
    try {
        (void)parseReadingsCsv(header + GetParam().lines);
        // Reaching here means the parser took a line it must refuse.
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().said), std::string::npos) << e.what();
    }
}

// A value written with a point is not a number in the Portuguese dialect. Reading 3 with values 6
// and 7 disagrees. Readings 0 and 5 with values 0 and 50 set a gain of 10, so reading 10 would
// need 100, not 20.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValueColumns,
    testing::Values(
        BadValueCase{"theValueMissing", "0;0,050;1;2;3;1;5;6;7;0\n",
                     "linha 2: 10 colunas em vez de 11"},
        BadValueCase{"aWord", "0;0,050;1;2;3;1;5;6;7;0;muito\n",
                     "linha 2: o valor \"muito\" do canal 2 não é um número"},
        BadValueCase{"theOtherDialectsPoint", "0;0,050;1;2;3;1;5;6;7;0;1.5\n", "linha 2: o valor"},
        BadValueCase{"aValueWithoutItsReading", "0;0,050;1;2;;1;5;6;7;0;6\n",
                     "linha 2: um valor do canal 2 sem a sua leitura"},
        BadValueCase{"aReadingWithoutItsValue", "0;0,050;1;2;3;1;5;6;7;0;\n",
                     "linha 2: o valor \"\""},
        BadValueCase{"twoValuesForOneReading",
                     "0;0,050;1;2;3;1;5;6;7;0;6\n1;0,100;1;2;3;1;5;6;7;0;7\n",
                     "linha 3: o valor do canal 2 para a leitura 3 difere do da linha 2"},
        BadValueCase{"offTheLine",
                     "0;0,050;1;2;0;1;5;6;7;0;0\n1;0,100;1;2;5;1;5;6;7;0;50\n"
                     "2;0,150;1;2;10;1;5;6;7;0;20\n",
                     "linha 3: o valor do canal 2 não está na reta dos outros"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
