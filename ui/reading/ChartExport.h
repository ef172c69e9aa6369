// What leaves the sensor page: its readings as a spreadsheet file, and the
// chart as a picture. Each asks for a file name, writes the file whole or not at
// all, and raises with the system's reason when that fails; a cancelled dialog
// writes nothing.
#pragma once

class QWidget;
class SensorChart;

void exportReadings(SensorChart& chart);
// PNG at the screen's resolution, or PDF or SVG for print, by the name's suffix.
void saveChartImage(SensorChart& chart);
