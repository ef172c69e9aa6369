// The user's markers on the chart: a solid vertical line at each marker's
// sample, labelled at the top of the plot with its number and the start of its
// note ("1", "2 vela acesa"). The markers come from the history's list, looked
// up from the shown range's left edge; lines lie kSpacing pixel columns apart
// at the least and a label is drawn only where it does not cover the one before,
// so a frame's cost follows the plot's width, not the number of markers.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

#include "PlotOverlay.h"

struct Marker;

class MarkerLines : public PlotOverlay {
    Q_OBJECT
  public:
    explicit MarkerLines(SensorChart* chart);

    static constexpr int kSpacing = 3;     // pixel columns from one line to the next, at the least
    static constexpr int kLabelNote = 16;  // characters of a note that its label shows
    static constexpr int kLabelGap = 2;    // pixels between a line and its label

    // The lines' colour, the labels' text colour and the background behind a label's text.
    void setColors(const QColor& line, const QColor& label, const QColor& background);
    QColor color() const { return pen().color(); }
    QColor labelColor() const { return label_; }
    // "2 vela acesa": the number, then the note's first kLabelNote characters.
    static QString labelText(const Marker& marker);

    struct Label {
        QRect box;  // where its text is, in the chart's pixels
        QString text;
    };
    // What the last frame drew: the lines' pixel columns, left to right, and the labels.
    const std::vector<int>& markedColumns() const { return columns_; }
    const std::vector<Label>& labels() const { return labels_; }

  protected:
    // Out of memory for the lines, the frame goes without its markers.
    void drawOrThrow(QCPPainter* painter) override;

  private:
    void findLines();

    QColor label_, background_;
    // Kept between frames to spare the allocations.
    std::vector<int> columns_;
    std::vector<Label> labels_;
};
