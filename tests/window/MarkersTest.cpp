// "Marcar" on the live sensor page: the button, its mnemonic and the key M put
// a numbered marker at the newest sample at once and open a line for its note,
// which holds up no poll; a recording or an export made with markers opens with
// them in the recording's window. The chart's menu beside a marker's line edits
// its note afterwards.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "MarkerNote.h"
#include "Marking.h"
#include "ReadingsCsvParser.h"
#include "RecordingPage.h"
#include "UserEvents.h"

namespace {

// Types the note into the open line and presses the key that settles it.
void typeNote(MarkerNote* note, const QString& text, Qt::Key settle) {
    QTest::keyClicks(note, text);
    QTest::keyClick(note, settle);
}

struct MarkingPage : RecordingPage {
    MarkingPage() { w.activateWindow(); }
    // The keys go to the window once it is active.
    [[nodiscard]] bool active() { return QTest::qWaitForWindowActive(&w); }
    MarkerNote* note() const { return w.findChild<MarkerNote*>("EditMarcaNota"); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    [[nodiscard]] bool polls(int count) {
        for (int k = 0; k < count; ++k)
            if (!poll(pollNumber(k))) return false;
        return true;
    }
    // The point halfway up the plot at a sample's column, dx columns beside it.
    QPoint beside(double sample, int dx) {
        chart.replot(QCustomPlot::rpImmediateRefresh);
        return {static_cast<int>(std::lround(chart.xAxis->coordToPixel(sample))) + dx,
                chart.axisRect()->center().y()};
    }
    // Right-clicks the chart at a point: the menu's entry that edits a note, if it offers one.
    QAction* noteEntryAt(QPoint at) {
        rightClick(&chart, at);
        QMenu* menu = w.MenuSensoresExportar;
        auto* entry = chart.findChild<QAction*>("ActionEditarNotaMarca");
        const bool offered = menu->isVisible() && entry && menu->actions().contains(entry);
        return offered ? entry : nullptr;
    }
    // Chooses an entry of the open menu, as a click on it does.
    void choose(QAction* entry) {
        w.MenuSensoresExportar->close();
        entry->trigger();
    }
    // Marks the newest sample and keeps the note typed.
    void mark(const QString& note) {
        w.ButtonSensoresMarcar->click();
        typeNote(this->note(), note, Qt::Key_Return);
    }
    std::string noteOf(int number) const {
        const Marker* m = chart.markers().find(number);
        return m ? m->note : std::string("(none)");
    }
    std::vector<int> numbers() const {
        std::vector<int> all;
        for (const Marker& m : chart.markers().all()) all.push_back(m.number);
        return all;
    }
};

}  // namespace

class MarkersTest : public QObject {
    Q_OBJECT
  private slots:
    // Each way of marking puts marker 1 at the newest sample and opens its note,
    // which Enter keeps and Esc leaves empty; the focus goes back where it was.
    void eachWayMarksTheNewestSampleAndOpensItsNote_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("settle");
        QTest::addColumn<QString>("note");
        for (const char* way : {"button", "Alt+M", "M on a check box", "M on the page's tab"}) {
            QTest::newRow((QString(way) + ", Enter").toUtf8())
                << way << int(Qt::Key_Return) << "vela acesa";
            QTest::newRow((QString(way) + ", Esc").toUtf8()) << way << int(Qt::Key_Escape) << "";
        }
    }
    void eachWayMarksTheNewestSampleAndOpensItsNote() {
        QFETCH(QString, way);
        QFETCH(int, settle);
        QFETCH(QString, note);
        MarkingPage p;
        QVERIFY(p.active());
        QVERIFY(p.polls(7));
        QWidget* before = p.w.CheckBoxSensor[2];
        if (way == "M on the page's tab") before = p.w.PageControlDemo->tabBar();
        before->setFocus(Qt::OtherFocusReason);
        QCOMPARE(p.focused(), before);
        if (way == "button")
            QTest::mouseClick(p.w.ButtonSensoresMarcar, Qt::LeftButton);
        else if (way == "Alt+M")
            QTest::keyClick(&p.w, Qt::Key_M, Qt::AltModifier);
        else
            QTest::keyClick(before, Qt::Key_M);
        QTRY_COMPARE(p.chart.markers().size(), std::size_t{1});
        QCOMPARE(p.chart.markers().all()[0].sample, std::size_t{6});
        QCOMPARE(p.chart.markers().all()[0].number, 1);
        QVERIFY(p.note()->isVisible());
        // Its hint shows whole, the keys that settle it too: inside the frame
        // and the line's own margins of 2 pixels.
        const int frame = p.note()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        QVERIFY2(p.note()->fontMetrics().horizontalAdvance(p.note()->placeholderText()) <=
                     p.note()->width() - 2 * frame - 4,
                 qPrintable(p.note()->placeholderText()));
        QTRY_COMPARE(p.focused(), static_cast<QWidget*>(p.note()));
        // The polls go on while the note is typed.
        QVERIFY(p.polls(2));
        QCOMPARE(p.chart.pointCount(0), std::size_t{9});
        typeNote(p.note(), "vela acesa", static_cast<Qt::Key>(settle));
        QVERIFY(!p.note()->isVisible());
        QCOMPARE(QString::fromStdString(p.chart.markers().all()[0].note), note);
        if (way != "button") QCOMPARE(p.focused(), before);
        QVERIFY(p.fixture.boxes().empty());
    }

    // Letters typed into the note are the note's, M among them; marking again
    // while a note is open keeps what is typed and numbers the next one.
    void theNoteTakesItsOwnKeysAndTheNextMarkerSettlesIt() {
        MarkingPage p;
        QVERIFY(p.active());
        QVERIFY(p.polls(3));
        p.w.ButtonSensoresMarcar->click();
        QTRY_COMPARE(p.focused(), static_cast<QWidget*>(p.note()));
        QTest::keyClicks(p.note(), "mmM");
        QCOMPARE(p.numbers(), std::vector<int>{1});
        QCOMPARE(p.note()->text(), QString("mmM"));
        QVERIFY(p.polls(1));
        QTest::mouseClick(p.w.ButtonSensoresMarcar, Qt::LeftButton);
        QCOMPARE(p.numbers(), (std::vector<int>{1, 2}));
        QCOMPARE(p.chart.markers().all()[0].note, std::string("mmM"));
        QCOMPARE(p.chart.markers().all()[1].sample, std::size_t{3});
        QVERIFY(p.note()->isVisible());
        QCOMPARE(p.note()->number(), 2);
        QVERIFY(p.note()->placeholderText().contains("2"));
        QTest::keyClick(p.note(), Qt::Key_Escape);
        // Drawn on the chart: a line a marker, labelled.
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(p.chart.markerLines().markedColumns().size(), std::size_t{2});
    }

    void nothingIsMarkedWithoutASampleNorOffThePage() {
        MarkingPage p;
        QVERIFY(p.active());
        p.w.ButtonSensoresMarcar->click();
        QVERIFY(p.chart.markers().empty());
        QVERIFY(!p.note()->isVisible());
        QVERIFY(p.polls(2));
        QVERIFY(p.w.ButtonSensoresMarcar->isVisible());
        p.w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        QVERIFY(!p.w.ButtonSensoresMarcar->isVisible());
        p.w.PageControlDemo->tabBar()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(p.w.PageControlDemo->tabBar(), Qt::Key_M);
        QTest::keyClick(&p.w, Qt::Key_M);
        QTest::keyClick(&p.w, Qt::Key_M, Qt::AltModifier);
        QTest::qWait(300);
        QVERIFY(p.chart.markers().empty());
    }

    // The button's mnemonic is one of its own among the buttons shown with it.
    void theMnemonicIsTheButtonsOwn() {
        MarkingPage p;
        QCOMPARE(p.w.ButtonSensoresMarcar->text(), QString("&Marcar"));
        QMap<QChar, QString> taken;
        for (QAbstractButton* b : p.w.findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            const qsizetype at = b->text().indexOf('&');
            if (at < 0 || at + 1 >= b->text().size()) continue;
            const QChar key = b->text()[at + 1].toLower();
            QVERIFY2(!taken.contains(key), qPrintable(b->text() + " and " + taken.value(key)));
            taken[key] = b->text();
        }
        QVERIFY(taken.contains('m'));
    }

    // Markers made while recording go into the file, each at its sample and with
    // its note; one made before the recording's first row is not in it.
    void aRecordingWithMarkersOpensWithThem() {
        MarkingPage p;
        QVERIFY(p.active());
        QVERIFY(p.polls(3));
        const QString path = p.startRecording();
        p.w.ButtonSensoresMarcar->click();  // sample 2: before the recording's rows
        QTest::keyClick(p.note(), Qt::Key_Escape);
        QVERIFY(p.polls(4));  // samples 3 to 6
        p.w.ButtonSensoresMarcar->click();
        QVERIFY(p.polls(2));  // the note typed while the polls go on
        typeNote(p.note(), "a;b \"c\"", Qt::Key_Return);
        p.w.ButtonSensoresMarcar->click();
        QTest::keyClicks(p.note(), "sem Enter");
        // The focus leaves the note for the button: the note is kept.
        QTest::mouseClick(p.w.ButtonSensoresGravar, Qt::LeftButton);
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());

        const LoadedReadings read = loadReadingsCsv(path);
        QCOMPARE(read.firstSample, std::size_t{3});
        const std::vector<Marker> inFile{{3, 2, "a;b \"c\""}, {5, 3, "sem Enter"}};
        QVERIFY(read.history.markers().all() == inFile);
        p.open(path);
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        SensorChart* shown = windows[0]->chart();
        QVERIFY(shown->markers().all() == inFile);
        shown->replot(QCustomPlot::rpImmediateRefresh);
        QStringList labels;
        for (const auto& label : shown->markerLines().labels()) labels << label.text;
        QCOMPARE(labels, (QStringList{"2 a;b \"c\"", "3 sem Enter"}));
        QCOMPARE(shown->markerLines().markedColumns().front(),
                 int(std::lround(shown->xAxis->coordToPixel(6))));
        QVERIFY(p.fixture.boxes().empty());
    }

    // Closing the window while a marker's note is open finishes the recording
    // with that marker in it.
    void closingTheWindowKeepsTheMarkerWhoseNoteIsOpen() {
        MarkingPage p;
        QVERIFY(p.active());
        const QString path = p.startRecording();
        QVERIFY(p.polls(3));
        p.w.ButtonSensoresMarcar->click();
        QTest::keyClicks(p.note(), "aberta");
        p.fixture.close();
        const LoadedReadings read = loadReadingsCsv(path);
        QCOMPARE(read.history.rows(), std::size_t{3});
        QCOMPARE(read.history.markers().size(), std::size_t{1});
        QCOMPARE(read.history.markers().all()[0].sample, std::size_t{2});
        QCOMPARE(read.history.markers().all()[0].number, 1);
    }

    // The menu opened on or beside a marker's line edits its note in the same
    // line, holding the note it has: Enter (or the focus leaving) keeps what is
    // there then, Esc the note as it was. The chart and an export show the result.
    void aMarkersNoteIsEditedFromTheChartsMenu_data() {
        QTest::addColumn<bool>("emptied");  // the line emptied before typing
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("settle");  // 0: the focus leaves for a check box
        QTest::addColumn<QString>("note");
        QTest::newRow("Enter keeps the new note")
            << true << "vela apagada" << int(Qt::Key_Return) << "vela apagada";
        QTest::newRow("typed on after the old note")
            << false << " e apagada" << int(Qt::Key_Return) << "vela acesa e apagada";
        QTest::newRow("Esc keeps the old note")
            << true << "vela apagada" << int(Qt::Key_Escape) << "vela acesa";
        QTest::newRow("an emptied line takes the note away")
            << true << "" << int(Qt::Key_Return) << "";
        QTest::newRow("the focus leaving keeps the new note")
            << true << "apagada" << 0 << "apagada";
    }
    void aMarkersNoteIsEditedFromTheChartsMenu() {
        QFETCH(bool, emptied);
        QFETCH(QString, typed);
        QFETCH(int, settle);
        QFETCH(QString, note);
        MarkingPage p;
        QVERIFY(p.active());
        QVERIFY(p.polls(5));
        p.mark("vela acesa");  // marker 1 at sample 4
        QVERIFY(p.polls(3));
        p.mark("outra");  // marker 2 at sample 7
        QVERIFY(p.polls(5));
        QAction* entry = p.noteEntryAt(p.beside(4, 2));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QString("Editar &nota da marca 1…"));
        p.choose(entry);
        MarkerNote* line = p.note();
        QVERIFY(line->isVisible());
        QCOMPARE(line->number(), 1);
        QCOMPARE(line->text(), QString("vela acesa"));
        QTRY_COMPARE(p.focused(), static_cast<QWidget*>(line));
        if (emptied) {
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(line, Qt::Key_Backspace);
        }
        QTest::keyClicks(line, typed);
        if (settle != 0)
            QTest::keyClick(line, static_cast<Qt::Key>(settle));
        else
            p.w.CheckBoxSensor[1]->setFocus(Qt::MouseFocusReason);
        QVERIFY(!line->isVisible());
        QCOMPARE(QString::fromStdString(p.noteOf(1)), note);
        QCOMPARE(p.noteOf(2), std::string("outra"));
        QCOMPARE(p.numbers(), (std::vector<int>{1, 2}));
        // Drawn with its label, and exported as edited.
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(p.chart.markerLines().labels().front().text,
                 MarkerLines::labelText(*p.chart.markers().find(1)));
        const QString path = p.folder.filePath("editada.csv");
        setSaveFileChooser([path](QWidget*, const SaveFileRequest&) { return path; });
        p.w.ActionExportarDados->trigger();
        const LoadedReadings read = loadReadingsCsv(path);
        QVERIFY(read.history.markers().all() == p.chart.markers().all());
        // The entry leaves the menu once it has closed.
        QTest::qWait(1);
        QVERIFY(!p.w.MenuSensoresExportar->actions().contains(entry));
        QVERIFY(p.fixture.boxes().empty());
    }

    // The entry is offered for the marker whose line is nearest the mouse,
    // within a few pixel columns of it, and for none further away.
    void theMenuOffersTheMarkerBesideTheMouse_data() {
        QTest::addColumn<double>("sample");
        QTest::addColumn<int>("dx");      // pixel columns right of the sample's
        QTest::addColumn<int>("number");  // 0: none
        const int near = Marking::kNear;
        QTest::newRow("on marker 1's line") << 2.0 << 0 << 1;
        QTest::newRow("right of it, within reach") << 2.0 << near << 1;
        QTest::newRow("left of it, within reach") << 2.0 << -near << 1;
        QTest::newRow("out of reach") << 2.0 << near + 1 << 0;
        QTest::newRow("on marker 2's line") << 8.0 << 0 << 2;
        QTest::newRow("between the two") << 5.0 << 0 << 0;
    }
    void theMenuOffersTheMarkerBesideTheMouse() {
        QFETCH(double, sample);
        QFETCH(int, dx);
        QFETCH(int, number);
        MarkingPage p;
        QVERIFY(p.active());
        QVERIFY(p.polls(3));
        p.mark("");
        QVERIFY(p.polls(6));
        p.mark("");
        QVERIFY(p.polls(3));
        // Many columns a sample: the reach is the pixels', not the samples'.
        QVERIFY(p.chart.axisRect()->width() / p.chart.shownRange().size() > 3 * Marking::kNear);
        QAction* entry = p.noteEntryAt(p.beside(sample, dx));
        QCOMPARE(entry != nullptr, number != 0);
        if (entry) QCOMPARE(entry->text(), QString("Editar &nota da marca %1…").arg(number));
        p.w.MenuSensoresExportar->close();
    }

    // A marker written to a running recording keeps there the note it was
    // written with; the chart, an export and the markers after it have the new one.
    void aRunningRecordingKeepsTheNoteAMarkerWasWrittenWith() {
        MarkingPage p;
        QVERIFY(p.active());
        const QString path = p.startRecording();
        QVERIFY(p.polls(3));
        p.mark("antes");  // sample 2, written once its note is kept
        QVERIFY(p.polls(2));
        QAction* entry = p.noteEntryAt(p.beside(2, 0));
        QVERIFY(entry);
        p.choose(entry);
        QTRY_COMPARE(p.focused(), static_cast<QWidget*>(p.note()));
        QTest::keyClick(p.note(), Qt::Key_A, Qt::ControlModifier);
        typeNote(p.note(), "depois", Qt::Key_Return);
        p.mark("nova");  // sample 4
        QTest::mouseClick(p.w.ButtonSensoresGravar, Qt::LeftButton);
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        const std::vector<Marker> inFile{{2, 1, "antes"}, {4, 2, "nova"}};
        QVERIFY(loadReadingsCsv(path).history.markers().all() == inFile);
        QCOMPARE(p.noteOf(1), std::string("depois"));
        QVERIFY(p.fixture.boxes().empty());
    }

    void anExportWithMarkersOpensWithThem() {
        MarkingPage p;
        QVERIFY(p.active());
        QVERIFY(p.polls(5));
        p.w.ButtonSensoresMarcar->click();
        typeNote(p.note(), "pico", Qt::Key_Return);
        QVERIFY(p.polls(5));
        p.w.CheckBoxSensor[0]->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(p.w.CheckBoxSensor[0], Qt::Key_M);
        QTest::keyClick(p.note(), Qt::Key_Escape);
        const QString path = p.folder.filePath("exportada.csv");
        setSaveFileChooser([path](QWidget*, const SaveFileRequest&) { return path; });
        p.w.ActionExportarDados->trigger();
        p.open(path);
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0]->chart()->markers().all() == p.chart.markers().all());
        QCOMPARE(windows[0]->chart()->markers().size(), std::size_t{2});
        QVERIFY(p.fixture.boxes().empty());
    }
};

QTEST_MAIN(MarkersTest)
#include "MarkersTest.moc"
