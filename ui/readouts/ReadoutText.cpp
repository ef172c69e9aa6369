#include "ReadoutText.h"

#include <QLocale>
#include <algorithm>

#include "ChannelLegend.h"
#include "SensorChannels.h"
#include "SensorProfile.h"

namespace {

// The kit's range: a 10-bit analogue reading, 0 or 1 on a digital channel.
constexpr std::int32_t kLargestAnalogueReading = 1023;
constexpr int kMostDecimals = 9;  // what a double's digits still tell

QLocale readoutLocale() {
    QLocale locale;
    // "1.023" would read as a decimal in English and as a thousand in Portuguese.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

QString readoutName(const SensorProfile& profile, int channel) {
    const std::string& name = profile.channel(channel).name;
    return name.empty() ? channelCaption(channel) : QString::fromStdString(name);
}

QString readoutUnit(const SensorProfile& profile, int channel) {
    return QString::fromStdString(profile.channel(channel).unit);
}

QString readoutValue(const SensorProfile& profile, int channel, std::int32_t reading) {
    const QLocale locale = readoutLocale();
    if (!profile.isCalibrated(channel)) return locale.toString(reading);
    const int decimals = std::clamp(profile.channel(channel).decimals, 0, kMostDecimals);
    return locale.toString(profile.value(channel, reading), 'f', decimals);
}

QStringList readoutExtremes(const SensorProfile& profile, int channel) {
    const std::int32_t largest = isDigitalChannel(channel) ? 1 : kLargestAnalogueReading;
    return {readoutValue(profile, channel, 0), readoutValue(profile, channel, largest)};
}
