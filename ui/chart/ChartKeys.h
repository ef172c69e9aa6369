// The sensor chart from the keyboard: Tab and a click give it the focus, shown
// by a ring around the plot; Left and Right move the cursor a sample (Ctrl, ten),
// its tooltip showing as under the mouse; + and - zoom the bottom axis around
// the cursor, or the view's centre, wherever the wheel zooms (a paused chart);
// the menu key and Shift+F10 open the chart's context menu at the cursor.
#pragma once

#include <QObject>

class ChartCursor;
class QKeyEvent;
class QWidget;
class SensorChart;

class ChartKeys : public QObject {
    Q_OBJECT
  public:
    static constexpr double kZoomIn = 0.8;  // of the range shown, a key press
    static constexpr int kLongStep = 10;    // samples a step with Ctrl

    ChartKeys(SensorChart* chart, ChartCursor* cursor);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether the key was the chart's.
    bool keyPressed(const QKeyEvent& key);
    void zoom(double factor);
    void openMenu();

    SensorChart* chart_;
    ChartCursor* cursor_;
    QWidget* ring_;  // draws the focus ring over the chart
};
