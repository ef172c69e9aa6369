// A pair of up and down arrows holding a position between a minimum and a
// maximum. A press that changes the position raises clicked(); a press at a
// limit changes nothing and raises nothing.
//
// Held down, an arrow makes single steps for a second, then four at a time. Tab
// or a click reaches it: the Up and Down keys step as the arrows do, each notch
// of the wheel over it too, Page Up and Page Down by ten steps, Home and End go
// to the limits; a frame shows the focus. Every change, however it came, raises
// clicked() with the arrow of its direction.
#pragma once

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
  public:
    enum class Button { Up, Down };
    static constexpr int kPageSteps = 10;

    UpDown(int minimum, int maximum, int increment, int position, QWidget* parent = nullptr);

    int position() const { return position_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int increment() const { return increment_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // Moves by steps increments in the arrow's direction, as far as the limits let it.
    void step(Button button, int steps = 1);
    // Moves to target, or as near as the limits let it.
    void moveTo(int target);
    // The increments the repeat-th click of a held arrow moves by, counting from 1.
    static int stepsForRepeat(int repeat);

  signals:
    void clicked(UpDown::Button button);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void showFocusFrame(bool shown);

    int minimum_, maximum_, increment_, position_;
    QToolButton* up_;
    QToolButton* down_;
    int repeats_ = 0;     // clicks of the arrow held now, since it went down
    int wheelAngle_ = 0;  // what the wheel turned short of a notch
};
