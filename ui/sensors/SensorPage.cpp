#include "SensorPage.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolTip>
#include <cstdint>

#include "ChartImage.h"
#include "OpenFileChooser.h"
#include "PlainToolTip.h"
#include "ProfileDialog.h"
#include "ReadingsCsv.h"
#include "ReadingsCsvFormat.h"
#include "ReadingsExport.h"
#include "RecordingViewer.h"
#include "Robotica.h"
#include "SensorChart.h"
#include "UpDown.h"

SensorPage::SensorPage(Controls controls, std::function<TKit&()> kit)
    : controls_(controls), kit_(std::move(kit)), recorder_(controls.recording) {
    // On the button, so that it works where the button can be seen; off while
    // Alt+P is the button's own mnemonic, which two claims would silence.
    resumeKey_ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), controls_.pause);
    resumeKey_->setEnabled(false);
    QObject::connect(resumeKey_, &QShortcut::activated, controls_.pause, &QPushButton::click);
    // A recording carries the values of the channels the profile calibrates when it starts.
    recorder_.setValueColumns(
        [chart = controls.chart] { return csvValueColumns(chart->profile()); });
}

void SensorPage::poll() {
    DynIntegerArray values;
    kit_().ReadSensors(values);
    SensorChart* chart = controls_.chart;
    // The recording gets the poll's line, with what it appended before a failure too.
    ReadingsCsvLine line;
    std::size_t appended = 0;
    const auto record = [&] {
        if (appended == 0) return;
        line.sample = chart->pointCount(0) - 1;
        line.ms = chart->sensorHistory().times().at(line.sample);
        recorder_.takePoll(line);
    };
    try {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int channel = static_cast<int>(i);
            chart->appendReading(channel, values[i]);  // raises for a ninth value
            line.readings[i] = values[i];
            ++appended;
            // The axis follows series 0, which has its point first: the later values of
            // the poll would set the same range again.
            if (i == 0) updateBottomAxis();
        }
    } catch (...) {
        record();
        throw;
    }
    record();
}

void SensorPage::updateBottomAxis() {
    SensorChart* chart = controls_.chart;
    const double m = chart->maxX(0);
    if (controls_.continuous->isChecked()) {
        chart->setBottomMinimum(0);
        chart->setBottomMaximum(m * 1.1);
    } else {
        const auto w = static_cast<std::int16_t>(controls_.width->position());
        chart->setBottomMinimum(m - w > 0 ? m - w : 0);
        chart->setBottomMaximum(m + 10);
    }
}

void SensorPage::channelClicked(int channel) {
    controls_.chart->setShown(channel, controls_.channelBoxes[channel]->isChecked());
}

void SensorPage::widthClicked() {
    controls_.widthText->setText(
        QString::number(static_cast<std::int16_t>(controls_.width->position())));
}

void SensorPage::pauseClicked() {
    QPushButton* pause = controls_.pause;
    const bool paused = pause->isChecked();
    controls_.chart->setPaused(paused);
    // Alt+C continues, as its mnemonic says, and Alt+P, the key that paused, too.
    pause->setText(paused ? tr("&Continuar") : tr("&Pausar"));
    resumeKey_->setEnabled(paused);
}

void SensorPage::exportReadings() {
    showSaved(::exportReadings(controls_.chart, controls_.chart->sensorHistory(),
                               controls_.chart->profile()));
}

void SensorPage::saveImage() {
    QStringList names;
    for (const QCheckBox* box : controls_.channelBoxes) names << box->text();
    showSaved(saveChartImage(*controls_.chart, names));
}

void SensorPage::showSaved(const QString& path) {
    if (path.isEmpty()) return;
    // No box to close: the path shows for a moment at the button, and stays its tooltip.
    QPushButton* button = controls_.exportButton;
    // The path is whatever the user named: shown as written, never as markup.
    const QString text = plainToolTip(tr("Salvo em %1").arg(QDir::toNativeSeparators(path)));
    button->setToolTip(text);
    QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), text, button, {},
                       kSavedNoticeMs);
}

void SensorPage::openRecording() {
    const QString path = chooseOpenFile(controls_.dialogParent, tr("Abrir gravação"),
                                        tr("Dados CSV (*.csv);;Todos os arquivos (*)"));
    if (!path.isEmpty()) RecordingViewer::open(path, controls_.dialogParent);
}

void SensorPage::recordClicked() {
    recorder_.buttonClicked();
}

void SensorPage::editProfile() {
    SensorChart* chart = controls_.chart;
    // What the chart shows now; the points it was given by, while it is the same.
    ProfileFile start = profile_;
    if (start.profile != chart->profile()) start = ProfileFile{chart->profile(), {}};
    ProfileDialog dialog(start, controls_.dialogParent);
    if (dialog.exec() != QDialog::Accepted) return;
    if (const auto chosen = dialog.profile()) {
        profile_ = *chosen;
        chart->setProfile(chosen->profile);
    }
}

void SensorPage::openProfile(const QString& path) {
    profile_ = ProfileFile::load(path);
    controls_.chart->setProfile(profile_.profile);
}
