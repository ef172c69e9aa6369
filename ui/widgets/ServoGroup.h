// One servo's group of controls: a position scroll bar 0..255 between "<<" and
// ">>", and a latching on/off toggle. The group only builds and names the
// controls; what they do is up to the window. The scroll bar's tooltip shows
// its position as a number, following every change.
#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

struct ServoGroupLayout {
    const char* numeral;  // I .. VI, as the controls' names and caption carry it
    int left, top, width;
};

class ServoGroup : public QGroupBox {
    Q_OBJECT
  public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 255;

    ServoGroup(const ServoGroupLayout& spec, QWidget* parent);

    QScrollBar* position() const { return position_; }
    QPushButton* antiClockwise() const { return antiClockwise_; }
    QPushButton* clockwise() const { return clockwise_; }
    QToolButton* toggle() const { return toggle_; }

    // Caption and colour of the toggle for a servo switched on or off.
    void showSwitchedOn(bool on);

  private:
    void showPosition();

    QPushButton* antiClockwise_;
    QScrollBar* position_;
    QPushButton* clockwise_;
    QToolButton* toggle_;
};
