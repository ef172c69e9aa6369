// What a live readout says of a channel, from the chart's profile: its name, the
// value of a reading and the unit it is read in. An empty profile leaves the
// channel's caption and the reading itself, with no unit.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class SensorProfile;

// The profile's name for the channel, or its caption ("00 - Anlógico").
QString readoutName(const SensorProfile& profile, int channel);
// The profile's unit for the channel; empty when it has none.
QString readoutUnit(const SensorProfile& profile, int channel);
// The calibrated value with the profile's decimals where the profile calibrates
// the channel; otherwise the reading as the kit sent it, a whole count (0 or 1
// on a digital channel, never the height it is drawn at). In the window's
// language (a decimal comma in Portuguese), without group separators.
QString readoutValue(const SensorProfile& profile, int channel, std::int32_t reading);
// The values the channel shows at the ends of the kit's range, the texts that
// tell how wide its digits may grow.
QStringList readoutExtremes(const SensorProfile& profile, int channel);
