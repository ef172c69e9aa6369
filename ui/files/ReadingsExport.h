// The sensor history as a spreadsheet file, asked for by name and written whole
// or not at all; a long export shows its progress, with "Cancelar" to give up and
// leave any older file as it was. Raises with the system's reason when the
// writing fails.
#pragma once

#include <QString>

class QWidget;
class SensorHistory;
class SensorProfile;

// The progress shows once an export has run this long.
inline constexpr int kExportProgressDelayMs = 500;

// The path written, or an empty string when the user gave up.
QString exportReadings(QWidget* parent, const SensorHistory& record);
// The same with a value column for each channel the profile calibrates.
QString exportReadings(QWidget* parent, const SensorHistory& record, const SensorProfile& profile);
// Tests set 0, so that the progress shows from the first lines on.
void setExportProgressDelay(int ms);
