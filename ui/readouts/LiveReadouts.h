// The live readouts of the two pages that show them: below the sensor page's
// chart, and on the inputs-and-outputs page while its switch is on (off at
// start). While the switch is on, the sensor timer polls on that page too, so
// that a class sees a sensor answer an output or a servo; with it off that page
// polls nothing, as before.
#pragma once

class QCheckBox;
class ReadoutPanel;

class LiveReadouts {
  public:
    struct Controls {
        ReadoutPanel* sensorPage;
        ReadoutPanel* inputsOutputsPage;
        QCheckBox* inputsOutputsSwitch;
    };
    explicit LiveReadouts(Controls controls);

    // Whether the sensor timer's tick polls on the inputs-and-outputs page.
    bool pollsOnInputsOutputsPage() const;
    // After each poll, also one that ended by a failure: both rows show its samples.
    void refresh();

  private:
    Controls controls_;
};
