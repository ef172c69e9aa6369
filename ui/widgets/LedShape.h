// A round lamp with a thin black outline.
#pragma once

#include <QColor>
#include <QWidget>

class LedShape : public QWidget {
    Q_OBJECT
  public:
    explicit LedShape(QWidget* parent = nullptr);

    QColor fill() const { return fill_; }
    void setFill(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
};
