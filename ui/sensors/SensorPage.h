// The sensor page's behaviour: the poll that appends one point a channel and
// moves the bottom axis after the newest, the check boxes that show and hide the
// channels, the window's width, the pause, and what leaves the page (the
// readings' export, the chart's picture, a recording reopened in its viewer).
#pragma once

#include <QCoreApplication>
#include <array>
#include <functional>

#include "ProfileFile.h"
#include "Recorder.h"
#include "SensorChannels.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShortcut;
class QWidget;
class SensorChart;
class TKit;
class UpDown;

class SensorPage {
    Q_DECLARE_TR_FUNCTIONS(SensorPage)
  public:
    static constexpr int kSavedNoticeMs = 4000;  // how long a save's path shows at its button

    struct Controls {
        SensorChart* chart;
        std::array<QCheckBox*, kSensorChannels> channelBoxes;
        QRadioButton* continuous;
        UpDown* width;
        QLineEdit* widthText;
        QPushButton* pause;
        QPushButton* exportButton;
        QWidget* dialogParent;
        Recorder::Controls recording;
    };
    SensorPage(Controls controls, std::function<TKit&()> kit);

    // Whether the sensor timer's tick polls: on the sensor page, and on every
    // page while a recording runs, which promises every poll.
    bool pollsOnTick(bool onSensorPage) const { return onSensorPage || recorder_.isRecording(); }
    // One sensor poll; raises what the kit or the chart raises.
    void poll();
    void channelClicked(int channel);
    void widthClicked();
    void pauseClicked();
    // Each raises what writing or reading the file raises.
    void exportReadings();
    void saveImage();
    void openRecording();
    // "Gravar" or "Parar gravação"; raises when the file cannot be made.
    void recordClicked();
    // The profile's dialog; OK gives the chart what it says.
    void editProfile();
    // The profile in the file, for the chart; raises naming the file and its
    // fault, and then changes nothing.
    void openProfile(const QString& path);

    Recorder& recorder() { return recorder_; }

  private:
    void updateBottomAxis();
    // Tells that a file was saved at path; nothing for an empty path.
    void showSaved(const QString& path);

    Controls controls_;
    std::function<TKit&()> kit_;
    Recorder recorder_;
    QShortcut* resumeKey_ = nullptr;  // Alt+P while paused
    // The profile last given to the chart, with the points its calibrations
    // were given by, for the dialog to show again.
    ProfileFile profile_;
};
