// The presentation view, for a projector: the window full screen on its sensor
// page, without the status strip and the page tabs, the readouts shown with
// large digits and the series drawn with thicker lines. F11 (on the sensor page)
// and the view's button toggle it; Esc leaves it, as does a change of page.
// Leaving puts back what entering changed: the window's geometry and state, the
// strip and the tabs, the readouts' size and the line width.
#pragma once

#include <QByteArray>
#include <QObject>
#include <Qt>

class QAbstractButton;
class QShortcut;
class QTabWidget;
class QWidget;
class ChartWithReadouts;
class ReadoutPanel;
class SensorChart;

class PresentationView : public QObject {
    Q_OBJECT
  public:
    static constexpr int kLineWidth = 7;  // the series' lines, seen from the back of a room
    // The readouts' digits: this share of the screen's height, and no less than twice the page's.
    static constexpr int kValueShareOfHeight = 16;

    struct Controls {
        QWidget* window;
        QWidget* statusStrip;
        QTabWidget* pages;
        int sensorPage;  // the index of the sensor page in pages
        SensorChart* chart;
        ChartWithReadouts* column;
        ReadoutPanel* readouts;
        QAbstractButton* button;  // checkable; checked while in the view
    };
    explicit PresentationView(Controls controls);

    bool isOn() const { return on_; }
    void enter();
    void leave();
    void toggle();

  private:
    void showButtonState();

    Controls controls_;
    QShortcut* escape_;
    bool on_ = false;
    // What entering changed, to be put back on leaving.
    QByteArray geometry_;
    Qt::WindowStates state_;
    int lineWidth_ = 0;
    int valuePixels_ = 0;
    bool readoutsForced_ = false;
};
