// A chart of channel 0 alone, hidden so that only what is drawn over the plot
// (the gaps' marks, the markers' lines) shows, and how the tests read it back.
#pragma once

#include <QImage>
#include <cmath>
#include <vector>

#include "ChartPicture.h"

struct OverlayChart {
    SensorChart chart;

    OverlayChart() {
        chart.setShown(0, false);
        chart.resize(kPlotSize);
        chart.show();
    }
    QImage drawn() {
        chart.replot(QCustomPlot::rpImmediateRefresh);
        return chart.grab().toImage();
    }
    int columnOf(double x) const {
        return static_cast<int>(std::lround(chart.xAxis->coordToPixel(x)));
    }
};

// The plot's pixel columns of which more than a quarter holds the colour ink.
inline std::vector<int> inkedColumns(const SensorChart& chart, const QImage& image, QRgb ink) {
    const QRect plot = chart.axisRect()->rect().adjusted(1, 1, -1, -1);
    std::vector<int> columns;
    for (int x = plot.left(); x <= plot.right(); ++x) {
        int inked = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) inked += image.pixel(x, y) == ink;
        if (inked > plot.height() / 4) columns.push_back(x);
    }
    return columns;
}
