// The markers a user put on the readings ("Marcar"): each at one sample, with
// its number (1, 2, 3 … in the order they were made) and an optional short
// note. They are kept in sample order, so that the chart finds those of its
// shown range by a search from its left edge, however many there are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Marker {
    std::size_t sample = 0;  // the history's index of the sample it stands at
    int number = 0;
    std::string note;  // UTF-8, one line, at most Markers::kLongestNote characters

    bool operator==(const Marker&) const = default;
};

class Markers {
  public:
    // A note is a few words: longer ones are cut to this many characters.
    static constexpr std::size_t kLongestNote = 60;

    // A new marker at sample, numbered one past the highest number so far.
    const Marker& add(std::size_t sample, std::string_view note = {});
    // A marker with the number it already has (one read back from a file);
    // it goes after those at the same sample or before it.
    void insert(Marker marker);
    // The note of the marker with that number; false when there is none.
    bool setNote(int number, std::string_view note);
    // The marker with that number, or none.
    const Marker* find(int number) const;

    const std::vector<Marker>& all() const { return markers_; }
    std::size_t size() const { return markers_.size(); }
    bool empty() const { return markers_.empty(); }
    // The index in all() of the first marker at a sample of at least from.
    std::size_t firstFrom(double from) const;

    // A note as it is kept: every control character (a line end, a tab) a
    // space, cut to kLongestNote characters, never within one.
    static std::string cleanNote(std::string_view note);

  private:
    Marker* numbered(int number);

    std::vector<Marker> markers_;
    int highest_ = 0;
};
