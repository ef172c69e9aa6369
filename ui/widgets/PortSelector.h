// The port selector: a drop-down list of ports that can have the ports listed
// again right before it drops down, so that it shows what is plugged in now.
// Each entry stands for a port name and may show more than the name.
//
// Changing the port breaks the live link, so it takes an explicit pick: the wheel
// moves the selection only while the selector has the focus, and a typed letter
// moves only within the open list, never through the closed one.
#pragma once

#include <QComboBox>
#include <functional>

class PortSelector : public QComboBox {
    Q_OBJECT
  public:
    explicit PortSelector(QWidget* parent = nullptr);

    // Runs each time the list is about to drop down; the entries it leaves are
    // the ones shown. It must let nothing escape.
    void setBeforePopup(std::function<void()> beforePopup);
    bool isPoppedUp() const;
    // The entries' texts, in their order.
    QStringList entries() const;
    // Adds an entry that stands for port, shown as text, with its tooltip; both
    // are plain text, shown as they are whatever they hold.
    void addPort(const QString& port, const QString& text, const QString& toolTip = {});
    // The ports the entries stand for, in their order; the selected one.
    QStringList ports() const;
    QString currentPort() const;

    // The entry at the end of the open list, and what choosing it runs once the
    // list has closed. The action must let nothing escape.
    void setAskEntry(const QString& text, std::function<void()> ask);

    void showPopup() override;
    void hidePopup() override;

  protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether row is the ask entry of the open list.
    bool isAskRow(int row) const;
    // Closes the list and runs the ask entry's action after the list has gone.
    void chooseAskEntry();

    std::function<void()> beforePopup_;
    QString askText_;
    std::function<void()> ask_;
};
