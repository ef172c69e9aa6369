// The sensor chart's cursor: while the mouse is over the plot, a thin vertical
// line at the nearest sample and a tooltip with that sample's number, its time
// and the readings of the shown channels. Only the overlay layer is drawn again
// as the mouse moves, and the readings are looked up by index, so a move costs
// the same however long the history is. While a menu or a dialog is open the
// cursor is hidden; the next move over the chart brings it back. The tooltip
// stays inside the plot: below and right of the mouse where it fits, left of
// it near the plot's right edge and above it near the bottom.
//
// The keyboard moves it too (ChartKeys): a step from the sample it shows, with
// the tooltip beside the line halfway up the plot, as the mouse would put it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

#include "SensorReadout.h"

class CursorTip;
class QCPItemStraightLine;
class SensorChart;
class SensorProfile;

class ChartCursor : public QObject {
    Q_OBJECT
  public:
    explicit ChartCursor(SensorChart* chart);

    // What the cursor shows now, its sample numbered as the chart's X; nothing
    // when it is hidden.
    const std::optional<SensorReadout>& readout() const { return readout_; }
    QString tooltipText() const;
    // Where the tooltip goes for the readout now, in the chart's coordinates;
    // empty when there is none.
    QRect tooltipRect() const;
    // The tooltip's window, shown while the cursor is.
    const CursorTip& tip() const { return *tip_; }

    // Moves the cursor step samples from the one it shows, or shows it at the
    // sample in the middle of the view; it stays within the samples drawn. A
    // paused view pans to keep the sample in sight; a live one keeps it inside.
    void stepSample(int step);
    // Hides a cursor the keyboard placed; one that follows the mouse stays.
    void hideKeyCursor();
    // The sample the keyboard placed the cursor at, if it did.
    std::optional<double> keySample() const { return keySample_; }
    // A channel's value for a reading as the tooltip shows it: calibrated where
    // the profile says so, with its decimals after the panel's decimal point, as
    // the exported file writes it.
    static QString valueText(const SensorProfile& profile, int channel, std::int32_t reading);

    // The tooltip's time: minutes and seconds with tenths.
    static QString timeText(std::uint64_t ms);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Follows the mouse at pos in the chart, or hides when pos is off the plot.
    void follow(std::optional<QPoint> pos);
    // Shows the readout at X = x (the chart's), the tooltip beside anchor.
    void place(std::optional<QPoint> anchor, double x);
    // The line's point halfway up the plot, for the sample the keys chose.
    QPoint keyAnchor(double x) const;
    // Draws the line and shows the tooltip where follow put them.
    void show();
    // Shows the tooltip beside the mouse, or hides it when there is no readout.
    void showTooltip();
    QRect tooltipRect(const QString& text) const;

    SensorChart* chart_;
    QCPItemStraightLine* line_;
    CursorTip* tip_;
    std::optional<QPoint> mouse_;  // where the tooltip goes beside: the mouse, or the key's line
    std::optional<double> keySample_;
    std::optional<SensorReadout> readout_;
};
