// The chart at the size the chart's tests draw it, shown and drawn at once, as
// the screen gets it.
#pragma once

#include <QImage>
#include <QSize>

#include "SensorChart.h"

inline constexpr QSize kPlotSize(616, 332);

inline QImage rendered(SensorChart& chart) {
    chart.resize(kPlotSize);
    chart.show();
    chart.replot(QCustomPlot::rpImmediateRefresh);
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
