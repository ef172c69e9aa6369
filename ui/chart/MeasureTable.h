// The measuring cursors' table, under the chart: a line that tells the
// cursors' samples and times, the samples and time from A to B and its
// inverse, and which samples the statistics take; then a row for each shown
// channel with its value at A and at B, B - A, the slope per second, and the
// minimum, maximum, mean, standard deviation, peak to peak and count of its
// samples between the cursors, or over the view while fewer than two are set.
// Values are in the channel's profile (its name, unit, calibration and
// decimals) where it has one. Hidden until a cursor is set or the
// measurements are asked for, so the page looks as it did until then; while
// shown it follows each replot, which costs a few summaries a channel.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "Measurement.h"

class QLabel;
class QTableWidget;
class MeasureCursors;

class MeasureTable : public QWidget {
    Q_OBJECT
  public:
    enum Column {
        Channel,
        AtA,
        AtB,
        Difference,
        Slope,
        Minimum,
        Maximum,
        Mean,
        Deviation,
        PeakToPeak,
        Count,
        Columns
    };

    MeasureTable(MeasureCursors* cursors, QWidget* parent);

    QLabel* summary() const { return summary_; }
    QTableWidget* table() const { return table_; }
    // The text in a cell of the row of a channel; empty where it has no row.
    QString cell(int channel, Column column) const;

    // Shows or hides the table as the cursors ask, and fills it.
    void refresh();

  private:
    void fill(const Measurement& m);
    QString number(double value, int decimals) const;
    QString number(const std::optional<double>& value, int decimals) const;

    MeasureCursors* cursors_;
    QLabel* summary_;
    QTableWidget* table_;
};
