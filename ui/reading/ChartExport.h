// What leaves the sensor page: its readings as a spreadsheet file, and the
// chart as a picture. Each asks for a file name, writes the file whole or not at
// all, and raises with the system's reason when that fails; a cancelled dialog
// writes nothing. Each returns the path written, or an empty string when the
// dialog was cancelled.
#pragma once

#include <QString>
#include <QStringList>

class SensorChart;

// A long export shows its progress, with "Cancelar" to give up and leave any
// older file as it was, once it has run this long.
inline constexpr int kExportProgressDelayMs = 500;

// Each gives the path written, or nothing when the user gave up.
QString exportReadings(SensorChart& chart);
// Tests set 0, so that the progress shows from the first lines on.
void setExportProgressDelay(int ms);
// PNG at the screen's resolution, or PDF or SVG for print, by the name's suffix.
// Beside the chart, a legend: the colour and name of each shown channel (names in
// channel order, as the window shows them) and the ranges of both axes.
QString saveChartImage(SensorChart& chart, const QStringList& channelNames);
