// A model of the RQT7100 board: answers request frames as the board does, keeps
// the outputs and servos it was told, and makes up lively sensor readings.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "FrameParser.h"
#include "ReplayReadings.h"

class BoardModel {
  public:
    static constexpr int kChannels = 8;
    static constexpr int kServos = 6;

    struct Servo {
        bool on = false;
        std::uint8_t position = 0;
    };

    // The reply bytes (data, then the acknowledge) to a frame received at the given
    // time in seconds; nothing for a command the board does not know.
    std::vector<std::uint8_t> answer(const Frame& frame, double seconds);

    // The readings of the eight channels at a time in seconds; 3 and 7 are digital.
    std::array<std::uint16_t, kChannels> readings(double seconds) const;

    // Answers the sensor requests with these rows, one a request, from the first
    // again after the last; no rows gives the made-up readings.
    void replay(std::vector<ReplayRow> rows);

    std::uint8_t outputs() const { return outputs_; }
    // Inputs are wired to the outputs, as with the loopback test cable.
    std::uint8_t inputs() const { return outputs_; }
    Servo servo(int index) const { return servos_.at(static_cast<std::size_t>(index)); }

  private:
    std::uint8_t outputs_ = 0;
    std::array<Servo, kServos> servos_{};
    std::vector<ReplayRow> replay_;
    std::size_t nextReplayed_ = 0;
};
