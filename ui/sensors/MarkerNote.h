// The note of a marker just made, typed in a small line over the chart that
// holds up nothing: the marker is on the chart already and the polls go on.
// Enter keeps what is typed, Esc leaves the marker without a note, and so does
// an empty line; moving the focus elsewhere keeps what is typed too. Either way
// the line closes and the focus goes back where it was. Opened for a marker's
// note made before, the line holds that note, and Esc keeps it.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

class MarkerNote : public QLineEdit {
    Q_OBJECT
  public:
    // Told once a note is settled: the marker's number and the note, empty for none.
    using Settled = std::function<void(int number, const QString& note)>;

    explicit MarkerNote(QWidget* chart, Settled settled);

    // Opens for the marker with that number, at top-left of the area, holding
    // the note it has (none for a new marker), settling the one open before.
    void open(int number, QPoint at, const QString& note = {});
    // Settles an open note with what is typed; nothing when none is open.
    void settle() { finish(text()); }
    // The marker whose note is open; 0 when none is.
    int number() const { return number_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void finish(const QString& note);

    Settled settled_;
    int number_ = 0;
    QString kept_;              // the note the marker had when the line opened, which Esc keeps
    QPointer<QWidget> before_;  // what had the focus when the line opened
};
