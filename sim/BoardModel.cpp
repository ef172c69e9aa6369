/*
 * Simulates the board's side of the kit protocol: answer dispatches each parsed request frame by
 * its command, either updating the outputs and servos it keeps or building a sensor reply. Sensor
 * replies come from the replay rows, taken in turn and wrapping after the last, or else from
 * readings. readings makes up each channel from the time in seconds, using sine, triangle and
 * sawtooth shapes plus a per-channel jitter. Two channels follow the board's own state: one tracks
 * servo 0's position and one counts the lit output bits, so a client's writes show up in what it
 * reads back.
 */
#include "BoardModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "PeerProtocol.h"

namespace {

// A sine of unit amplitude with the given period in seconds; a quarter period in, it gives 1.
double wave(double seconds, double period) {
    return std::sin(2.0 * std::numbers::pi * seconds / period);
}

// A triangle between -1 and 1 for times from 0 on: phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and
// 0.75 gives 0 again.
double triangle(double seconds, double period) {
    const double phase = std::fmod(seconds / period, 1.0);
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

// A small deterministic jitter of about +-6 counts, different per channel and tick.
// The millisecond count is 64 bits wide, so a kit serving for months never wraps.
double noise(double seconds, int channel) {
    // Mixes the millisecond count and the channel into 64 bits, so the same time and channel
    // always give the same jitter.
    auto x = static_cast<std::uint64_t>(seconds * 1000.0) * 0x9E3779B97F4A7C15ull +
             static_cast<std::uint64_t>(channel) * 40503u;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // x % 13 is 0 to 12, so the jitter is a whole number from -6 to 6.
    return static_cast<double>(x % 13) - 6.0;
}

std::uint16_t analogue(double value) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0, 1023.0)));
}

}  // namespace

std::array<std::uint16_t, BoardModel::kChannels> BoardModel::readings(double seconds) const {
    // Scales a position of 0..255 onto 0..1023, so position 128 gives about 513.6 before noise;
    // the position is read whether or not the servo is on.
    const double followServo = servos_[0].position * (1023.0 / 255.0);
    // Counts the set output bits, 0 to 8; channel 6 rises by 110 for each, so all eight lit give
    // 60 + 880 = 940 before noise.
    const double lampsLit = std::popcount(outputs_);
    // Channels 3 and 7 are square waves of 0 or 1: 3 is high for the first second of every two, 7
    // for the first second of every 3.3. Channel 4 is a sawtooth climbing from 80 to 940 every six
    // seconds.
    return {
        analogue(512 + 420 * wave(seconds, 8.0) + noise(seconds, 0)),
        analogue(512 + 380 * triangle(seconds, 5.0) + noise(seconds, 1)),
        analogue(followServo + noise(seconds, 2)),
        static_cast<std::uint16_t>(std::fmod(seconds, 2.0) < 1.0 ? 1 : 0),
        analogue(80 + 860 * std::fmod(seconds / 6.0, 1.0) + noise(seconds, 4)),
        analogue(512 + 260 * wave(seconds, 3.0) + 120 * wave(seconds, 0.7) + noise(seconds, 5)),
        analogue(60 + 110 * lampsLit + noise(seconds, 6)),
        static_cast<std::uint16_t>(std::fmod(seconds, 3.3) < 1.0 ? 1 : 0),
    };
}

// Always restarts at the first row, so a new set of rows never continues from an old position.
void BoardModel::replay(std::vector<ReplayRow> rows) {
    replay_ = std::move(rows);
    nextReplayed_ = 0;
}

std::vector<std::uint8_t> BoardModel::answer(const Frame& frame, double seconds) {
    const auto& d = frame.data;
    switch (frame.command) {
        case peer::kPing:
            return {peer::kAcknowledge};
        case peer::kReadSensors:
            // Each request takes the next row and advances the index modulo the row count: with
            // three rows, requests get rows 0, 1, 2, 0 and so on; the time is ignored then.
            if (!replay_.empty()) {
                const ReplayRow& row = replay_[nextReplayed_];
                nextReplayed_ = (nextReplayed_ + 1) % replay_.size();
                return peer::sensorReply(peer::sensorData(row));
            }
            return peer::sensorReply(peer::sensorData(readings(seconds)));
        case peer::kReadInputs:
            // The parser waits for dataLength(command) bytes, so d[0] and d[1] exist where used.
            // Only input port 0 reads the inputs; any other port reads 0 but is still
            // acknowledged.
            return {d[0] == 0 ? inputs() : std::uint8_t{0}, peer::kAcknowledge};
        case peer::kWriteOutputs:
            // A write to a port other than 0 is acknowledged and dropped.
            if (d[0] == 0) outputs_ = d[1];
            return {peer::kAcknowledge};
        case peer::kSetServo:
            // An index of kServos or above is acknowledged and ignored; d[0] is unsigned, so no
            // negative index reaches the array.
            if (d[0] < kServos) servos_[d[0]] = Servo{true, d[1]};
            return {peer::kAcknowledge};
        case peer::kServoOff:
            // Switching off keeps the last position, which channel 2 goes on following.
            if (d[0] < kServos) servos_[d[0]].on = false;
            return {peer::kAcknowledge};
        // An empty reply makes the peer send nothing back.
        default:
            return {};
    }
}
