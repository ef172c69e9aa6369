#include "DigitalLines.h"

#include <QObject>
#include <QString>

#include "LampPanel.h"
#include "Robotica.h"

namespace {

constexpr std::uint8_t kDigitalPort = 0;

}  // namespace

DigitalLines::DigitalLines(Lamps outputs, Lamps inputs, std::function<TKit&()> kit)
    : outputs_(outputs), inputs_(inputs), kit_(std::move(kit)) {}

void DigitalLines::ClearDigitalMasks() {
    DigitalOutputs = 0;
    DigitalInputs = 0;
}

void DigitalLines::ShowDigitalOutputs() {
    for (int i = 0; i < kLines; ++i) outputs_[i]->setLit(DigitalOutputs & (1 << i));
}

void DigitalLines::ShowDigitalInputs() {
    for (int i = 0; i < kLines; ++i) inputs_[i]->setLit(DigitalInputs & (1 << i));
}

void DigitalLines::ExchangeDigitalIO() {
    try {
        DigitalInputs = kit_().ReadDigitalInputs(kDigitalPort);
        ShowDigitalInputs();
    } catch (...) {
        // The lamps keep the last inputs read; the write goes out all the same.
    }
    try {
        kit_().WriteDigitalOutputs(kDigitalPort, DigitalOutputs);
    } catch (...) {
        // The mask is sent again at the next exchange.
    }
}

void DigitalLines::toggleOutput(const QObject* sender) {
    // The channel comes from the sender's name, not from the lamp the connection
    // was made for: one handler serves the eight lamps, and a sender that is none
    // of them toggles channel 0. Keep it so.
    int channel = 0;
    const QString name = sender ? sender->objectName() : QString();
    for (int i = 0; i < kLines; ++i) {
        if (name == QString("PanelSaidaDigitalILed%1").arg(i)) {
            channel = i;
            break;
        }
    }
    DigitalOutputs ^= static_cast<std::uint8_t>(1u << channel);
    ShowDigitalOutputs();
}
