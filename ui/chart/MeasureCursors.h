// The chart's two measuring cursors, A and B: labelled vertical lines at a
// sample each. Shift+click puts A at the sample under the mouse and
// Ctrl+click puts B there (the chart binds neither), and the button held drags
// it on; a line can be caught and dragged again without a key. With the chart
// focused (a click on it), A and B put the cursor at the sample under the
// mouse, or at the middle of the view when the mouse is elsewhere, and Delete
// or Esc takes both away; the chart's context menu does the same. Shift+Left
// and Shift+Right move the cursor put or moved last a sample (with Ctrl, ten),
// as a drag would; Shift+A and Shift+B choose which one without moving it.
// Without a cursor set those keys stay the hover cursor's. Both are
// unset at start, so the chart looks as it always did until one is put. The
// lines are drawn on the overlay layer, so moving one redraws that alone.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <cstddef>
#include <optional>

#include "Measurement.h"

class QAction;
class QKeyEvent;
class QCPItemStraightLine;
class QCPItemText;
class QMenu;
class SensorChart;

class MeasureCursors : public QObject {
    Q_OBJECT
  public:
    enum Which { A = 0, B = 1 };
    // Pixels either side of a line within which a press catches it.
    static constexpr int kGrab = 4;

    explicit MeasureCursors(SensorChart* chart);

    SensorChart* chart() const { return chart_; }
    // The cursor's sample, numbered as the chart's X; none while unset.
    std::optional<std::size_t> position(Which which) const { return marks_[which].sample; }
    bool anySet() const { return position(A) || position(B); }
    // Puts a cursor at the sample nearest x (the chart's X) among those drawn;
    // nothing when there is none.
    void place(Which which, double x);
    void clear();
    // Moves a cursor that is set by samples, within the samples drawn; a
    // paused view pans to keep it in sight, a live one keeps it inside (one
    // already outside goes no further out). Nothing when it is unset.
    void step(Which which, int samples);
    // The cursor the keys step: the one put or moved last; none while it is unset.
    std::optional<Which> stepped() const;
    // Whether the measurements are asked for with no cursor set (the context
    // menu's "Medidas"): the statistics of the view alone.
    bool measurementsWanted() const { return wanted_; }
    void setMeasurementsWanted(bool wanted);

    // What the table shows now.
    Measurement measurement() const;

    // Pops up menu at pos in the chart with the cursors' entries on top; they
    // leave it again once it has closed.
    void popup(QMenu* menu, QPoint pos);
    // The entries popup adds: A here, B here, clear, the measurements.
    const std::array<QAction*, 4>& actions() const { return actions_; }

  signals:
    // A cursor was put, moved or taken away, or the measurements asked for.
    void changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool filter(QEvent* event);
    // The chart's X at the pixel column x.
    double coordAt(int x) const;
    // Where the keys put a cursor: under the mouse, or the middle of the view.
    double keyX() const;
    // The cursor whose line lies within kGrab pixels of column x, the nearer first.
    std::optional<Which> caught(int x) const;
    void move(Which which, std::optional<std::size_t> sample);
    // The samples drawn: the longest channel's.
    std::size_t drawnRows() const;
    // Whether the key was one of the cursors'.
    bool keyPressed(const QKeyEvent& key);
    void applyColours();
    void redraw();

    struct Mark {
        QCPItemStraightLine* line = nullptr;
        QCPItemText* label = nullptr;
        std::optional<std::size_t> sample;
    };
    SensorChart* chart_;
    std::array<Mark, 2> marks_;
    std::optional<Which> dragging_;
    Which last_ = A;  // put or moved last
    std::optional<QPoint> mouse_;
    std::optional<QPoint> menuAt_;
    bool wanted_ = false;
    std::array<QAction*, 4> actions_{};
    QAction* separator_ = nullptr;
};
