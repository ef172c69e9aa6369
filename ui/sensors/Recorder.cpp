#include "Recorder.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "ErrorBox.h"
#include "Guarded.h"
#include "PlainToolTip.h"
#include "RecordingWriter.h"
#include "SaveFileChooser.h"

Recorder::Recorder(Controls controls) : controls_(controls) {}

Recorder::~Recorder() = default;

void Recorder::buttonClicked() {
    if (!controls_.button->isChecked()) {
        if (!recording_) return;
        writeMarker();
        const std::unique_ptr<RecordingWriter> recording = std::move(recording_);
        showState();
        recording->finish();
        showFinished(recording->path(), recording->rows());
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss");
    const QString path =
        chooseSaveFile(controls_.dialogParent,
                       {tr("Gravar leituras"), tr("Dados CSV (*.csv)"), "csv",
                        //: %1 is the date and time the recording starts, 2026-12-17_20-15-00
                        tr("leituras-%1.csv").arg(stamp)});
    try {
        // The recording starts with the next poll; the rows before it are the export's.
        if (!path.isEmpty())
            recording_ = std::make_unique<RecordingWriter>(
                path, valueColumns_ ? valueColumns_() : CsvValueColumns());
        firstSample_.reset();
        awaited_.reset();
    } catch (...) {
        showState();
        throw;
    }
    showState();
}

void Recorder::takePoll(const ReadingsCsvLine& poll) {
    if (!recording_) return;
    if (!firstSample_) firstSample_ = poll.sample;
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

void Recorder::takeMarker(const Marker& marker) {
    writeMarker();
    if (recording_ && firstSample_ && marker.sample >= *firstSample_) awaited_ = marker;
}

void Recorder::takeNote(int number, const std::string& note) {
    if (!awaited_ || awaited_->number != number) return;
    awaited_->note = note;
    writeMarker();
}

void Recorder::writeMarker() {
    if (recording_ && awaited_)
        recording_->appendMarker(awaited_->sample, awaited_->number, awaited_->note);
    awaited_.reset();
}

void Recorder::stop() {
    if (!recording_) return;
    writeMarker();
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
    // The path is whatever the user named: shown as written, never as markup.
    controls_.mark->setToolTip(plainToolTip(
        on ? tr("Gravando em %1").arg(QDir::toNativeSeparators(recording_->path())) : QString()));
}

void Recorder::showFinished(const QString& path, std::size_t rows) {
    // As a save shows: no box to close, the file for a moment at the button, and
    // in its tooltip until the next recording.
    QPushButton* button = controls_.button;
    const QString text = plainToolTip(
        tr("Gravação salva em %1\nLinhas: %2").arg(QDir::toNativeSeparators(path)).arg(rows));
    button->setToolTip(text);
    QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), text, button, {},
                       kFinishedNoticeMs);
}
