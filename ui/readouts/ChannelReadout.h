// One channel's live readout: a bar in the channel's colour, its name above,
// and its newest value in large digits with the unit beside them. The digits'
// box keeps its width from value to value (it is reserved for the widest value
// the channel shows), so a new value repaints the digits and moves nothing.
#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

class QLabel;

class ChannelReadout : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kValuePixels = 22;  // the digits' height on the page

    explicit ChannelReadout(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    void setName(const QString& name);
    void setUnit(const QString& unit);
    // The digits' box as wide as the widest of texts and never narrower than
    // four digits; a later value wider still widens it once.
    void reserveFor(const QStringList& texts);
    // Shows the value; an unchanged one costs nothing.
    void showValue(const QString& text);
    // The digits' height in pixels, the name and the unit following it.
    void setValuePixels(int pixels);
    int valuePixels() const { return valuePixels_; }

    QString name() const { return name_; }
    QString value() const;
    QString unit() const;
    const QLabel* valueLabel() const { return value_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitValueBox();
    void elideName();

    QFrame* bar_;
    QLabel* nameLabel_;
    QLabel* value_;
    QLabel* unit_;
    QString name_;
    QStringList reserved_;
    int valuePixels_ = kValuePixels;
};
