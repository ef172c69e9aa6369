// A digital lamp: a flat bordered panel with its channel digit, lime when on and
// green when off. A completed click raises clicked(). A switchable lamp (an
// output) is also worked from the keyboard: Tab reaches it, Space or Enter switches it,
// the arrow keys move to its neighbours in the row, and a frame shows the focus.
// Screen readers see a lamp as a check box, checked while lit, read-only unless
// switchable.
#pragma once

#include <QLabel>

class LampPanel : public QLabel {
    Q_OBJECT
  public:
    LampPanel(const QString& caption, QWidget* parent = nullptr);

    bool isLit() const { return lit_; }
    void setLit(bool lit);
    QColor color() const;

    bool isSwitchable() const { return switchable_; }
    void setSwitchable(bool switchable);
    // What a completed mouse click does: raises clicked().
    void click();

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The fill for the state and a digit that reads on it.
    void showColours();
    // Gives the focus to the switchable lamp step places along the row, if any.
    void focusNeighbour(int step);

    bool lit_ = false;
    bool pressed_ = false;
    bool switchable_ = false;
    bool colouring_ = false;
};
