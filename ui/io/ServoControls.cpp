#include "ServoControls.h"

#include <QScrollBar>
#include <QToolButton>
#include <cstdint>

#include "Robotica.h"
#include "ServoGroup.h"

ServoControls::ServoControls(Groups groups, std::function<TKit&()> kit)
    : groups_(groups), kit_(std::move(kit)) {}

void ServoControls::positionChanged(int servo) {
    // A failure is dropped by the handler's guard, with no retry: the next move or
    // toggle sends again.
    const ServoGroup* group = groups_[servo];
    if (group->toggle()->isChecked())
        kit_().SetServo(static_cast<std::uint8_t>(servo),
                        static_cast<std::uint8_t>(group->position()->value()));
}

void ServoControls::toAntiClockwiseEnd(int servo) {
    groups_[servo]->position()->setValue(ServoGroup::kMinimum);
}

void ServoControls::toClockwiseEnd(int servo) {
    groups_[servo]->position()->setValue(ServoGroup::kMaximum);
}

void ServoControls::toggled(int servo) {
    // A failure is dropped by the handler's guard; the toggle keeps what the user
    // did, as when the kit is absent.
    ServoGroup* group = groups_[servo];
    const bool on = group->toggle()->isChecked();
    group->showSwitchedOn(on);
    const auto index = static_cast<std::uint8_t>(servo);
    if (on)
        kit_().SetServo(index, static_cast<std::uint8_t>(group->position()->value()));
    else
        kit_().ServoOff(index);
}
