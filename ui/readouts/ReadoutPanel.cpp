/*
 * Puts one ChannelReadout for each channel in a horizontal row and keeps them in step with the
 * chart. A profile change renames each readout, sets its unit and reserves its digits' width. A
 * colour change recolours the bars. refresh, called once per poll, shows each shown channel's
 * newest sample and hides the readouts of the other channels.
 */
#include "ReadoutPanel.h"

#include <QHBoxLayout>
#include <QLayout>

#include "ChannelReadout.h"
#include "Guarded.h"
#include "ReadoutText.h"
#include "SensorChart.h"

ReadoutPanel::ReadoutPanel(SensorChart* chart, const QString& namePattern, QWidget* parent)
    : QWidget(parent), chart_(chart) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    for (int channel = 0; channel < kSensorChannels; ++channel) {
        auto* readout = new ChannelReadout(this);
        // The pattern's %1 takes the channel number: with "R%1", channel 3 is named "R3".
        readout->setObjectName(namePattern.arg(channel));
        readout->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        layout->addWidget(readout, 1);
        readouts_[channel] = readout;
    }
    connect(chart, &SensorChart::profileChanged, this, dropping([this] { applyProfile(); }));
    connect(chart, &SensorChart::seriesColorsChanged, this, dropping([this] { applyColours(); }));
    applyProfile();
}

void ReadoutPanel::refresh() {
    const SensorProfile& profile = chart_->profile();
    for (int channel = 0; channel < kSensorChannels; ++channel) {
        ChannelReadout* readout = readouts_[channel];
        const bool shown = chart_->isShown(channel);
        // Visibility changes only when it differs, so an unchanged channel costs nothing.
        if (readout->isHidden() == shown) readout->setVisible(shown);
        const SampleHistory& samples = chart_->history(channel);
        // A hidden channel, or one with no samples yet, keeps its last text; before its first
        // sample, that text is the readout's dash.
        if (!shown || samples.size() == 0) continue;
        readout->showValue(readoutValue(profile, channel, samples.at(samples.size() - 1)));
    }
}

void ReadoutPanel::applyProfile() {
    const SensorProfile& profile = chart_->profile();
    for (int channel = 0; channel < kSensorChannels; ++channel) {
        ChannelReadout* readout = readouts_[channel];
        readout->setName(readoutName(profile, channel));
        readout->setUnit(readoutUnit(profile, channel));
        readout->reserveFor(readoutExtremes(profile, channel));
    }
    // Colours, then values: a new profile can change what each channel's value text says.
    applyColours();
    refresh();
}

void ReadoutPanel::setValuePixels(int pixels) {
    // Each readout's new size reaches the row's layout now, not at the next
    // round of events: the sizes asked right after are the new ones.
    for (ChannelReadout* readout : readouts_) {
        readout->setValuePixels(pixels);
        readout->updateGeometry();
    }
    layout()->invalidate();
    updateGeometry();
}

int ReadoutPanel::valuePixels() const {
    // Every readout gets the same size in setValuePixels, so channel 0 stands for them all.
    return readouts_[0]->valuePixels();
}

void ReadoutPanel::applyColours() {
    for (int channel = 0; channel < kSensorChannels; ++channel)
        readouts_[channel]->setColour(chart_->shownColor(channel));
}
