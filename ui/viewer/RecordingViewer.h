// A recording read back from its file, in a window of its own: the sensor
// chart over the whole recording, paused so that it zooms and pans, with a
// check box for each channel, the cursor's readout, the measuring cursors and
// their table, and the picture's export. It only shows: nothing in it polls or
// writes the readings. Esc and Ctrl+W close it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "ReadingsCsvParser.h"
#include "SensorChannels.h"

class QCheckBox;
class QLabel;
class QPushButton;
class RecordingLoader;
class ChartCursor;
class MeasureCursors;
class SensorChart;

class RecordingViewer : public QWidget {
    Q_OBJECT
  public:
    // Starts reading the file on a thread of its own (RecordingLoader); once
    // read, it shows in a new window that deletes itself when closed and goes
    // with its owner. A file that cannot be read opens nothing and is said.
    static RecordingLoader* open(const QString& path, QWidget* owner);

    RecordingViewer(const QString& path, LoadedReadings recording, QWidget* owner = nullptr);

    SensorChart* chart() const { return chart_; }
    ChartCursor* cursor() const { return cursor_; }
    MeasureCursors* measureCursors() const { return measure_; }
    QCheckBox* channelBox(int channel) const { return boxes_[channel]; }
    QLabel* status() const { return status_; }

  private:
    QWidget* buildLegend();

    SensorChart* chart_ = nullptr;
    ChartCursor* cursor_ = nullptr;
    MeasureCursors* measure_ = nullptr;
    std::array<QCheckBox*, kSensorChannels> boxes_{};
    QPushButton* saveImage_ = nullptr;
    QLabel* status_ = nullptr;
    QString path_;
};
