/*
 * Keeps markers sorted by sample, numbers new ones past the highest number seen, and cleans every
 * note on the way in; lookups by number scan from the newest back.
 */
#include "Markers.h"

#include <algorithm>

namespace {

// The byte starts a character of UTF-8: it is no continuation byte (10xxxxxx).
bool startsCharacter(char byte) {
    // For example 0xC3 starts a character and 0xA9 continues it.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string Markers::cleanNote(std::string_view note) {
    std::string kept;
    std::size_t characters = 0;
    for (const char byte : note) {
        // Only start bytes are counted, so the loop stops at the lead byte of character 61 and
        // never keeps part of a sequence.
        if (startsCharacter(byte) && ++characters > kLongestNote) break;
        const auto code = static_cast<unsigned char>(byte);
        // Control bytes all lie below 0x80, so replacing them never splits a multibyte character.
        kept += code < 0x20 || code == 0x7F ? ' ' : byte;
    }
    return kept;
}

const Marker& Markers::add(std::size_t sample, std::string_view note) {
    insert({sample, highest_ + 1, cleanNote(note)});
    // insert has just raised highest_ to the new number, so this finds the marker added.
    return *find(highest_);
}

void Markers::insert(Marker marker) {
    marker.note = cleanNote(marker.note);
    // Numbers read back from a file raise highest_, so a later add numbers past them.
    highest_ = std::max(highest_, marker.number);
    // upper_bound places the marker after any already at the same sample.
    const auto at =
        std::upper_bound(markers_.begin(), markers_.end(), marker.sample,
                         [](std::size_t sample, const Marker& m) { return sample < m.sample; });
    markers_.insert(at, std::move(marker));
}

bool Markers::setNote(int number, std::string_view note) {
    Marker* found = numbered(number);
    if (!found) return false;
    found->note = cleanNote(note);
    return true;
}

const Marker* Markers::find(int number) const {
    return const_cast<Markers*>(this)->numbered(number);
}

Marker* Markers::numbered(int number) {
    // The newest are the ones looked for: they are searched first.
    const auto at = std::find_if(markers_.rbegin(), markers_.rend(),
                                 [number](const Marker& m) { return m.number == number; });
    return at == markers_.rend() ? nullptr : &*at;
}

std::size_t Markers::firstFrom(double from) const {
    // Compared as doubles: from = 3.5 gives the first marker at sample 4 or later.
    const auto at = std::lower_bound(
        markers_.begin(), markers_.end(), from,
        [](const Marker& m, double value) { return static_cast<double>(m.sample) < value; });
    return static_cast<std::size_t>(at - markers_.begin());
}
