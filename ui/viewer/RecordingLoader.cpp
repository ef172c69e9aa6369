/*
 * Reads a recording's file on a DetachableThread while the GUI thread watches it through a Shared
 * block that both hold, so the thread may outlive the loader. The thread writes the progress
 * counters as it goes and, at the end, the result under the mutex, then queues a call to look. The
 * loader's timer also runs look, which moves the progress dialog until the result is there. Once
 * it takes the result, the loader stops its timer, deletes the dialog, schedules its own deletion,
 * and then opens a RecordingViewer or shows the error.
 */
#include "RecordingLoader.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "DetachableThread.h"
#include "ErrorBox.h"
#include "Guarded.h"
#include "ReadingsCsvParser.h"
#include "RecordingViewer.h"

namespace {

// How often look refreshes the progress: 50 ms gives about twenty updates a second.
constexpr int kLookIntervalMs = 50;
// The dialog's range is 0 to 1000: 300 bytes read of 1200 sets the value to 250.
constexpr int kProgressSteps = 1000;
// How long a loader that goes before its reading ends waits for it.
constexpr auto kLetGo = std::chrono::milliseconds(1000);

}  // namespace

// What the reading thread shares with the loader, which it may outlive.
struct RecordingLoader::Shared {
    // These are written without the mutex, so look may pair a newer read with an older size, which
    // the clamp in look absorbs.
    std::atomic<std::uint64_t> read{0}, size{0};
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    RecordingLoader* waiting = nullptr;  // told at once when the reading ends; none once gone
    // The thread sets done, recording and failure in one locked step, so look sees all three or
    // none.
    bool done = false;
    std::optional<LoadedReadings> recording;  // none when cancelled
    std::optional<QString> failure;
};

RecordingLoader::RecordingLoader(const QString& path, QWidget* owner)
    : QObject(owner), path_(path), owner_(owner), shared_(std::make_shared<Shared>()) {
    setObjectName("RecordingLoader");
    // This is set before the thread exists, so even a very fast reading finds a loader to tell.
    shared_->waiting = this;
    progress_ = new QProgressDialog(tr("Lendo %1…").arg(QFileInfo(path).fileName()), tr("Cancelar"),
                                    0, kProgressSteps, owner);
    progress_->setObjectName("ProgressGravacao");
    progress_->setWindowTitle(tr("Abrir gravação"));
    progress_->setWindowModality(Qt::NonModal);  // the window and its polls go on
    // With both off, a value that reaches the maximum before done is set neither hides nor resets
    // the dialog; look deletes it itself.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(kShowProgressAfterMs);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, dropping([this] { cancel(); }));

    // The thread's copy of shared_ keeps the block alive after the loader is deleted.
    reader_ = std::make_unique<DetachableThread>([shared = shared_, path] {
        std::optional<LoadedReadings> recording;
        std::optional<QString> failure;
        try {
            // This stores the counts and returns false once the reading is cancelled.
            recording = loadReadingsCsv(path, [&shared](std::uint64_t read, std::uint64_t size) {
                shared->read = read;
                shared->size = size;
                return !shared->cancelled;
            });
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
        } catch (...) {
            // An exception that is not a std::exception still counts as a failure, with no
            // message.
            failure = QString();
        }
        const std::lock_guard lock(shared->mutex);
        shared->recording = std::move(recording);
        shared->failure = std::move(failure);
        shared->done = true;
        // The check and the queued call happen under the lock, so the destructor cannot clear
        // waiting between them; look then runs on the loader's thread.
        if (RecordingLoader* loader = shared->waiting)
            QMetaObject::invokeMethod(loader, reporting([loader] { loader->look(); }),
                                      Qt::QueuedConnection);
    });
    timer_ = new QTimer(this);
    timer_->setInterval(kLookIntervalMs);
    connect(timer_, &QTimer::timeout, this, reporting([this] { look(); }));
    timer_->start();
}

RecordingLoader::~RecordingLoader() {
    {
        // No word is sent to this loader once it goes; one sent already goes with it.
        const std::lock_guard lock(shared_->mutex);
        shared_->waiting = nullptr;
    }
    shared_->cancelled = true;
    if (reader_) reader_->waitFor(kLetGo);
    // progress_ is a QPointer, so a dialog already deleted, with its owner or in look, leaves it
    // null and the delete does nothing.
    delete progress_;
}

void RecordingLoader::cancel() {
    shared_->cancelled = true;
    // The loader stays alive: the thread ends on its next progress callback, and look then ends
    // the loading as usual.
    if (progress_) progress_->hide();
}

void RecordingLoader::look() {
    std::optional<LoadedReadings> recording;
    std::optional<QString> failure;
    {
        const std::lock_guard lock(shared_->mutex);
        // The timer and the queued call can both arrive after done; ended_ lets only the first one
        // finish the loading.
        if (ended_) return;
        if (!shared_->done) {
            const std::uint64_t size = shared_->size;
            const std::uint64_t read = std::min<std::uint64_t>(shared_->read, size);
            // A size of 0 is skipped, which avoids dividing by zero.
            if (progress_ && !shared_->cancelled && size > 0)
                progress_->setValue(static_cast<int>(read * kProgressSteps / size));
            return;
        }
        recording = std::move(shared_->recording);
        failure = std::move(shared_->failure);
        ended_ = true;
    }
    timer_->stop();
    // done is set just before the thread ends, so this wait is normally short.
    reader_->waitFor(kLetGo);
    delete progress_;
    // Deletion waits for the event loop, so this loader stays valid through the emit below.
    deleteLater();
    RecordingViewer* window = nullptr;
    if (recording && !failure) {
        // owner_ is a QPointer; if the owner is gone, the viewer becomes a top-level window.
        window = new RecordingViewer(path_, std::move(*recording), owner_);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    emit finished(window);
    // The error box comes after finished, so receivers hear of the end before the box appears.
    if (failure) showErrorBox(*failure);
}
