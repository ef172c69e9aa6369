#include "Recorder.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ErrorBox.h"
#include "Guarded.h"
#include "RecordingWriter.h"
#include "SaveFileChooser.h"

Recorder::Recorder(Controls controls) : controls_(controls) {}

Recorder::~Recorder() = default;

void Recorder::buttonClicked() {
    if (!controls_.button->isChecked()) {
        stop();
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss");
    const QString path = chooseSaveFile(
        controls_.dialogParent,
        {tr("Gravar leituras"), tr("Dados CSV (*.csv)"), "csv", "leituras-" + stamp + ".csv"});
    try {
        // The recording starts with the next poll; the rows before it are the export's.
        if (!path.isEmpty()) recording_ = std::make_unique<RecordingWriter>(path);
    } catch (...) {
        showState();
        throw;
    }
    showState();
}

void Recorder::takePoll(const ReadingsCsvLine& poll) {
    if (!recording_) return;
    recording_->append(poll);
    if (const auto failure = recording_->failure()) {
        // The chart and the polls go on; the file keeps what was written. The
        // box opens once the poll's timer tick is over: a modal box opened within
        // it would hold that timer, and the polls with it, until it closed.
        recording_.reset();
        showState();
        QTimer::singleShot(0, controls_.button, [message = *failure] {
            dropFailures([&message] { showErrorBox(message); });
        });
        return;
    }
    controls_.mark->setText(QString::fromUtf8("\u25CF %1").arg(recording_->rows()));
}

void Recorder::stop() {
    if (!recording_) return;
    const std::unique_ptr<RecordingWriter> recording = std::move(recording_);
    showState();
    recording->finish();
}

void Recorder::showState() {
    const bool on = recording_ != nullptr;
    controls_.button->setChecked(on);
    controls_.button->setText(on ? tr("Parar &gravação") : tr("&Gravar"));
    controls_.mark->setVisible(on);
    if (on) controls_.mark->setText(QString::fromUtf8("\u25CF 0"));
}
