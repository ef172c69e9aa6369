/*
 * Switches the window into a full-screen presentation and back. enter first saves the window's
 * geometry and state, the line width, the size of the digits and the forced flag. It then hides
 * the strip and the tabs, thickens the lines, enlarges the digits, forces the readouts and goes
 * full screen. leave puts each saved value back. F11, the button, Esc and a change of page lead to
 * toggle or leave, and showButtonState keeps the button in step with on_.
 */
#include "PresentationView.h"

#include <QAbstractButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "ChannelReadout.h"
#include "ChartWithReadouts.h"
#include "Guarded.h"
#include "ReadoutPanel.h"
#include "SensorChart.h"

PresentationView::PresentationView(Controls controls) : controls_(controls) {
    auto* f11 =
        new QShortcut(QKeySequence(Qt::Key_F11), controls_.pages->widget(controls_.sensorPage));
    // On the sensor page only: the shortcut's parent is hidden on the others.
    connect(f11, &QShortcut::activated, this, dropping([this] { toggle(); }));
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), controls_.window);
    // Esc stays off outside the view, so the window's other uses of that key are not taken.
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, dropping([this] { leave(); }));
    connect(controls_.button, &QAbstractButton::clicked, this, dropping([this] { toggle(); }));
    connect(controls_.pages, &QTabWidget::currentChanged, this, dropping([this](int page) {
                if (page != controls_.sensorPage) leave();
            }));
    showButtonState();
}

void PresentationView::toggle() {
    if (on_)
        leave();
    else
        enter();
}

void PresentationView::enter() {
    // Only from the sensor page, and never twice, so the saved values are never overwritten with
    // the view's own.
    if (on_ || controls_.pages->currentIndex() != controls_.sensorPage) return;
    QWidget* window = controls_.window;
    geometry_ = window->saveGeometry();
    state_ = window->windowState();
    lineWidth_ = controls_.chart->lineWidth();
    valuePixels_ = controls_.readouts->valuePixels();
    readoutsForced_ = controls_.column->readoutsForced();
    on_ = true;

    controls_.statusStrip->hide();
    controls_.pages->tabBar()->hide();
    controls_.chart->setLineWidth(kLineWidth);
    // As large as the screen's height allows, while the row still fits the
    // width the legend leaves beside the chart.
    const QRect screen = window->screen()->geometry();
    // room is the screen width less what the window holds beside the column: with a 1920 screen, a
    // 900 window and a 780 column, room is 1800.
    const int room = screen.width() - (window->width() - controls_.column->width());
    // On a screen 1080 tall, 1080/16 gives 67, above 44, so 67; on one 600 tall, 37 is raised to
    // 44.
    int pixels = std::max(2 * ChannelReadout::kValuePixels, screen.height() / kValueShareOfHeight);
    controls_.readouts->setValuePixels(pixels);
    // The size drops one pixel at a time until the row fits the room or the digits reach the
    // page's size. Each step's width is measured at once because ReadoutPanel::setValuePixels
    // updates the geometry at once.
    while (pixels > ChannelReadout::kValuePixels && controls_.column->rowLeastWidth() > room)
        controls_.readouts->setValuePixels(--pixels);
    controls_.column->setReadoutsForced(true);
    escape_->setEnabled(true);
    // The flags already set are kept, with full screen added, so leave can restore state_ as it
    // was.
    window->setWindowState(state_ | Qt::WindowFullScreen);
    showButtonState();
}

void PresentationView::leave() {
    if (!on_) return;
    on_ = false;
    escape_->setEnabled(false);
    controls_.statusStrip->show();
    controls_.pages->tabBar()->show();
    controls_.chart->setLineWidth(lineWidth_);
    controls_.readouts->setValuePixels(valuePixels_);
    controls_.column->setReadoutsForced(readoutsForced_);
    QWidget* window = controls_.window;
    // The saved state is put back first, and then the saved geometry is restored over it.
    window->setWindowState(state_);
    window->restoreGeometry(geometry_);
    showButtonState();
}

void PresentationView::showButtonState() {
    QAbstractButton* button = controls_.button;
    button->setChecked(on_);
    button->setText(on_ ? tr("Sair (Esc)") : tr("Apresentação"));
    button->setToolTip(on_ ? tr("Volta à janela como estava (Esc)")
                           : tr("A página em tela cheia, para um projetor (F11)"));
}
