#include "ChartColours.h"

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// a moved towards b by share / 255.
QColor mixed(const QColor& a, const QColor& b, int share) {
    const auto mix = [share](int x, int y) {
        return x + ((y - x) * share + (y > x ? 127 : -127)) / 255;
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace

ChartColours::ChartColours(const QPalette& palette)
    : background(palette.color(QPalette::Base)), text(palette.color(QPalette::Text)) {
    dark = luminance(background) < luminance(text);
    // On white with black text these are the plot's own grey grid lines.
    grid = mixed(background, text, 55);
    subGrid = mixed(background, text, 35);
}

double ChartColours::contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ChartColours::series(const QColor& given) const {
    return lightened(given, kLeastContrast);
}

QColor ChartColours::seriesText(const QColor& given) const {
    return lightened(given, kLeastTextContrast);
}

QColor ChartColours::lightened(const QColor& given, double least) const {
    if (!dark) return given;
    // Black would vanish, and lightened only as far as the contrast asks it would
    // be the grey of another series: all but white instead, as far from that
    // grey as the light palette's black is.
    QColor start = given.toRgb();
    if (start.red() == 0 && start.green() == 0 && start.blue() == 0) start = QColor(240, 240, 240);
    // The same hue, a twentieth of the way to white at a time.
    QColor colour = start;
    for (int step = 1; step <= 20 && contrast(colour, background) < least; ++step)
        colour = mixed(start, Qt::white, step * 255 / 20);
    return colour;
}
