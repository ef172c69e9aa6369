// The chart's lanes: each shown channel in a band of the plot of its own, one
// under the other from channel 0 at the top, as a logic analyser shows its
// lines. An analogue channel's lane is kAnalogueShare times as tall as a digital
// one's, whose two levels need little room; kGap of the value axis lies between
// two lanes. Each lane carries its channel's caption at its top left; where the
// plot is too short for a thin lane to hold its caption, the thin lanes are made
// as tall as their captions and the others share the rest, so that no caption
// covers the next one or falls off the plot. Off, every channel is drawn over the
// whole axis, as the values themselves.
#pragma once

#include <qcustomplot.h>

#include <array>

#include "SensorChannels.h"

class ChartLanes {
  public:
    static constexpr double kAnalogueShare = 3;
    static constexpr double kGap = 16;         // in the value axis' units
    static constexpr int kCaptionAlpha = 210;  // of the box under each caption

    explicit ChartLanes(QCustomPlot* plot);

    // Lays out a lane for each shown channel, between the value axis' bottom and
    // top, for the plot's height in pixels now; off: none.
    void layOut(bool on, const std::array<bool, kSensorChannels>& shown, double bottom, double top);
    void setCaption(int channel, const QString& caption);
    void setTextColour(const QColor& colour);
    // Each caption stands on a box of the plot's background, all but opaque, so
    // that it reads over a lane's noise of the text's own colour.
    void setCaptionBackground(const QColor& background);

    bool isOn() const { return on_; }
    // The part of the value axis a channel's values 0 .. 1023 are drawn in, its
    // lane: the whole axis when the lanes are off, none (empty) for a hidden channel.
    QCPRange lane(int channel) const { return lanes_[channel]; }
    // The value v of a channel is drawn at v * scale + shift on the value axis.
    double scale(int channel) const;
    double shift(int channel) const { return on_ ? lanes_[channel].lower : 0; }
    const QCPItemText* label(int channel) const { return labels_[channel]; }

  private:
    QCustomPlot* plot_;
    bool on_ = false;
    double bottom_ = 0, top_ = 1;
    std::array<QCPRange, kSensorChannels> lanes_{};
    std::array<QCPItemText*, kSensorChannels> labels_{};
};
