// Recording the sensor polls into a file as they come: "Gravar" asks for the
// file and starts with the next poll, "Parar gravação" finishes it; the mark
// beside the mode shows the rows written, and the file in its tooltip; once
// stopped, the file and its rows show at the button for a moment. A write that fails stops the
// recording and says why; the chart and the polls go on.
#pragma once

#include <QCoreApplication>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Markers.h"
#include "ReadingsCsvFormat.h"

class QLabel;
class QPushButton;
class QWidget;
class RecordingWriter;
struct ReadingsCsvLine;

class Recorder {
    Q_DECLARE_TR_FUNCTIONS(Recorder)
  public:
    struct Controls {
        QPushButton* button;
        QLabel* mark;
        QWidget* dialogParent;
    };
    static constexpr int kFinishedNoticeMs = 4000;  // how long the finished file shows

    explicit Recorder(Controls controls);
    ~Recorder();

    // The button was clicked: starts a recording when it is now checked, stops
    // it otherwise. Raises when the file cannot be made.
    void buttonClicked();
    // Hands one poll to a running recording, and stops it when its writing failed.
    void takePoll(const ReadingsCsvLine& poll);
    // A marker made while recording: one at a sample the recording holds goes
    // into the file once its note is settled (takeNote), or at the latest when
    // the next marker comes or the recording ends.
    void takeMarker(const Marker& marker);
    void takeNote(int number, const std::string& note);
    // Finishes a running recording, without a question; raises what finishing raises.
    void stop();
    bool isRecording() const { return recording_ != nullptr; }
    // The value columns a recording starts with, asked when it starts; none by default.
    void setValueColumns(std::function<CsvValueColumns()> columns) {
        valueColumns_ = std::move(columns);
    }

  private:
    void showState();
    // Writes the marker whose note was awaited, if there is one.
    void writeMarker();
    // The finished file and its rows, at the button for a moment and in its tooltip.
    void showFinished(const QString& path, std::size_t rows);

    Controls controls_;
    std::unique_ptr<RecordingWriter> recording_;
    std::function<CsvValueColumns()> valueColumns_;
    std::optional<std::size_t> firstSample_;  // the recording's first row's
    std::optional<Marker> awaited_;           // a marker whose note is being typed
};
