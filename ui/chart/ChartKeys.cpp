/*
 * Gives the sensor chart its keys. The arrows step the cursor, and Ctrl with an arrow takes a long
 * step. Plus (or equal) and minus zoom the bottom axis, and the menu key or Shift+F10 opens the
 * chart's context menu. One event filter on the chart takes the key presses, claims plus and minus
 * ahead of the window's shortcuts, keeps a mouseless focus ring sized over the chart, and hides a
 * cursor the keys placed when the focus leaves.
 */
#include "ChartKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>

#include "ChartCursor.h"
#include "FocusFrame.h"
#include "Guarded.h"
#include "SensorChart.h"

namespace {

// Lies over the chart, takes no mouse, and draws the ring while the chart has the focus.
class FocusRing : public QWidget {
  public:
    explicit FocusRing(SensorChart* chart) : QWidget(chart), chart_(chart) {
        // Clicks, moves and the wheel pass through to the chart beneath, so the cursor and zoom
        // still see them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        dropFailures([this] {
            paintFocusRing(this, rect(), chart_->palette().color(QPalette::Base), chart_);
        });
    }

  private:
    SensorChart* chart_;
};

}  // namespace

ChartKeys::ChartKeys(SensorChart* chart, ChartCursor* cursor)
    : QObject(cursor), chart_(chart), cursor_(cursor), ring_(new FocusRing(chart)) {
    // Strong focus lets a click or Tab give the chart the focus, without which no KeyPress reaches
    // this filter.
    chart->setFocusPolicy(Qt::StrongFocus);
    ring_->setGeometry(chart->rect());
    chart->installEventFilter(this);
}

bool ChartKeys::eventFilter(QObject*, QEvent* event) {
    // Only key presses that keyPressed handles are swallowed; every other event goes on to the
    // chart.
    bool taken = false;
    dropFailures([&] {
        switch (event->type()) {
            case QEvent::KeyPress:
                taken = keyPressed(*static_cast<QKeyEvent*>(event));
                break;
            case QEvent::ShortcutOverride: {
                // The chart's keys before the window's shortcuts, while it has the focus.
                auto* key = static_cast<QKeyEvent*>(event);
                const int k = key->key();
                // Accepting the override makes Qt deliver the key as a KeyPress to the chart
                // instead of firing a window shortcut.
                if (k == Qt::Key_Plus || k == Qt::Key_Minus || k == Qt::Key_Equal) key->accept();
                break;
            }
            case QEvent::Resize:
                ring_->setGeometry(chart_->rect());
                break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                if (event->type() == QEvent::FocusOut) cursor_->hideKeyCursor();
                // Raised so the ring draws above any child widget added over the chart since.
                ring_->raise();
                ring_->update();
                break;
            default:
                break;
        }
    });
    return taken;
}

bool ChartKeys::keyPressed(const QKeyEvent& key) {
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int step = ctrl ? kLongStep : 1;
            cursor_->stepSample(key.key() == Qt::Key_Left ? -step : step);
            return true;
        }
        case Qt::Key_Plus:
        case Qt::Key_Equal:  // + without Shift on many keyboards
            zoom(kZoomIn);
            return true;
        case Qt::Key_Minus:
            zoom(1 / kZoomIn);
            return true;
        case Qt::Key_Menu:
            openMenu();
            return true;
        case Qt::Key_F10:
            // Plain F10 is left to the window.
            if (!key.modifiers().testFlag(Qt::ShiftModifier)) return false;
            openMenu();
            return true;
        default:
            return false;
    }
}

void ChartKeys::zoom(double factor) {
    if (!chart_->interactions().testFlag(QCP::iRangeZoom)) return;
    const QCPRange shown = chart_->xAxis->range();
    const auto& readout = cursor_->readout();
    // Zooms around the cursor's sample when one is shown, otherwise around the view's middle.
    const double centre = readout ? static_cast<double>(readout->sample) : shown.center();
    // Never narrower than two samples.
    if (factor < 1 && shown.size() * factor < 2) factor = 2 / shown.size();
    chart_->xAxis->scaleRange(factor, centre);
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartKeys::openMenu() {
    // Where the platform turns the menu key into a menu of its own, that one is up.
    if (QApplication::activePopupWidget()) return;
    const QRect plot = chart_->axisRect()->rect();
    QPoint at = plot.center();
    if (const auto sample = cursor_->keySample())
        at.setX(static_cast<int>(chart_->xAxis->coordToPixel(*sample)));
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, chart_->mapToGlobal(at));
    // Sent at once to the chart, whose cursor filter hides on ContextMenu as it would for a right
    // click.
    QApplication::sendEvent(chart_, &menu);
}
