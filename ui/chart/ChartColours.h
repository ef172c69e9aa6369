// The chart's colours for a palette: its background, axes, tick labels and grid
// from the palette, and the series' colours on that background. Under a light
// palette the series keep the colours given; under a dark one each keeps at least
// 3:1 contrast against the background (WCAG's ratio of relative luminances),
// lightened towards white where it has less, black becoming all but white. A
// text drawn in a series' colour keeps 4.5:1 under a dark one.
#pragma once

#include <QColor>
#include <QPalette>

struct ChartColours {
    QColor background, text, grid, subGrid;
    bool dark = false;

    explicit ChartColours(const QPalette& palette);
    // The colour a series of that given colour is drawn in.
    QColor series(const QColor& given) const;
    // The colour a text in that given colour is drawn in on the background: as a
    // series, but under a dark palette lightened to a text's least contrast.
    QColor seriesText(const QColor& given) const;

    static constexpr double kLeastContrast = 3.0;
    static constexpr double kLeastTextContrast = 4.5;
    static double contrast(const QColor& a, const QColor& b);

  private:
    QColor lightened(const QColor& given, double least) const;
};
