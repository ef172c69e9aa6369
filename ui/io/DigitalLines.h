// The kit's digital port 0 as the inputs-and-outputs page shows it: the output
// mask that the lamps toggle, the input mask read back, and the exchange that
// the connection check runs while the page is shown (read the inputs, then send
// the whole output mask).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class QObject;
class LampPanel;
class TKit;

class DigitalLines {
  public:
    static constexpr int kLines = 8;
    using Lamps = std::array<LampPanel*, kLines>;

    DigitalLines(Lamps outputs, Lamps inputs, std::function<TKit&()> kit);

    void ClearDigitalMasks();
    // Reads the inputs and shows them, then writes the outputs; a failure of
    // either is dropped, the lamps keeping what was last read.
    void ExchangeDigitalIO();
    // Toggles the output whose lamp is the sender, found by its name; a sender
    // that is none of them toggles channel 0.
    void toggleOutput(const QObject* sender);

    std::uint8_t DigitalInputs = 0;
    std::uint8_t DigitalOutputs = 0;

  private:
    void ShowDigitalOutputs();
    void ShowDigitalInputs();

    Lamps outputs_;
    Lamps inputs_;
    std::function<TKit&()> kit_;
};
