// Text colours that stay readable under the desktop's palette. Under a light
// palette a control keeps the colours it is given; under a dark one (its window
// darker than its text) a text colour is lightened towards white until it has
// kLeastTextContrast (WCAG's ratio of relative luminances) against its
// background, and against that background shaded a third lighter as a style
// shades a button's face, and a fixed background on which the palette's text would not read
// gives way to the palette's own. The colours are worked out again whenever the
// palette changes, while the panel runs.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <vector>

class QWidget;

inline constexpr double kLeastTextContrast = 4.5;

double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);
bool isDarkPalette(const QPalette& palette);
// given on a light palette; on a dark one, given lightened towards white as far
// as it takes to read on background (white at the most).
QColor readableOn(const QColor& given, const QColor& background, bool dark);

class ReadableColors : public QObject {
    Q_OBJECT
  public:
    // Colours role (a text role) of the widget in given, kept readable on its background.
    static void setText(QWidget* widget, QPalette::ColorRole role, const QColor& given);
    // Fills role (a background role) with given where the palette's textRole reads on it.
    static void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& given,
                              QPalette::ColorRole textRole);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Kept {
        QPalette::ColorRole role;
        QColor given;
        bool background;
        QPalette::ColorRole textRole;
    };
    explicit ReadableColors(QWidget* widget);
    static ReadableColors* of(QWidget* widget);
    void keep(const Kept& kept);
    // Sets the colours kept for the palette the widget has from its parent.
    void apply();

    QWidget* widget_;
    std::vector<Kept> kept_;
    bool applying_ = false;
};
