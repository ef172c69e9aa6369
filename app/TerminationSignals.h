// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, kill, Ctrl-C in a terminal)
// as a Qt signal on the event loop. The C handler only writes the signal's
// number into a pipe; a socket notifier reads it there, where anything may run.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    // Catches the three signals until destroyed; one object at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether one of the signals has been delivered on the event loop.
    bool caught() const { return caught_; }

  signals:
    void received(int signalNumber);

  private:
    void readPipe();

    QSocketNotifier* notifier_ = nullptr;
    bool caught_ = false;
};
