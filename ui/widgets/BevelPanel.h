// A panel with two bevels of one pixel each: a raised outer one and a lowered
// inner one, which QFrame cannot draw together.
#pragma once

#include <QFrame>

class BevelPanel : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kBevels = 2;

    explicit BevelPanel(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
