// A recording read from its file on a thread of its own, so that the window and
// its polls go on however long the file: a progress dialog shows how far the
// reading is and can cancel it. Once read, the recording opens in a
// RecordingViewer; a file that cannot be read is said in the error box.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <memory>

class QTimer;
class DetachableThread;
class RecordingViewer;

class RecordingLoader : public QObject {
    Q_OBJECT
  public:
    // How long the reading may take before the progress dialog shows.
    static constexpr int kShowProgressAfterMs = 400;

    // Starts reading; the loader goes with owner (which may be none), and
    // deletes itself once the reading has ended.
    RecordingLoader(const QString& path, QWidget* owner);
    // Cancels the reading; a read stuck in the system is let go.
    ~RecordingLoader() override;

    QProgressDialog* progress() const { return progress_; }
    void cancel();

  signals:
    // Once, when the reading has ended: the window opened, or none when the
    // file could not be read or the reading was cancelled.
    void finished(RecordingViewer* window);

  private:
    struct Shared;
    // On the timer, and at once when the reading ends: shows the progress, and
    // takes the recording once read.
    void look();

    QString path_;
    QPointer<QWidget> owner_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<DetachableThread> reader_;
    QPointer<QProgressDialog> progress_;
    QTimer* timer_ = nullptr;
    bool ended_ = false;
};
