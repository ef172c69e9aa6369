// The user's markers as the history keeps them: numbered in the order they are
// made, kept in sample order whatever order a file gives them in, found from
// a sample on, and each note one short line.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Markers.h"

namespace {

// The numbers come in the order all() keeps the markers, which is sample order.
std::vector<int> numbersOf(const Markers& markers) {
    std::vector<int> numbers;
    for (const Marker& m : markers.all()) numbers.push_back(m.number);
    return numbers;
}

// Two markers at one sample still get numbers of their own. For a number no marker has, setNote
// reports false and find gives null.
TEST(Markers, NumberedInTheOrderMadeAndFoundByNumber) {
    Markers markers;
    EXPECT_EQ(markers.add(10).number, 1);
    EXPECT_EQ(markers.add(10, "de novo").number, 2);  // two at one sample
    EXPECT_EQ(markers.add(250).number, 3);
    ASSERT_NE(markers.find(2), nullptr);
    EXPECT_EQ(markers.find(2)->note, "de novo");
    EXPECT_EQ(markers.find(4), nullptr);
    EXPECT_TRUE(markers.setNote(3, "fim"));
    EXPECT_FALSE(markers.setNote(9, "nenhuma"));
    EXPECT_EQ(markers.find(3)->note, "fim");
    EXPECT_EQ(numbersOf(markers), (std::vector<int>{1, 2, 3}));
}

TEST(Markers, ReadBackInAnyOrderTheyAreKeptBySampleAndNumberingGoesOn) {
    Markers markers;
    markers.insert({500, 7, "b"});
    markers.insert({100, 2, "a"});
    markers.insert({500, 3, "c"});  // after the one already at 500
    markers.insert({900, 1, ""});
    // The markers are kept by sample: 100, 500, 500, 900. The two at 500 stay in insertion order,
    // so 7 comes before 3.
    EXPECT_EQ(numbersOf(markers), (std::vector<int>{2, 7, 3, 1}));
    EXPECT_EQ(markers.add(950).number, 8);  // one past the highest, not past the last
}

TEST(Markers, FirstFromASampleOn) {
    Markers markers;
    for (std::size_t sample : {100, 200, 200, 300}) markers.add(sample);
    EXPECT_EQ(markers.firstFrom(0), 0u);
    EXPECT_EQ(markers.firstFrom(100), 0u);
    EXPECT_EQ(markers.firstFrom(100.5), 1u);
    EXPECT_EQ(markers.firstFrom(200), 1u);
    EXPECT_EQ(markers.firstFrom(201), 3u);
    EXPECT_EQ(markers.firstFrom(300.1), 4u);
    EXPECT_EQ(Markers().firstFrom(0), 0u);
}

struct Note {
    const char* name;
    std::string given;
    std::string kept;
};

class MarkerNotes : public testing::TestWithParam<Note> {};

// add, setNote and insert each trim the note the same way.
TEST_P(MarkerNotes, AreOneShortLine) {
    Markers markers;
    EXPECT_EQ(markers.add(0, GetParam().given).note, GetParam().kept);
    markers.setNote(1, GetParam().given);
    EXPECT_EQ(markers.find(1)->note, GetParam().kept);
    markers.insert({5, 2, GetParam().given});
    EXPECT_EQ(markers.find(2)->note, GetParam().kept);
}

const std::string k60(60, 'x');
// Sixty characters of two bytes each make 120 bytes, because the limit counts characters and not
// bytes.
const std::string kCedillas60 = [] {
    std::string s;
    for (int k = 0; k < 60; ++k) s += "\xC3\xA7";  // ç, two bytes
    return s;
}();

// Line ends, the tab and other control bytes each become a space. A long note keeps its first 60
// whole characters, so a four-byte 60th character stays and only the y after it goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerNotes,
    testing::Values(Note{"empty", "", ""}, Note{"plain", "vela acesa", "vela acesa"},
                    Note{"separators and quotes", "a;b,\"c\"", "a;b,\"c\""},
                    Note{"line ends and a tab", "um\ndois\r\ntr\x01s\t!", "um dois  tr s !"},
                    Note{"sixty characters", k60, k60}, Note{"sixty-one", k60 + "y", k60},
                    Note{"very long", std::string(100000, 'z'), std::string(60, 'z')},
                    Note{"sixty-one of two bytes", kCedillas60 + "\xC3\xA7", kCedillas60},
                    Note{"a character of four bytes at the end",
                         std::string(59, 'x') + "\xF0\x9F\x95\xAF" + "y",
                         std::string(59, 'x') + "\xF0\x9F\x95\xAF"}),
    [](const testing::TestParamInfo<Note>& info) {
        // Test names take only letters, digits and underscores, so any other character in a case's
        // name becomes '_'.
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
