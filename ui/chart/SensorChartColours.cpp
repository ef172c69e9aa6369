// The chart's colours: the series' own or the profile's, and the axes, grid,
// marks and captions worked out from the palette, again whenever it changes.
#include <QEvent>
#include <utility>

#include "ChartColours.h"
#include "ChartLanes.h"
#include "GapMarks.h"
#include "Guarded.h"
#include "MarkerLines.h"
#include "SensorChart.h"

namespace {

// One colour per channel, indexed by series number; seriesColor reads it with no range check, so
// its argument must lie in 0 to kSensorChannels - 1.
const QColor kSeriesColors[kSensorChannels] = {
    QColor(255, 0, 0), QColor(0, 128, 0),     QColor(255, 255, 0), QColor(0, 0, 255),
    QColor(0, 0, 0),   QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
};
// Orange, which no channel has, dark enough for a label on white.
const QColor kMarkerColor(190, 90, 0);

}  // namespace

QColor SensorChart::seriesColor(int series) {
    return kSeriesColors[series];
}

// The profile's colour for the channel, when it has one, is taken as an RGB value; otherwise the
// fixed one from the table is used.
QColor SensorChart::givenColor(int series) const {
    const auto& colour = profile_.channel(series).colour;
    return colour ? QColor::fromRgb(static_cast<QRgb>(*colour)) : seriesColor(series);
}

void SensorChart::changeEvent(QEvent* event) {
    QCustomPlot::changeEvent(event);
    // Only a palette change recolours the chart, and the base class sees every event first.
    if (event->type() == QEvent::PaletteChange) dropFailures([this] { applyPalette(); });
}

void SensorChart::applyPalette() {
    const ChartColours colours(palette());
    setBackground(colours.background);
    for (QCPAxis* axis : {xAxis, yAxis, xAxis2, yAxis2}) {
        // Getter and setter pairs as member pointers let one loop recolour the base, tick and
        // sub-tick pens, while each pen keeps its width and style.
        for (auto [get, set] : {std::pair{&QCPAxis::basePen, &QCPAxis::setBasePen},
                                std::pair{&QCPAxis::tickPen, &QCPAxis::setTickPen},
                                std::pair{&QCPAxis::subTickPen, &QCPAxis::setSubTickPen}}) {
            QPen pen = (axis->*get)();
            pen.setColor(colours.text);
            (axis->*set)(pen);
        }
        axis->setTickLabelColor(colours.text);
        axis->setLabelColor(colours.text);
        QPen grid = axis->grid()->pen();
        grid.setColor(colours.grid);
        axis->grid()->setPen(grid);
        QPen zero = axis->grid()->zeroLinePen();
        zero.setColor(colours.grid);
        axis->grid()->setZeroLinePen(zero);
        QPen subGrid = axis->grid()->subGridPen();
        subGrid.setColor(colours.subGrid);
        axis->grid()->setSubGridPen(subGrid);
    }
    for (int i = 0; i < kSensorChannels; ++i) {
        QPen pen = series_[i].spans->pen();
        // The bins take the series' colour as ChartColours adapts it to the palette, and the means
        // line takes the same colour at kMeanWidth, so the two always match.
        pen.setColor(colours.series(givenColor(i)));
        series_[i].spans->setPen(pen);
        pen.setWidth(kMeanWidth);
        series_[i].means->setPen(pen);
    }
    gapMarks_->setColor(colours.text);
    markerLines_->setColors(colours.series(kMarkerColor), colours.seriesText(kMarkerColor),
                            colours.background);
    lanes_->setTextColour(colours.text);
    lanes_->setCaptionBackground(colours.background);
    // Emitted after every pen is set, so a slot that reads seriesPen gets the new colour.
    emit seriesColorsChanged();
    replot(rpQueuedReplot);
}
