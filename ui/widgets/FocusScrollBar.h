// A scroll bar that shows when it has the keyboard focus: a bare QScrollBar
// draws no focus frame in most styles, so a keyboard user cannot see which bar
// the arrow keys move; and its keys go the way a position goes.
#pragma once

#include <QScrollBar>

class FocusScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit FocusScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
