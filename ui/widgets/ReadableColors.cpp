/*
 * Computes WCAG contrast from sRGB colours and keeps each widget's chosen colours readable.
 * ReadableColors is a child object of the widget, found or made by of(), and holds one Kept entry
 * per palette role. apply() rewrites the widget's palette from those entries. An event filter runs
 * apply again when the widget's palette, the application palette or its parent changes, and
 * applying_ keeps the widget's own setPalette from starting another pass.
 */
#include "ReadableColors.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

double relativeLuminance(const QColor& colour) {
    const auto linear = [](double c) {
        // Undoes the sRGB transfer curve per channel, so the luminance weights apply to linear
        // light.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // Example: black on white gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio; two equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkPalette(const QPalette& palette) {
    return relativeLuminance(palette.color(QPalette::Window)) <
           relativeLuminance(palette.color(QPalette::WindowText));
}

QColor readableOn(const QColor& given, const QColor& background, bool dark) {
    if (!dark) return given;
    const QColor start = given.toRgb();
    QColor colour = start;
    // The same hue, a twentieth of the way to white at a time.
    for (int step = 1; step <= 20 && contrastRatio(colour, background) < kLeastTextContrast;
         ++step) {
        // A rounded mix: at step 10 a channel of 0 becomes (255 * 10 + 10) / 20 = 128, halfway; at
        // step 20 every channel is 255.
        const auto mix = [step](int c) { return c + ((255 - c) * step + 10) / 20; };
        colour = QColor(mix(start.red()), mix(start.green()), mix(start.blue()));
    }
    return colour;
}

ReadableColors::ReadableColors(QWidget* widget) : QObject(widget), widget_(widget) {
    widget->installEventFilter(this);
}

ReadableColors* ReadableColors::of(QWidget* widget) {
    // Only a direct child is reused, so each widget has at most one keeper of its colours.
    auto* kept = widget->findChild<ReadableColors*>(QString(), Qt::FindDirectChildrenOnly);
    return kept ? kept : new ReadableColors(widget);
}

void ReadableColors::setText(QWidget* widget, QPalette::ColorRole role, const QColor& given) {
    of(widget)->keep({role, given, false, role});
}

void ReadableColors::setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& given,
                                   QPalette::ColorRole textRole) {
    of(widget)->keep({role, given, true, textRole});
}

void ReadableColors::keep(const Kept& kept) {
    const auto same = [&kept](const Kept& k) { return k.role == kept.role; };
    // A role that is set again replaces its earlier entry.
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), same), kept_.end());
    kept_.push_back(kept);
    apply();
}

bool ReadableColors::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ParentChange:
            if (!applying_) apply();
            break;
        default:
            break;
    }
    // The event is never consumed.
    return false;
}

void ReadableColors::apply() {
    // The palette the widget would have without colours of its own.
    const QWidget* parent = widget_->parentWidget();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(widget_);
    const bool dark = isDarkPalette(inherited);
    QPalette palette = widget_->palette();
    for (const Kept& k : kept_) {
        if (k.background) {
            const bool reads =
                contrastRatio(inherited.color(k.textRole), k.given) >= kLeastTextContrast;
            // Under a dark palette, a fixed background that the palette's text cannot read on
            // falls back to the inherited colour for that role.
            palette.setColor(k.role, !dark || reads ? k.given : inherited.color(k.role));
        } else {
            // Styles shade a control's face up to about a third lighter than
            // its palette colour (a raised button): light text must read there too.
            const QColor background = inherited.color(widget_->backgroundRole()).lighter(130);
            palette.setColor(k.role, readableOn(k.given, background, dark));
        }
    }
    applying_ = true;
    widget_->setPalette(palette);
    applying_ = false;
}
