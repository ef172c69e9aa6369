/*
 * Wires the inputs-and-outputs switch to its readout panel: the switch starts off with the panel
 * hidden, and toggling it refreshes the panel before showing or hiding it. refresh brings both
 * panels up to date.
 */
#include "LiveReadouts.h"

#include <QCheckBox>

#include "Guarded.h"
#include "ReadoutPanel.h"

LiveReadouts::LiveReadouts(Controls controls) : controls_(controls) {
    controls_.inputsOutputsSwitch->setChecked(false);
    controls_.inputsOutputsPage->hide();
    ReadoutPanel* panel = controls_.inputsOutputsPage;
    QObject::connect(controls_.inputsOutputsSwitch, &QCheckBox::toggled, panel,
                     dropping([panel](bool on) {
                         // The refresh comes before the show, so the panel appears with current
                         // values and not with old ones.
                         panel->refresh();
                         panel->setVisible(on);
                     }));
}

bool LiveReadouts::pollsOnInputsOutputsPage() const {
    return controls_.inputsOutputsSwitch->isChecked();
}

void LiveReadouts::refresh() {
    controls_.sensorPage->refresh();
    controls_.inputsOutputsPage->refresh();
}
