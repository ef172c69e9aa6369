// "Marcar" on the sensor page: the button beside the tabs, shown with that page
// only, or the key M while the focus is on the page, its tab or the button and
// no text field takes the key, puts a numbered marker at the newest sample at
// once, and opens a line over the chart for its optional note (MarkerNote). A
// marker made while recording goes into the file.
#pragma once

#include <QCoreApplication>
#include <QPointer>

#include "MarkerNote.h"

class QPushButton;
class QTabWidget;
class QWidget;
class Recorder;
class SensorChart;

class Marking {
    Q_DECLARE_TR_FUNCTIONS(Marking)
  public:
    struct Controls {
        SensorChart* chart;
        QPushButton* button;
        QWidget* page;      // the key works while the focus is within it
        QTabWidget* pages;  // and while on the page's tab
        int pageIndex;
    };
    Marking(Controls controls, Recorder& recorder);
    // The note's line goes first: no note is settled into a marking gone.
    ~Marking();
    Marking(const Marking&) = delete;
    Marking& operator=(const Marking&) = delete;

    // A marker at the newest sample, with its note's line opened; nothing
    // while the chart has no sample.
    void mark();
    MarkerNote* note() const { return note_; }

  private:
    bool onThePage() const;
    void noteSettled(int number, const QString& note);

    Controls controls_;
    Recorder& recorder_;
    QPointer<MarkerNote> note_;
};
