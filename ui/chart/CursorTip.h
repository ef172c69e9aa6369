// The chart cursor's tooltip: a window of its own that looks as the style's
// tooltips do (their palette, font, margins and panel), placed where the
// cursor puts it. QToolTip keeps a tip where it is while its text stays the
// same, so a tip that must move with the mouse, to stay inside the plot, is
// one of the cursor's own.
#pragma once

#include <QLabel>

class CursorTip : public QLabel {
    Q_OBJECT
  public:
    // A tooltip window that goes with its owner.
    explicit CursorTip(QWidget* owner);

    // The size the tip takes for a text.
    QSize sizeFor(const QString& text);
    // Shows the text with the tip's top left corner at a global point.
    void showAt(const QString& text, const QPoint& topLeft);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
