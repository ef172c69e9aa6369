// The sensor profile on the window: without one everything is as it always
// was; with one the legend, the series' colours, the cursor's tooltip, the
// exported and recorded files, the picture and a reopened recording speak the
// channels' names, units and calibrated values. The profile's dialog and its
// files, good and bad.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "ChannelLegend.h"
#include "ChartCursor.h"
#include "ProfileChannelRow.h"
#include "ProfileDialog.h"
#include "RecordingPage.h"

namespace {

// The legend's captions when no profile is set, indexed by channel; the tests compare against them
// to show that a profile leaves the channels it does not name as they were, and that a cleared
// profile restores all of them.
const char* const kTodayCaptions[kSensorChannels] = {
    "00 - Anlógico", "01 - Anlógico", "02 - Anlógico", "03 - Digital",
    "04 - Anlógico", "05 - Anlógico", "06 - Anlógico", "07 - Digital"};

// Returns the whole file, or an empty array when it cannot be opened, so a file that was never
// written simply fails the comparison it is used in.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The page with a chart big enough to point at, exports and pictures answered.
struct ProfilePage : RecordingPage {
    // The size gives the plot room, so that hover can turn a sample's X into a pixel inside the
    // axis rect.
    ProfilePage() { w.resize(900, 500); }
    // Sends one move with no button held straight to the chart through sendEvent, so the cursor
    // handles it at once and its tooltip describes that sample; the Y a third of the way down only
    // keeps the point inside the plot.
    void hover(double sample) {
        QTest::qWait(1);  // the queued replot lays the plot out
        const QPointF at(chart.xAxis->coordToPixel(sample),
                         chart.axisRect()->top() + chart.axisRect()->height() / 3.0);
        QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
    }
    // Reads what the cursor shows, so a test calls hover first.
    QString tip() const { return w.CursorSensores->tooltipText(); }
    // Answers the save chooser with a path in the page's folder, triggers the export action and
    // returns the bytes written; the name parameter lets a test export to another file.
    QByteArray exported(const QString& name = "exportado.csv") {
        const QString path = folder.filePath(name);
        setSaveFileChooser([path](QWidget*, const SaveFileRequest&) { return path; });
        w.ActionExportarDados->trigger();
        return readAll(path);
    }
    // Runs `with` on the profile's dialog, opened from the menu, once it shows;
    // a dialog left open is cancelled.
    void withDialog(const std::function<void(ProfileDialog&)>& with) {
        // Posted with no delay, the search runs only when the event loop turns again, which is
        // after trigger has begun showing the dialog; run straight away, it would find no visible
        // dialog.
        QTimer::singleShot(0, [with] {
            // Every visible ProfileDialog among the top-level widgets gets `with`, so a test sees
            // the dialog the menu opened.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<ProfileDialog*>(top);
                    dialog && dialog->isVisible()) {
                    with(*dialog);
                    // A dialog still open, for instance one whose accept refused a fault, is
                    // rejected here so that the action returns and the test can go on.
                    if (dialog->isVisible()) dialog->reject();
                }
        });
        // The timer is armed before the action, so it is already waiting when the dialog opens.
        w.ActionPerfilSensores->trigger();
    }
};

// Only channel 1 is set: the name "Sensor", the unit "u", the given calibration and decimals, and
// empty braces for the colour, so the series keeps its default colour.
SensorProfile calibratedChannel1(const Calibration& calibration, int decimals) {
    SensorProfile profile;
    profile.channel(1) = {"Sensor", "u", calibration, decimals, {}};
    return profile;
}

}  // namespace

class SensorProfileTest : public QObject {
    Q_OBJECT
  private slots:
    void withoutAProfileEverythingIsAsBefore() {
        ProfilePage p;
        QVERIFY(p.chart.profile().isEmpty());
        // Checks the state with no profile on all eight channels: caption, no tooltip, pen colour
        // and panel colour. It runs once at the start and again after a profile has been set and
        // cleared.
        const auto today = [&p] {
            for (int c = 0; c < kSensorChannels; ++c) {
                QCOMPARE(p.w.CheckBoxSensor[c]->text(), QString(kTodayCaptions[c]));
                QVERIFY(p.w.CheckBoxSensor[c]->toolTip().isEmpty());
                QCOMPARE(p.chart.seriesPen(c).color(), SensorChart::seriesColor(c));
                QCOMPARE(p.w.PanelSensor[c]->palette().color(QPalette::Window),
                         SensorChart::seriesColor(c));
            }
        };
        today();
        // With no calibration the tooltip lists each channel's raw reading; only its end, from
        // channel 1 on, is compared.
        QVERIFY(p.poll({1, 512, 3, 1, 5, 6, 7, 0}));
        p.hover(0);
        QVERIFY2(p.tip().endsWith("</span> 1: 512<br><span style='color:#ffff00'>&#9632;</span> "
                                  "2: 3<br><span style='color:#0000ff'>&#9632;</span> 3: 1<br>"
                                  "<span style='color:#000000'>&#9632;</span> 4: 5<br><span "
                                  "style='color:#808080'>&#9632;</span> 5: 6<br><span "
                                  "style='color:#ff00ff'>&#9632;</span> 6: 7<br><span "
                                  "style='color:#008080'>&#9632;</span> 7: 0"),
                 qPrintable(p.tip()));
        // With no profile the export has just the sample, the time and the eight raw columns, and
        // the time is written with a comma as the decimal separator.
        QCOMPARE(p.exported(),
                 QByteArray("amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;"
                            "canal7\n0;0,050;1;512;3;1;5;6;7;0\n"));
        // A profile given and cleared again leaves nothing behind.
        SensorProfile profile;
        // Channel 2 gets a name, a unit, a calibration, one decimal and a colour; its caption and
        // tooltip both become "name (unit)".
        profile.channel(2) = {"Luz", "lx", Calibration{2, 0}, 1, 0x123456};
        p.chart.setProfile(profile);
        QCOMPARE(p.w.CheckBoxSensor[2]->text(), QString("Luz (lx)"));
        QCOMPARE(p.w.CheckBoxSensor[2]->toolTip(), QString("Luz (lx)"));
        // The channels the profile leaves alone keep today's caption, without a tooltip.
        for (int c : {0, 1, 3, 7}) {
            QCOMPARE(p.w.CheckBoxSensor[c]->text(), QString(kTodayCaptions[c]));
            QVERIFY(p.w.CheckBoxSensor[c]->toolTip().isEmpty());
            QCOMPARE(p.chart.seriesPen(c).color(), SensorChart::seriesColor(c));
        }
        // An empty profile must bring back every caption, tooltip and colour that today checks.
        p.chart.setProfile({});
        today();
    }

    // One calibration on channel 1, each reading's value as the tooltip shows it
    // and as the export and the recording write it.
    void aCalibrationsValueIsTheSameShownExportedAndRecorded_data() {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("reading");
        QTest::addColumn<QString>("value");
        // The line through reading 0 at -40 and reading 1023 at 125 gives 512 × 165 / 1023 − 40 =
        // 42.58 to two decimals, and 2046 gives 290, past the second point.
        const Calibration celsius = *Calibration::fromPoints(0, -40, 1023, 125);
        // Points (100, 50) and (900, 10) give a gain of −0.05 and an offset of 55, so 1023 gives
        // 3.85 and 65535 gives −3221.75, shown to one decimal as "-3221,8".
        const Calibration falling = *Calibration::fromPoints(100, 50, 900, 10);
        QTest::newRow("two points at 0") << celsius.gain << celsius.offset << 1 << 0 << "-40,0";
        QTest::newRow("two points at 1023")
            << celsius.gain << celsius.offset << 1 << 1023 << "125,0";
        QTest::newRow("two points at 512") << celsius.gain << celsius.offset << 2 << 512 << "42,58";
        QTest::newRow("two points beyond 1023")
            << celsius.gain << celsius.offset << 1 << 2046 << "290,0";
        QTest::newRow("negative slope at 0") << falling.gain << falling.offset << 0 << 0 << "55";
        QTest::newRow("negative slope at 1023")
            << falling.gain << falling.offset << 2 << 1023 << "3,85";
        QTest::newRow("negative slope below zero")
            << falling.gain << falling.offset << 1 << 65535 << "-3221,8";
        // The value is 0.5 × 1 − 10 = −9.5, shown to three decimals with a comma as the separator.
        QTest::newRow("gain and offset") << 0.5 << -10.0 << 3 << 1 << "-9,500";
        QTest::newRow("gain and offset, the largest reading")
            << 1000.0 << 0.0 << 0 << 65535 << "65535000";
        // The value is −0.3, which rounds to zero with no decimals and must be written "0", not
        // "-0".
        QTest::newRow("rounding to zero keeps no sign") << 0.001 << -0.3 << 0 << 0 << "0";
    }
    void aCalibrationsValueIsTheSameShownExportedAndRecorded() {
        QFETCH(double, gain);
        QFETCH(double, offset);
        QFETCH(int, decimals);
        QFETCH(int, reading);
        QFETCH(QString, value);
        ProfilePage p;
        p.chart.setProfile(calibratedChannel1({gain, offset}, decimals));
        const QString recording = p.startRecording();
        // Channel 1 carries the reading under test; the other channels have fixed values, so the
        // expected line below can be written out in full.
        QVERIFY(p.poll({7, static_cast<std::uint16_t>(reading), 3, 1, 5, 6, 7, 0}));
        p.w.ButtonSensoresGravar->click();
        p.hover(0);
        // The tooltip gives the calibrated value with its unit, followed by the raw reading in
        // parentheses.
        QVERIFY2(p.tip().contains(QString("</span> Sensor: %1 u (%2)<br>").arg(value).arg(reading)),
                 qPrintable(p.tip()));
        // The export and the recording share one header: the ten base columns, then one column for
        // the calibrated channel named with its name and unit. Its value is the same text as in
        // the tooltip.
        const QByteArray line =
            QString("0;0,050;7;%1;3;1;5;6;7;0;%2\n").arg(reading).arg(value).toUtf8();
        const QByteArray header =
            "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;"
            "canal6;canal7;canal1 Sensor (u)\n";
        QCOMPARE(p.exported(), header + line);
        QCOMPARE(readAll(recording), header + line);
    }

    void aProfileNamesTheLegendColoursTheSeriesAndTheRecordingKeepsIt() {
        ProfilePage p;
        SensorProfile profile;
        // Channel 0 has a calibration and its own colour, channel 1 a calibration and no colour,
        // channel 3 a name alone, and channel 2 nothing, so each kind of entry can be checked.
        profile.channel(0) = {"Luz", "lx", Calibration::fromPoints(0, 0, 1023, 1000), 0, 0xe0a000};
        profile.channel(1) = {
            "Temperatura", "°C", Calibration::fromPoints(0, -40, 1023, 125), 1, {}};
        profile.channel(3) = {"Botão", "", {}, 0, {}};
        p.chart.setProfile(profile);
        QCOMPARE(p.w.CheckBoxSensor[0]->text(), QString("Luz (lx)"));
        QCOMPARE(p.w.CheckBoxSensor[1]->text(), QString("Temperatura (°C)"));
        QCOMPARE(p.w.CheckBoxSensor[3]->text(), QString("Botão"));
        QCOMPARE(p.w.CheckBoxSensor[2]->text(), QString(kTodayCaptions[2]));
        QCOMPARE(p.chart.seriesPen(0).color(), QColor(0xe0, 0xa0, 0x00));
        QCOMPARE(p.w.PanelSensor[0]->palette().color(QPalette::Window), QColor(0xe0, 0xa0, 0x00));
        QCOMPARE(p.chart.seriesPen(1).color(), SensorChart::seriesColor(1));

        const QString recording = p.startRecording();
        // Thirty polls give the recording its data and the hover at sample 10 a sample to point
        // at.
        for (int k = 0; k < 30; ++k) QVERIFY(p.poll(pollNumber(k)));
        p.w.ButtonSensoresGravar->click();
        p.hover(10);
        QVERIFY2(p.tip().contains("Botão: 0<br>"),
                 qPrintable(p.tip()));  // not calibrated: no reading twice

        // The picture's legend names the channels with their units.
        const QString picture = p.folder.filePath("grafico.svg");
        setSaveFileChooser([picture](QWidget*, const SaveFileRequest&) { return picture; });
        p.w.ActionSalvarImagem->trigger();
        const QByteArray svg = readAll(picture);
        QVERIFY(svg.contains("Luz (lx)") && svg.contains("Temperatura (°C)"));

        // Read back, the recording shows the names, units and values it carries.
        p.open(recording);
        // Opening the recording must give exactly one viewer window.
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        RecordingViewer& viewer = *windows[0];
        QCOMPARE(viewer.channelBox(1)->text(), QString("Temperatura (°C)"));
        QCOMPARE(viewer.channelBox(3)->text(), QString(kTodayCaptions[3]));  // no column of its own
        // The profile the viewer rebuilds from the file must format channel 1 as the profile set
        // at the start does, at the bottom, middle and top of the reading range.
        for (int reading : {0, 400, 1023})
            QCOMPARE(ChartCursor::valueText(viewer.chart()->profile(), 1, reading),
                     ChartCursor::valueText(profile, 1, reading));
        // No message box was shown at any step.
        QVERIFY(p.fixture.boxes().empty());
    }

    void aBadProfileFileChangesNothing() {
        ProfilePage p;
        // The example profile is loaded first, so that a refused file can be shown to leave a
        // non-empty profile untouched.
        p.w.openProfile(RQT_EXAMPLE_PROFILE);
        const SensorProfile example = p.chart.profile();
        QCOMPARE(p.w.CheckBoxSensor[0]->text(), QString("Luz (lx)"));
        const QString bad = p.folder.filePath("ruim.json");
        // The file gives a format and a version but an empty list of channels; openProfile throws,
        // and the profile and caption must stay as they were.
        writeFile(bad, R"({"format": "rqt7100-sensor-profile", "version": 1, "channels": []})");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.w.openProfile(bad));
        QCOMPARE(p.chart.profile(), example);
        QCOMPARE(p.w.CheckBoxSensor[0]->text(), QString("Luz (lx)"));
    }

    void theDialogGivesTheChartWhatItSays() {
        ProfilePage p;
        p.withDialog([](ProfileDialog& d) {
            ProfileChannelRow& row = d.row(1);
            row.name()->setText("Temperatura");
            row.unit()->setText("°C");
            row.kind()->setCurrentIndex(ProfileChannelRow::Points);
            for (int k = 0; k < 4; ++k)
                row.number(k)->setText(QStringList{"0", "-40", "1023", "125,5"}[k]);
            row.decimals()->setValue(1);
            row.setColour(0x00aa00);
            d.row(4).kind()->setCurrentIndex(ProfileChannelRow::GainOffset);
            d.row(4).number(0)->setText("0.5");
            d.row(4).number(1)->setText("-3");
            d.accept();
        });
        QCOMPARE(p.chart.profile().channel(1),
                 (ChannelProfile{"Temperatura", "°C", Calibration::fromPoints(0, -40, 1023, 125.5),
                                 1, 0x00aa00}));
        // A row given only a calibration keeps an empty name and unit, zero decimals and no
        // colour.
        QCOMPARE(p.chart.profile().channel(4),
                 (ChannelProfile{"", "", Calibration{0.5, -3}, 0, {}}));
        // Opened again, it shows the points it was given, not the line they make.
        p.withDialog(
            [](ProfileDialog& d) { QCOMPARE(d.row(1).number(3)->text(), QString("125,5")); });
    }

    void theDialogRefusesAFaultAndKeepsTheChartsProfile_data() {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("said");
        QTest::newRow("the same reading twice")
            << QStringList{"512", "1", "512", "2"}
            << "canal 1: os dois pontos da calibração têm a mesma leitura, 512";
        QTest::newRow("a word") << QStringList{"0", "zero", "1023", "5"}
                                << "canal 1: \"zero\" não é um número (valor x)";
        QTest::newRow("nothing typed")
            << QStringList{"", "", "", ""} << "canal 1: \"\" não é um número";
        // These points give a gain of a million million, which the dialog refuses.
        QTest::newRow("a huge gain") << QStringList{"0", "0", "0,000001", "1000000"}
                                     << "canal 1: a calibração deve ter ganho";
    }
    void theDialogRefusesAFaultAndKeepsTheChartsProfile() {
        QFETCH(QStringList, numbers);
        QFETCH(QString, said);
        ProfilePage p;
        p.w.openProfile(RQT_EXAMPLE_PROFILE);
        const SensorProfile before = p.chart.profile();
        bool stayedOpen = false;
        QString shown;
        p.withDialog([&](ProfileDialog& d) {
            d.row(1).kind()->setCurrentIndex(ProfileChannelRow::Points);
            for (int k = 0; k < 4; ++k) d.row(1).number(k)->setText(numbers[k]);
            // Accepting with a fault leaves the dialog open, with the message in its fault label.
            d.accept();
            stayedOpen = d.isVisible();
            shown = d.fault()->text();
            // Saving takes no faulty profile either.
            const QString path = QDir::temp().filePath("never-written.json");
            setSaveFileChooser([path](QWidget*, const SaveFileRequest&) { return path; });
            d.saveButton()->click();
            QVERIFY(!QFile::exists(path));
        });
        QVERIFY(stayedOpen);
        QVERIFY2(shown.startsWith(said), qPrintable(shown));
        // The dialog is rejected afterwards by withDialog, so the chart still has the example
        // profile.
        QCOMPARE(p.chart.profile(), before);
    }

    void theDialogsFilesOpenSaveAndClear() {
        ProfilePage p;
        const QString saved = p.folder.filePath("perfil.json");
        const QString bad = p.folder.filePath("ruim.json");
        // A file with the right format but version 3, which opening must refuse with a message
        // that names the file and the version.
        writeFile(bad, "{\"format\": \"rqt7100-sensor-profile\", \"version\": 3}");
        p.withDialog([&](ProfileDialog& d) {
            setOpenFileChooser([](QWidget*, const QString&, const QString&) {
                return QString(RQT_EXAMPLE_PROFILE);
            });
            // Opening fills the rows from the example file and saving writes them out; then the
            // bad file leaves the rows as they were, clearing empties them, and accepting gives
            // the chart an empty profile.
            d.openButton()->click();
            QCOMPARE(d.row(0).name()->text(), QString("Luz"));
            setSaveFileChooser([saved](QWidget*, const SaveFileRequest&) { return saved; });
            d.saveButton()->click();
            // A bad file is said, and the lines keep what they had.
            setOpenFileChooser([bad](QWidget*, const QString&, const QString&) { return bad; });
            d.openButton()->click();
            QCOMPARE(d.row(0).name()->text(), QString("Luz"));
            d.clearButton()->click();
            QVERIFY(d.row(0).name()->text().isEmpty());
            QCOMPARE(d.row(0).kind()->currentIndex(), int(ProfileChannelRow::None));
            d.accept();
        });
        // Exactly one message box is shown, the one for the bad file.
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        const QString box = p.fixture.boxes()[0].text;
        QVERIFY2(box.contains(bad) && box.contains("é da versão 3"), qPrintable(box));
        QVERIFY(p.chart.profile().isEmpty());
        // The saved file reads back equal to the example in both the profile and the typed points,
        // so saving keeps the points and not only the line they make.
        QCOMPARE(ProfileFile::load(saved).profile, ProfileFile::load(RQT_EXAMPLE_PROFILE).profile);
        QCOMPARE(ProfileFile::load(saved).points, ProfileFile::load(RQT_EXAMPLE_PROFILE).points);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SensorProfileTest)
#include "SensorProfileTest.moc"
