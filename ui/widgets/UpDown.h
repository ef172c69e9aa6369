// A pair of up and down arrows holding a position between a minimum and a
// maximum. A press that changes the position raises clicked(); a press at a
// limit changes nothing and raises nothing.
#pragma once

#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
  public:
    enum class Button { Up, Down };

    UpDown(int minimum, int maximum, int increment, int position, QWidget* parent = nullptr);

    int position() const { return position_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    void clicked(UpDown::Button button);

  private:
    void step(Button button);

    int minimum_, maximum_, increment_, position_;
    QToolButton* up_;
    QToolButton* down_;
};
