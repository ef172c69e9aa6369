#include "Marking.h"

#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include "Guarded.h"
#include "MarkerNote.h"
#include "Recorder.h"
#include "SensorChart.h"

namespace {

// Where the note's line opens: below the markers' labels, at the plot's left.
constexpr QPoint kNoteOffset(4, 20);

}  // namespace

Marking::Marking(Controls controls, Recorder& recorder) : controls_(controls), recorder_(recorder) {
    note_ = new MarkerNote(controls.chart,
                           [this](int number, const QString& note) { noteSettled(number, note); });
    QPushButton* button = controls.button;
    QObject::connect(button, &QPushButton::clicked, button, dropping([this] { mark(); }));
    // A plain letter: a text field that has the focus takes it first, as it
    // takes any letter typed into it.
    auto* onPage = new QShortcut(QKeySequence(Qt::Key_M), controls.page);
    onPage->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(onPage, &QShortcut::activated, button, dropping([this] { mark(); }));
    for (QWidget* beside :
         {static_cast<QWidget*>(controls.pages->tabBar()), static_cast<QWidget*>(button)}) {
        auto* key = new QShortcut(QKeySequence(Qt::Key_M), beside);
        key->setContext(Qt::WidgetShortcut);
        QObject::connect(key, &QShortcut::activated, button, dropping([this] {
                             if (onThePage()) mark();
                         }));
    }
    const auto showButton = [this] { controls_.button->setVisible(onThePage()); };
    QObject::connect(controls.pages, &QTabWidget::currentChanged, button, dropping(showButton));
    showButton();
}

Marking::~Marking() {
    delete note_;
}

bool Marking::onThePage() const {
    return controls_.pages->currentIndex() == controls_.pageIndex;
}

void Marking::mark() {
    SensorChart* chart = controls_.chart;
    if (chart->pointCount(0) == 0) return;
    note_->settle();
    const Marker& marker = chart->markNewest();
    const int number = marker.number;
    recorder_.takeMarker(marker);
    note_->open(number, chart->axisRect()->topLeft() + kNoteOffset);
}

void Marking::noteSettled(int number, const QString& note) {
    controls_.chart->setMarkerNote(number, note.toStdString());
    const Marker* marker = controls_.chart->markers().find(number);
    recorder_.takeNote(number, marker ? marker->note : std::string());
}
