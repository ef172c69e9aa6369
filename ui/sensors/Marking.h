// "Marcar" on the sensor page: the button beside the tabs, shown with that page
// only, or the key M while the focus is on the page, its tab or the button and
// no text field takes the key, puts a numbered marker at the newest sample at
// once, and opens a line over the chart for its optional note (MarkerNote). A
// marker made while recording goes into the file. The chart's context menu,
// opened on or beside a marker's line, offers to edit that marker's note in the
// same line; a marker already written to a running recording keeps there the
// note it was written with.
#pragma once

#include <QCoreApplication>
#include <QPointer>

#include "MarkerNote.h"

class QAction;
class QMenu;
class QPoint;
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
    // The note's line and the menu's entry go first: no note is settled into a
    // marking gone.
    ~Marking();
    Marking(const Marking&) = delete;
    Marking& operator=(const Marking&) = delete;

    // A marker at the newest sample, with its note's line opened; nothing
    // while the chart has no sample.
    void mark();
    MarkerNote* note() const { return note_; }
    // Opens the note's line for the marker with that number, holding its note.
    void editNote(int number);
    // Puts the entry that edits the note of the marker whose line is within
    // kNear pixel columns of at (the chart's) at the top of menu, until the
    // menu has closed; nothing when no marker's line is there.
    void offerNoteEdit(QMenu* menu, QPoint at);
    QAction* editAction() const { return edit_; }

    static constexpr int kNear = 4;

  private:
    bool onThePage() const;
    void noteSettled(int number, const QString& note);

    Controls controls_;
    Recorder& recorder_;
    QPointer<MarkerNote> note_;
    QPointer<QAction> edit_;
    QPointer<QAction> separator_;
    int offered_ = 0;  // the marker whose note the menu's entry edits
};
