// The sensor page's chart with the live readouts in a row below it, the
// presentation view's button at the row's end. The chart
// keeps the height it was laid out with: the readouts show only where the page
// is taller than that by their own height (a larger or maximised window, the
// presentation view), so that at the laid-out size the page is as it was.
#pragma once

#include <QWidget>

class ReadoutPanel;
class SensorChart;

class ChartWithReadouts : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLaidOutChartHeight = 332;

    // Takes the chart, the readouts and the button into this column.
    ChartWithReadouts(SensorChart* chart, ReadoutPanel* readouts, QWidget* button,
                      QWidget* parent = nullptr);

    // Forced, the readouts show whatever the height.
    void setReadoutsForced(bool forced);
    bool readoutsForced() const { return forced_; }
    // The width the row needs to show every readout and the button whole.
    int rowLeastWidth() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeReadouts();

    ReadoutPanel* readouts_;
    QWidget* row_;  // the readouts and the button
    bool forced_ = false;
};
