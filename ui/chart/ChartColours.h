// The chart's colours for a palette: its background, axes, tick labels and grid
// from the palette, and the series' colours on that background. Under a light
// palette the series keep the colours given; under a dark one each keeps at least
// 3:1 contrast against the background (WCAG's ratio of relative luminances),
// lightened towards white where it has less, black becoming all but white.
#pragma once

#include <QColor>
#include <QPalette>

struct ChartColours {
    QColor background, text, grid, subGrid;
    bool dark = false;

    explicit ChartColours(const QPalette& palette);
    // The colour a series of that given colour is drawn in.
    QColor series(const QColor& given) const;

    static constexpr double kLeastContrast = 3.0;
    static double contrast(const QColor& a, const QColor& b);
};
