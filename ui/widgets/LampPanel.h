// A digital lamp: a flat bordered panel with its channel digit, lime when on and
// green when off. It takes no keyboard focus; a completed click raises clicked().
#pragma once

#include <QLabel>

class LampPanel : public QLabel {
    Q_OBJECT
  public:
    LampPanel(const QString& caption, QWidget* parent = nullptr);

    bool isLit() const { return lit_; }
    void setLit(bool lit);
    QColor color() const;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool lit_ = false;
    bool pressed_ = false;
};
