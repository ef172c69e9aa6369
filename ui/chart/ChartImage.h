// The chart as a picture: PNG at the screen's resolution, or PDF or SVG for
// print, by the name's suffix. Beside the chart, a legend: the colour and name of
// each shown channel and the ranges of both axes. It asks for a file name, writes
// the file whole or not at all, and raises with the system's reason when that
// fails.
#pragma once

#include <QString>
#include <QStringList>

class SensorChart;

// The path written, or an empty string when the dialog was cancelled. The names
// are in channel order, as the window shows them.
QString saveChartImage(SensorChart& chart, const QStringList& channelNames);
