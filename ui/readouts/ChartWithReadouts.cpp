/*
 * Stacks the chart above a row holding the readouts and a button. placeReadouts decides whether
 * the row shows, on each resize and whenever the forced flag changes. The row shows when it is
 * forced, or when this widget has room for it. Room means a height of at least kLaidOutChartHeight
 * plus the row's own height, and a width of at least the row's minimum width.
 */
#include "ChartWithReadouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ReadoutPanel.h"
#include "SensorChart.h"

ChartWithReadouts::ChartWithReadouts(SensorChart* chart, ReadoutPanel* readouts, QWidget* button,
                                     QWidget* parent)
    : QWidget(parent), readouts_(readouts), row_(new QWidget(this)) {
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(2, 0, 2, 0);
    row->addWidget(readouts, 1);
    row->addWidget(button, 0, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(chart, 1);
    layout->addWidget(row_);
    // The row never holds the window wider: it shows only where it fits.
    row_->setMinimumWidth(1);
    // The row starts hidden, and the first resize decides whether it shows.
    row_->hide();
}

int ChartWithReadouts::rowLeastWidth() const {
    return row_->minimumSizeHint().width();
}

void ChartWithReadouts::setReadoutsForced(bool forced) {
    forced_ = forced;
    placeReadouts();
}

void ChartWithReadouts::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeReadouts();
}

void ChartWithReadouts::placeReadouts() {
    const bool room =
        height() >= kLaidOutChartHeight + row_->sizeHint().height() && width() >= rowLeastWidth();
    const bool shown = forced_ || room;
    // setVisible is called only when the state differs, so repeated resizes do not show or hide
    // the row again.
    if (row_->isHidden() == shown) row_->setVisible(shown);
}
