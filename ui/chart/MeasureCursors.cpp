/*
 * Turns mouse presses, drags, keys and context-menu entries on the chart into positions for the
 * two cursors, each kept as a whole sample number on the chart's X. The event filter installed on
 * the chart sends presses, moves and keys to place, step and clear. These clamp the sample to
 * those drawn and end in move, the one place that shows or hides a mark, redraws the overlay layer
 * and emits changed. last_ holds the cursor the arrow keys step, dragging_ the one a held left
 * button moves, and mouse_ the hover point keyX reads.
 */
#include "MeasureCursors.h"

#include <qcustomplot.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ChartColours.h"
#include "ChartKeys.h"
#include "Guarded.h"
#include "SensorChart.h"

namespace {

constexpr const char* kLayer = "overlay";  // as the hover cursor: redrawn alone as they move

}  // namespace

MeasureCursors::MeasureCursors(SensorChart* chart) : QObject(chart), chart_(chart) {
    setObjectName("CursoresMedida");
    const char* names[] = {"A", "B"};
    // The loop runs over the enum's values as indices, so it relies on A being 0 and B being 1 for
    // both marks_ and names.
    for (int w = A; w <= B; ++w) {
        Mark& m = marks_[w];
        m.line = new QCPItemStraightLine(chart);
        m.label = new QCPItemText(chart);
        m.line->setLayer(kLayer);
        m.label->setLayer(kLayer);
        m.label->setText(names[w]);
        // The label's X is in plot coordinates and its Y a fraction of the axis rect's height, so
        // the Y of 0 set in move pins it to the plot's top edge whatever the value axis shows.
        m.label->position->setTypeX(QCPItemPosition::ptPlotCoords);
        m.label->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        m.label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m.label->setPadding(QMargins(3, 1, 3, 1));
        m.label->setClipToAxisRect(true);
        for (QCPAbstractItem* item :
             {static_cast<QCPAbstractItem*>(m.line), static_cast<QCPAbstractItem*>(m.label)}) {
            // Unselectable, so a press on a line is not taken by the chart's selection and still
            // reaches the event filter below.
            item->setSelectable(false);
            item->setVisible(false);
        }
    }
    // Colours come from the chart's palette; they are applied again whenever the chart reports new
    // series colours.
    applyColours();
    connect(chart, &SensorChart::seriesColorsChanged, this, dropping([this] { applyColours(); }));

    // Entries 0 and 1 stand at the indices A and B, which the loop that connects them relies on
    // when it uses actions_[w].
    actions_[0] = new QAction(tr("Cursor &A aqui"), this);
    actions_[1] = new QAction(tr("Cursor &B aqui"), this);
    actions_[2] = new QAction(tr("&Limpar cursores"), this);
    actions_[3] = new QAction(tr("&Medidas"), this);
    actions_[3]->setCheckable(true);
    const char* objectNames[] = {"ActionCursorA", "ActionCursorB", "ActionLimparCursores",
                                 "ActionMedidas"};
    for (std::size_t k = 0; k < actions_.size(); ++k) actions_[k]->setObjectName(objectNames[k]);
    for (const Which w : {A, B})
        connect(actions_[w], &QAction::triggered, this, dropping([this, w] {
                    // menuAt_ is the point where popup opened the menu, so the cursor goes where
                    // the menu was asked for rather than where the mouse is when the entry is
                    // chosen; without a popup first, the entry does nothing.
                    if (menuAt_) place(w, coordAt(menuAt_->x()));
                }));
    connect(actions_[2], &QAction::triggered, this, dropping([this] { clear(); }));
    connect(actions_[3], &QAction::toggled, this,
            dropping([this](bool on) { setMeasurementsWanted(on); }));
    separator_ = new QAction(this);
    separator_->setSeparator(true);

    // Clicked, the chart takes the keys; Tab still passes it by.
    if (chart->focusPolicy() == Qt::NoFocus) chart->setFocusPolicy(Qt::ClickFocus);
    // Tracking delivers moves with no button held, which keeps mouse_ current for keyX.
    chart->setMouseTracking(true);
    // The filter sees the chart's events before the chart does, and an event it returns true for
    // never reaches the chart.
    chart->installEventFilter(this);
}

void MeasureCursors::applyColours() {
    const ChartColours colours(chart_->palette());
    for (Mark& m : marks_) {
        m.line->setPen(QPen(colours.text, 1, Qt::DashLine));
        m.label->setColor(colours.background);
        m.label->setBrush(QBrush(colours.text));
        m.label->setPen(Qt::NoPen);
    }
}

double MeasureCursors::coordAt(int x) const {
    return chart_->xAxis->pixelToCoord(x);
}

double MeasureCursors::keyX() const {
    // Inside the axis rect the key goes to the column under the mouse; otherwise to the middle of
    // the X range, so a range of 100 to 300 gives 200.
    if (mouse_ && chart_->axisRect()->rect().contains(*mouse_)) return coordAt(mouse_->x());
    return chart_->xAxis->range().center();
}

std::size_t MeasureCursors::drawnRows() const {
    std::size_t rows = 0;
    // Zero when no channel has drawn anything, in which case place and step do nothing.
    for (int c = 0; c < kSensorChannels; ++c) rows = std::max(rows, chart_->drawnLength(c));
    return rows;
}

void MeasureCursors::place(Which which, double x) {
    const std::size_t rows = drawnRows();
    // The rows check also keeps rows - 1 below from wrapping around to the largest size_t.
    if (rows == 0 || !std::isfinite(x)) return;
    const auto offset = static_cast<double>(chart_->sampleOffset());
    // The offset is subtracted so the clamp works on indices into the drawn rows. With offset 1000
    // and 500 rows, x = 1234.6 rounds to index 235 and gives sample 1235; x = 900 clamps to index
    // 0 and gives sample 1000.
    const double index = std::clamp(std::round(x - offset), 0.0, static_cast<double>(rows - 1));
    last_ = which;
    move(which, chart_->sampleOffset() + static_cast<std::size_t>(index));
}

void MeasureCursors::step(Which which, int samples) {
    const std::optional<std::size_t> from = position(which);
    const std::size_t rows = drawnRows();
    if (!from || rows == 0) return;
    last_ = which;
    const auto first = static_cast<double>(chart_->sampleOffset());
    const double last = first + static_cast<double>(rows - 1);
    const auto old = static_cast<double>(*from);
    // Clamped to the drawn samples first: with offset 1000 and 500 rows, a cursor at 1495 stepped
    // by 10 stops at 1499.
    double x = std::clamp(old + samples, first, last);
    const QCPRange shown = chart_->xAxis->range();
    bool panned = false;
    if (chart_->isPaused()) {
        // The view follows the cursor past its edges, as it follows the hover cursor's keys.
        if (x < shown.lower) chart_->xAxis->setRange(x, x + shown.size());
        if (x > shown.upper) chart_->xAxis->setRange(x - shown.size(), x);
        panned = chart_->xAxis->range() != shown;
    } else {
        // The live view moves itself: the cursor stops at its edges.
        x = std::clamp(x, std::min(old, std::ceil(shown.lower)),
                       std::max(old, std::floor(shown.upper)));
    }
    // In a live view showing 1100.4 to 1200.7, a cursor at 1150 stepped by 60 stops at 1200, while
    // one already at 1210 may step back in but not further out.
    move(which, static_cast<std::size_t>(x));
    // Panning changed the axis, which the overlay-only redraw in move cannot show, so the whole
    // plot is queued for a replot.
    if (panned) chart_->replot(QCustomPlot::rpQueuedReplot);
}

std::optional<MeasureCursors::Which> MeasureCursors::stepped() const {
    // Only last_ is looked at, and it keeps its value through clear, so after a clear no cursor is
    // stepped until one is put again.
    if (position(last_)) return last_;
    return std::nullopt;
}

void MeasureCursors::clear() {
    if (!anySet()) return;
    move(A, std::nullopt);
    move(B, std::nullopt);
}

void MeasureCursors::move(Which which, std::optional<std::size_t> sample) {
    Mark& m = marks_[which];
    // An unchanged sample returns here, so a drag within one sample or a repeated place neither
    // redraws nor emits changed.
    if (m.sample == sample) return;
    m.sample = sample;
    m.line->setVisible(sample.has_value());
    m.label->setVisible(sample.has_value());
    if (sample) {
        const auto x = static_cast<double>(*sample);
        // A straight line runs through both points without end, so two points at the same X make
        // it vertical; the axis rect clips it.
        m.line->point1->setCoords(x, SensorChart::kLeftMinimum);
        m.line->point2->setCoords(x, SensorChart::kLeftMaximum);
        m.label->position->setCoords(x, 0);
    }
    redraw();
    emit changed();
}

void MeasureCursors::redraw() {
    // Replots the overlay layer only; the chart must hold a layer named as kLayer for this to
    // work.
    chart_->layer(kLayer)->replot();
}

void MeasureCursors::setMeasurementsWanted(bool wanted) {
    if (wanted_ == wanted) return;
    // wanted_ is set before setChecked, whose toggled signal calls back in here and then returns
    // at the check above instead of emitting twice.
    wanted_ = wanted;
    actions_[3]->setChecked(wanted);
    emit changed();
}

std::optional<MeasureCursors::Which> MeasureCursors::caught(int x) const {
    std::optional<Which> nearest;
    // Columns are whole pixels and line positions fractional, so a line up to 4.5 pixels away is
    // caught. The strict comparison lets A win a tie: lines at pixels 102.3 and 97.0 with x = 100
    // give 2.3 and 3.0, so A is caught.
    double best = kGrab + 0.5;
    for (const Which w : {A, B}) {
        if (!marks_[w].sample) continue;
        const double d =
            std::abs(chart_->xAxis->coordToPixel(static_cast<double>(*marks_[w].sample)) - x);
        if (d < best) {
            best = d;
            nearest = w;
        }
    }
    return nearest;
}

Measurement MeasureCursors::measurement() const {
    MeasurementRequest r;
    const std::size_t offset = chart_->sampleOffset();
    // Cursor samples are numbered as the chart's X; subtracting the offset gives indices into the
    // history, and a sample before the offset gives none. With offset 1000, sample 1235 is index
    // 235.
    const auto index = [offset](std::optional<std::size_t> x) -> std::optional<std::size_t> {
        if (!x || *x < offset) return std::nullopt;
        return *x - offset;
    };
    r.a = index(position(A));
    r.b = index(position(B));
    const QCPRange range = chart_->shownRange();
    // The view's bounds are shifted the same way and may come out fractional or negative.
    r.lower = range.lower - static_cast<double>(offset);
    r.upper = range.upper - static_cast<double>(offset);
    for (int c = 0; c < kSensorChannels; ++c) {
        r.channels[c] = chart_->isShown(c);
        r.lengths[c] = chart_->drawnLength(c);
    }
    return measure(chart_->sensorHistory(), chart_->profile(), r);
}

void MeasureCursors::popup(QMenu* menu, QPoint pos) {
    menuAt_ = pos;
    // Removed first so a menu shown again, or one already holding them, does not list the entries
    // twice.
    for (QAction* a : actions_) menu->removeAction(a);
    menu->removeAction(separator_);
    const bool onPlot = chart_->axisRect()->rect().contains(pos);
    actions_[0]->setEnabled(onPlot);
    actions_[1]->setEnabled(onPlot);
    actions_[2]->setEnabled(anySet());
    // value(0) is null for an empty menu, and insertActions then appends the entries.
    QAction* first = menu->actions().value(0);
    menu->insertActions(first, {actions_[0], actions_[1], actions_[2], actions_[3], separator_});
    // Taken out once the menu has closed and the chosen entry has run.
    connect(
        menu, &QMenu::aboutToHide, this,
        [this, menu] {
            // aboutToHide comes before the chosen entry's triggered slot runs, so the removal
            // waits a turn of the event loop. The timer's context is the menu, so it is dropped
            // with the menu, and a menu shown again in the meantime keeps its entries.
            QTimer::singleShot(0, menu, [this, menu] {
                if (menu->isVisible()) return;
                for (QAction* a : actions_) menu->removeAction(a);
                menu->removeAction(separator_);
            });
        },
        Qt::SingleShotConnection);
    // pos is in the chart's coordinates, while popup wants global ones; popup returns at once
    // without waiting for the menu.
    menu->popup(chart_->mapToGlobal(pos));
}

bool MeasureCursors::eventFilter(QObject*, QEvent* event) {
    bool taken = false;
    // If filter does not return, taken stays false and the chart gets the event.
    dropFailures([&] { taken = filter(event); });
    return taken;
}

bool MeasureCursors::filter(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint pos = e->position().toPoint();
            // Other buttons, and presses outside the plot such as on the axes, are left to the
            // chart.
            if (e->button() != Qt::LeftButton || !chart_->axisRect()->rect().contains(pos))
                return false;
            // Only Shift and Ctrl are looked at, so Shift+Alt acts as Shift, and Shift with Ctrl
            // matches neither and is left to the chart.
            const Qt::KeyboardModifiers keys =
                e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
            std::optional<Which> which;
            if (keys == Qt::ShiftModifier)
                which = A;
            else if (keys == Qt::ControlModifier)
                which = B;
            else if (keys == Qt::NoModifier && event->type() == QEvent::MouseButtonPress)
                which = caught(pos.x());
            // A plain double click, or a plain press with no line within reach, goes to the chart.
            if (!which) return false;
            // Taken from the chart, so that a paused chart does not pan under the drag.
            chart_->setFocus(Qt::MouseFocusReason);
            // Set before place so the moves that follow keep moving this cursor while the button
            // is held.
            dragging_ = which;
            place(*which, coordAt(pos.x()));
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            mouse_ = e->position().toPoint();
            if (dragging_) {
                // A move without the left button means the release was not seen here, so the drag
                // ends instead of moving the cursor.
                if (!(e->buttons() & Qt::LeftButton))
                    dragging_.reset();
                else
                    place(*dragging_, coordAt(mouse_->x()));
            }
            return false;  // the hover cursor follows the drag
        }
        case QEvent::MouseButtonRelease:
            // Only the release that ends a drag is taken, so the chart never sees a release whose
            // press it did not get.
            if (!dragging_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return false;
            dragging_.reset();
            return true;
        case QEvent::Leave:
            // With mouse_ unset, keyX falls back to the middle of the view.
            mouse_.reset();
            return false;
        case QEvent::KeyPress:
            return keyPressed(*static_cast<QKeyEvent*>(event));
        default:
            return false;
    }
}

bool MeasureCursors::keyPressed(const QKeyEvent& key) {
    // The keypad flag is dropped so arrows on the keypad count as the plain ones.
    const Qt::KeyboardModifiers keys = key.modifiers() & ~Qt::KeypadModifier;
    const bool letter = key.key() == Qt::Key_A || key.key() == Qt::Key_B;
    // named is B for any key but A; it is used only when letter is true.
    const Which named = key.key() == Qt::Key_A ? A : B;
    if (keys == Qt::NoModifier) {
        if (letter) {
            place(named, keyX());
            return true;
        }
        // With no cursor set, Delete and Esc go on to the chart.
        if ((key.key() == Qt::Key_Delete || key.key() == Qt::Key_Escape) && anySet()) {
            clear();
            return true;
        }
        return false;
    }
    if (keys == Qt::ShiftModifier && letter) {
        // Shift+A or Shift+B for an unset cursor is left to the chart.
        if (!position(named)) return false;
        last_ = named;
        return true;
    }
    const bool arrow = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
    const std::optional<Which> which = stepped();
    // Only Left or Right with Shift, or with Shift and Ctrl, is taken; any other modifier such as
    // Alt passes the key on.
    if (!arrow || !which || !keys.testFlag(Qt::ShiftModifier) ||
        (keys & ~(Qt::ShiftModifier | Qt::ControlModifier)))
        return false;
    const int samples = keys.testFlag(Qt::ControlModifier) ? ChartKeys::kLongStep : 1;
    step(*which, key.key() == Qt::Key_Left ? -samples : samples);
    return true;
}
