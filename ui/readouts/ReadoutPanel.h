// The live readouts of the chart's channels in a row: one ChannelReadout for
// each channel the chart shows, in channel order, each with the newest sample
// of its channel as the chart's profile names, calibrates and units it.
#pragma once

#include <QWidget>
#include <array>
#include <cstddef>

#include "SensorChannels.h"

class ChannelReadout;
class SensorChart;

class ReadoutPanel : public QWidget {
    Q_OBJECT
  public:
    // The readouts are named by namePattern with the channel for %1.
    ReadoutPanel(SensorChart* chart, const QString& namePattern, QWidget* parent = nullptr);

    // Shows the newest sample of each shown channel and hides the readouts of the
    // others. Once per poll: an unchanged value, and a channel shown or hidden as
    // before, change nothing on the screen.
    void refresh();
    // Names, units and the digits' widths from the chart's profile, then refresh().
    void applyProfile();
    // The digits' height in pixels: ChannelReadout::kValuePixels on the page,
    // larger in the presentation view.
    void setValuePixels(int pixels);
    int valuePixels() const;

    ChannelReadout* readout(int channel) const { return readouts_.at(channel); }

  private:
    void applyColours();

    SensorChart* chart_;
    std::array<ChannelReadout*, kSensorChannels> readouts_{};
};
