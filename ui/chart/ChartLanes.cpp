#include "ChartLanes.h"

#include <algorithm>

ChartLanes::ChartLanes(QCustomPlot* plot) {
    QFont font = plot->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.8);
    else
        font.setPixelSize(std::max(8, font.pixelSize() * 4 / 5));
    for (int i = 0; i < kSensorChannels; ++i) {
        auto* label = new QCPItemText(plot);
        label->setClipToAxisRect(true);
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
    return lanes_[channel].size() / (top_ - bottom_);
}

void ChartLanes::layOut(bool on, const std::array<bool, kSensorChannels>& shown, double bottom,
                        double top) {
    on_ = on;
    bottom_ = bottom;
    top_ = top;
    double shares = 0;
    int count = 0;
    for (int i = 0; i < kSensorChannels; ++i) {
        if (!shown[i]) continue;
        shares += isDigitalChannel(i) ? 1 : kAnalogueShare;
        ++count;
    }
    const double room = (top - bottom) - kGap * std::max(0, count - 1);
    double upper = top;  // channel 0 at the top
    for (int i = 0; i < kSensorChannels; ++i) {
        QCPItemText* label = labels_[i];
        if (!on) {
            lanes_[i] = QCPRange(bottom, top);
            label->setVisible(false);
            continue;
        }
        if (!shown[i]) {
            lanes_[i] = QCPRange(upper, upper);
            label->setVisible(false);
            continue;
        }
        const double height = room * (isDigitalChannel(i) ? 1 : kAnalogueShare) / shares;
        lanes_[i] = QCPRange(upper - height, upper);
        label->position->setCoords(0.005, upper);
        label->setVisible(true);
        upper -= height + kGap;
    }
}
