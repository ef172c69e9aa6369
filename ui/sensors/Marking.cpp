/*
 * Wires one way of marking to several triggers: the button, M anywhere within the page, and M on
 * the tab bar or the button while the page's tab is current; all of them call mark. mark settles
 * any open note, puts a marker at the newest sample, hands it to the recorder and opens the note's
 * line for it. The line reports back through noteSettled, which stores the note in the chart and
 * passes it on to the recorder. The chart's context menu gets an edit entry from offerNoteEdit for
 * the marker nearest the click, and that entry calls editNote with the number kept in offered_.
 */
#include "Marking.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <optional>

#include "Guarded.h"
#include "MarkerNote.h"
#include "Recorder.h"
#include "SensorChart.h"

namespace {

// Where the note's line opens: below the markers' labels, at the plot's left.
constexpr QPoint kNoteOffset(4, 20);

// The number of the drawn marker whose line lies nearest the pixel column of
// at, within near columns of it; none when there is no such marker or at is
// off the plot.
std::optional<int> markerNear(const SensorChart& chart, QPoint at, int near) {
    const QCPAxis* axis = chart.xAxis;
    // The scan below takes pixel columns to grow with the sample; on a reversed axis the window's
    // two ends would swap.
    if (!chart.axisRect()->rect().contains(at) || axis->rangeReversed()) return std::nullopt;
    const Markers& markers = chart.markers();
    // An axis coordinate is sampleOffset plus a marker's sample, hence the subtraction here and
    // the addition below.
    const auto offset = static_cast<double>(chart.sampleOffset());
    const std::size_t drawn = chart.drawnLength(0);
    // The window is at's column plus or minus near, with half a pixel more on each side: with x
    // 100 and near 4 it runs from pixel 95.5 to 104.5.
    const double upto = axis->pixelToCoord(at.x() + near + 0.5) - offset;
    std::optional<int> nearest;
    // Starting at near + 0.5 takes a rounded column 4 away but not one 5 away; only a strictly
    // smaller distance replaces, so on a tie the earlier marker wins.
    double best = near + 0.5;
    for (std::size_t k = markers.firstFrom(axis->pixelToCoord(at.x() - near - 0.5) - offset);
         k < markers.size(); ++k) {
        const Marker& m = markers.all()[k];
        // Markers are scanned in order, so the first one not yet drawn, or past the window, ends
        // the scan.
        if (m.sample >= drawn || static_cast<double>(m.sample) > upto) break;
        const double column =
            std::round(axis->coordToPixel(offset + static_cast<double>(m.sample)));
        if (const double d = std::abs(column - at.x()); d < best) {
            best = d;
            nearest = m.number;
        }
    }
    return nearest;
}

}  // namespace

Marking::Marking(Controls controls, Recorder& recorder) : controls_(controls), recorder_(recorder) {
    // The line's callback captures this, which is why the destructor deletes the line before
    // anything else.
    note_ = new MarkerNote(controls.chart,
                           [this](int number, const QString& note) { noteSettled(number, note); });
    QPushButton* button = controls.button;
    QObject::connect(button, &QPushButton::clicked, button, dropping([this] { mark(); }));
    // A plain letter: a text field that has the focus takes it first, as it
    // takes any letter typed into it.
    auto* onPage = new QShortcut(QKeySequence(Qt::Key_M), controls.page);
    // Fires while the focus is on the page or on any widget within it.
    onPage->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(onPage, &QShortcut::activated, button, dropping([this] { mark(); }));
    // The tab bar and the button lie outside the page, so each gets its own key, and it only marks
    // while the page's tab is current.
    for (QWidget* beside :
         {static_cast<QWidget*>(controls.pages->tabBar()), static_cast<QWidget*>(button)}) {
        auto* key = new QShortcut(QKeySequence(Qt::Key_M), beside);
        key->setContext(Qt::WidgetShortcut);
        QObject::connect(key, &QShortcut::activated, button, dropping([this] {
                             if (onThePage()) mark();
                         }));
    }
    // Belongs to no menu here; offerNoteEdit puts it into each context menu as that menu opens.
    edit_ = new QAction(controls.chart);
    edit_->setObjectName("ActionEditarNotaMarca");
    QObject::connect(edit_, &QAction::triggered, controls.chart,
                     dropping([this] { editNote(offered_); }));
    separator_ = new QAction(controls.chart);
    separator_->setSeparator(true);
    const auto showButton = [this] { controls_.button->setVisible(onThePage()); };
    QObject::connect(controls.pages, &QTabWidget::currentChanged, button, dropping(showButton));
    // Run once by hand, since currentChanged does not fire for the tab already shown.
    showButton();
}

Marking::~Marking() {
    // A QPointer reads null once the chart has destroyed its child, and deleting null does
    // nothing.
    delete note_;
    delete edit_;
    delete separator_;
}

bool Marking::onThePage() const {
    return controls_.pages->currentIndex() == controls_.pageIndex;
}

void Marking::mark() {
    SensorChart* chart = controls_.chart;
    if (chart->pointCount(0) == 0) return;
    // Settling first lets the recorder write the previous marker with its note before the new
    // marker takes its place.
    note_->settle();
    const Marker& marker = chart->markNewest();
    const int number = marker.number;
    recorder_.takeMarker(marker);
    note_->open(number, chart->axisRect()->topLeft() + kNoteOffset);
}

void Marking::editNote(int number) {
    // Settled first: the note being typed may be this marker's own.
    note_->settle();
    const Marker* marker = controls_.chart->markers().find(number);
    // A number with no marker opens nothing; the note settled above stays settled.
    if (!marker) return;
    note_->open(number, controls_.chart->axisRect()->topLeft() + kNoteOffset,
                QString::fromStdString(marker->note));
}

void Marking::offerNoteEdit(QMenu* menu, QPoint at) {
    // Removed first, so a menu that is shown again never holds the entries twice.
    menu->removeAction(edit_);
    menu->removeAction(separator_);
    const std::optional<int> number = markerNear(*controls_.chart, at, kNear);
    if (!number) return;
    offered_ = *number;
    edit_->setText(tr("Editar &nota da marca %1…").arg(*number));
    // value(0) is null for an empty menu, and inserting before null appends.
    menu->insertActions(menu->actions().value(0), {edit_, separator_});
    // Taken out once the menu has closed and the chosen entry has run.
    QObject::connect(menu, &QMenu::aboutToHide, edit_, dropping([this, menu] {
                         QTimer::singleShot(0, menu, dropping([this, menu] {
                                                if (menu->isVisible()) return;
                                                menu->removeAction(edit_);
                                                menu->removeAction(separator_);
                                            }));
                     }),
                     Qt::SingleShotConnection);
}

void Marking::noteSettled(int number, const QString& note) {
    controls_.chart->setMarkerNote(number, note.toStdString());
    const Marker* marker = controls_.chart->markers().find(number);
    // The recorder gets the note as the chart kept it, and an empty one if the marker is gone.
    recorder_.takeNote(number, marker ? marker->note : std::string());
}
