// A sensor profile in a file the user chooses: JSON that reads and is written
// by hand as well as by the panel,
//   {"format": "rqt7100-sensor-profile", "version": 1, "channels": [8 objects]}
// each channel with "name", "unit", "decimals", "colour" ("#rrggbb") and
// either "calibration": {"points": [[a, x], [b, y]]} (reading a gives x,
// reading b gives y) or "calibration": {"gain": g, "offset": o}; a key left out
// leaves the channel as the kit names it. Reading is strict: a file that is not
// such a profile, in whole or in one channel, gives nothing but the fault, so
// that what was in use stays. Only a regular file of at most kMostBytes is read.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <array>
#include <optional>

#include "SensorChannels.h"
#include "SensorProfile.h"

// The two points a calibration is given by: reading a is value x, reading b is value y.
struct CalibrationPoints {
    double a = 0, x = 0, b = 1023, y = 1023;
    bool operator==(const CalibrationPoints&) const = default;
};

struct ProfileFile {
    Q_DECLARE_TR_FUNCTIONS(ProfileFile)
  public:
    static constexpr const char* kFormat = "rqt7100-sensor-profile";
    static constexpr int kVersion = 1;
    static constexpr qint64 kMostBytes = qint64{1} << 20;
    static constexpr int kMostDecimals = 6;
    static constexpr int kMostUnitLength = 16;
    // No calibration's gain, offset or point goes beyond this, so that every value
    // it gives is written and read back as a plain number.
    static constexpr double kLargestNumber = 1e9;

    SensorProfile profile;
    // The points a channel's calibration was given by, so that it is shown and
    // written as it was given; none where it was a gain and an offset.
    std::array<std::optional<CalibrationPoints>, kSensorChannels> points;

    // What is wrong with the profile, as a file's fault says it ("canal 2: …");
    // none when it can be used and written.
    static std::optional<QString> fault(const SensorProfile& profile);

    // Raises std::runtime_error with the fault alone.
    static ProfileFile parse(const QByteArray& json);
    QByteArray toJson() const;

    // Raises std::runtime_error naming the file and the fault.
    static ProfileFile load(const QString& path);
    // Whole or not at all (writeAtomically); raises naming the file and the reason.
    void save(const QString& path) const;
};
