/*
 * Keeps the chart's lanes and their captions: the constructor makes one hidden caption per channel
 * in a smaller font, and layOut shares the value axis among the shown channels and moves each
 * caption to its lane's top. scale and shift read the lanes that layOut last stored, so layOut
 * must run again whenever the axis range, the shown channels or the plot's height change.
 */
#include "ChartLanes.h"

#include <QFontMetricsF>
#include <algorithm>

ChartLanes::ChartLanes(QCustomPlot* plot) : plot_(plot) {
    QFont font = plot->font();
    // A font sized in pixels reports no point size, so its pixel size is scaled instead, to no
    // less than 8.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.8);
    else
        font.setPixelSize(std::max(8, font.pixelSize() * 4 / 5));
    for (int i = 0; i < kSensorChannels; ++i) {
        auto* label = new QCPItemText(plot);
        label->setClipToAxisRect(true);
        // x as a fraction of the axis rect keeps the caption at the left edge however the key axis
        // scrolls; y is a value, the lane's top.
        label->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
        label->position->setTypeY(QCPItemPosition::ptPlotCoords);
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(font);
        label->setPadding(QMargins(2, 0, 2, 0));
        label->setVisible(false);
        labels_[i] = label;
    }
}

void ChartLanes::setCaption(int channel, const QString& caption) {
    labels_[channel]->setText(caption);
}

void ChartLanes::setTextColour(const QColor& colour) {
    for (QCPItemText* label : labels_) label->setColor(colour);
}

void ChartLanes::setCaptionBackground(const QColor& background) {
    QColor box = background;
    box.setAlpha(kCaptionAlpha);
    for (QCPItemText* label : labels_) {
        label->setBrush(box);
        label->setPen(Qt::NoPen);
    }
}

double ChartLanes::scale(int channel) const {
    if (!on_) return 1;
    // A hidden channel's empty lane gives 0.
    return lanes_[channel].size() / (top_ - bottom_);
}

void ChartLanes::layOut(bool on, const std::array<bool, kSensorChannels>& shown, double bottom,
                        double top) {
    on_ = on;
    bottom_ = bottom;
    top_ = top;
    double shares = 0;
    int count = 0, digital = 0;
    for (int i = 0; i < kSensorChannels; ++i) {
        if (!shown[i]) continue;
        shares += isDigitalChannel(i) ? 1 : kAnalogueShare;
        ++count;
        digital += isDigitalChannel(i);
    }
    // With the axis 0 .. 1000, one digital and one analogue channel: room = 984, thin = 246, thick
    // = 738.
    const double room = (top - bottom) - kGap * std::max(0, count - 1);
    double thin = shares > 0 ? room / shares : 0, thick = thin * kAnalogueShare;
    // A caption's height in the value axis' units, on the plot as tall as it is now.
    const int pixels = plot_->axisRect()->height();
    const double caption =
        pixels > 0 ? QFontMetricsF(labels_[0]->font()).height() * (top - bottom) / pixels : 0;
    // Same case on a plot 40 pixels tall with a 12-pixel caption: caption = 300 > 246, rest = 684,
    // so thin = 300 and thick = 684.
    if (thin < caption && digital < count) {
        const double rest = (room - caption * digital) / (count - digital);
        if (rest >= caption) {
            thin = caption;
            thick = rest;
        }
    }
    double upper = top;  // channel 0 at the top
    for (int i = 0; i < kSensorChannels; ++i) {
        QCPItemText* label = labels_[i];
        if (!on) {
            lanes_[i] = QCPRange(bottom, top);
            label->setVisible(false);
            continue;
        }
        if (!shown[i]) {
            // An empty lane at the current top, taking no gap, so the next shown channel starts
            // right there.
            lanes_[i] = QCPRange(upper, upper);
            label->setVisible(false);
            continue;
        }
        const double height = isDigitalChannel(i) ? thin : thick;
        lanes_[i] = QCPRange(upper - height, upper);
        label->position->setCoords(0.005, upper);
        label->setVisible(true);
        upper -= height + kGap;
    }
}
