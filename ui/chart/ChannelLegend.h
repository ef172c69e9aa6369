// The chart's colour key, as the sensor page and the viewer of a recording show
// it: for each channel a square in the colour its series is drawn in (following
// the palette) and a check box with the channel's caption, a line each from the
// top of the legend panel. The captions are kept here only.
#pragma once

#include <QString>
#include <array>

#include "SensorChannels.h"

class QCheckBox;
class QFrame;
class QWidget;
class SensorChart;
class SensorProfile;

// The legend panel's width, beside the chart.
inline constexpr int kLegendPanelWidth = 116;

// "00 - Anlógico" … "07 - Digital", in the window's language.
QString channelCaption(int channel);
// The caption the profile gives: its name for the channel, or the caption
// above, with its unit in parentheses where it has one.
QString channelCaption(int channel, const SensorProfile& profile);

struct ChannelLegend {
    std::array<QFrame*, kSensorChannels> squares{};
    std::array<QCheckBox*, kSensorChannels> boxes{};
};

// Builds the key into panel, the squares and the boxes named by the patterns
// with the channel's number for %1 ("PanelSensor%1"); an empty pattern leaves
// them unnamed. The boxes start checked and are not connected; their captions
// follow the chart's profile.
ChannelLegend buildChannelLegend(QWidget* panel, SensorChart* chart, const QString& squareName,
                                 const QString& boxName);
