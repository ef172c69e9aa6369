/*
 * Holds the channels' default captions and builds the colour key: a square and a check box on each
 * channel's row, kept in step with the chart. The squares are repainted when the series' colours
 * change, and the boxes' captions are redone when the profile changes. Both connections use the
 * panel as context.
 */
#include "ChannelLegend.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>

#include "Fonts.h"
#include "Guarded.h"
#include "PaletteColor.h"
#include "SensorChart.h"

namespace {

// Indexed by channel, so channelCaption needs 0 .. kSensorChannels - 1.
const char* const kCaptions[kSensorChannels] = {
    QT_TRANSLATE_NOOP("ChannelLegend", "00 - Anlógico"),
    QT_TRANSLATE_NOOP("ChannelLegend", "01 - Anlógico"),
    QT_TRANSLATE_NOOP("ChannelLegend", "02 - Anlógico"),
    QT_TRANSLATE_NOOP("ChannelLegend", "03 - Digital"),
    QT_TRANSLATE_NOOP("ChannelLegend", "04 - Anlógico"),
    QT_TRANSLATE_NOOP("ChannelLegend", "05 - Anlógico"),
    QT_TRANSLATE_NOOP("ChannelLegend", "06 - Anlógico"),
    QT_TRANSLATE_NOOP("ChannelLegend", "07 - Digital"),
};

}  // namespace

QString channelCaption(int channel) {
    return QCoreApplication::translate("ChannelLegend", kCaptions[channel]);
}

QString channelCaption(int channel, const SensorProfile& profile) {
    const ChannelProfile& own = profile.channel(channel);
    const QString name =
        own.name.empty() ? channelCaption(channel) : QString::fromStdString(own.name);
    // Example: name "Temperatura" with unit "°C" gives "Temperatura (°C)"; channel 3 with no name
    // and unit "V" gives "03 - Digital (V)".
    return own.unit.empty() ? name : QString("%1 (%2)").arg(name, QString::fromStdString(own.unit));
}

namespace {

void showCaption(QCheckBox* box, const SensorProfile& profile, int channel) {
    box->setText(channelCaption(channel, profile));
    // A long name shrinks its font; the tooltip gives it whole.
    const bool own = profile.channel(channel) != ChannelProfile();
    // Only a channel that the profile sets apart from the default gets a tooltip.
    box->setToolTip(own ? box->text() : QString());
    // The font is set back before each fit, so a caption refit after a profile change starts again
    // from 11 points.
    box->setFont(panelFont(11, false));
    fitTextToButton(box);
}

}  // namespace

ChannelLegend buildChannelLegend(QWidget* panel, SensorChart* chart, const QString& squareName,
                                 const QString& boxName) {
    ChannelLegend legend;
    for (int n = 0; n < kSensorChannels; ++n) {
        auto* square = new QFrame(panel);
        if (!squareName.isEmpty()) square->setObjectName(squareName.arg(n));
        // Rows are 16 pixels apart, so channel 7's square sits at y 121 and its box at 120.
        square->setGeometry(5, 9 + 16 * n, 15, 15);
        square->setFrameStyle(QFrame::Box | QFrame::Plain);
        square->setAutoFillBackground(true);
        setPaletteColor(square, QPalette::Window, chart->shownColor(n));
        legend.squares[n] = square;

        auto* box = new QCheckBox(panel);
        if (!boxName.isEmpty()) box->setObjectName(boxName.arg(n));
        box->setGeometry(24, 8 + 16 * n, 90, 17);
        showCaption(box, chart->profile(), n);
        box->setChecked(true);
        legend.boxes[n] = box;
    }
    // The squares show the colours the series are drawn in, under any palette.
    QObject::connect(chart, &SensorChart::seriesColorsChanged, panel,
                     dropping([chart, squares = legend.squares] {
                         // The arrays of pointers are copied into the lambdas, so the returned
                         // legend need not be kept for the updates to run.
                         for (int n = 0; n < kSensorChannels; ++n)
                             setPaletteColor(squares[n], QPalette::Window, chart->shownColor(n));
                     }));
    QObject::connect(chart, &SensorChart::profileChanged, panel,
                     dropping([chart, boxes = legend.boxes] {
                         for (int n = 0; n < kSensorChannels; ++n)
                             showCaption(boxes[n], chart->profile(), n);
                     }));
    return legend;
}
