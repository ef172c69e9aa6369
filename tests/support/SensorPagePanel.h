// The window on its sensor page, against a scripted board, with its timers
// stopped so that a test runs each poll itself.
#pragma once

#include <QTabWidget>
#include <cstdint>
#include <vector>

#include "PanelFixture.h"
#include "ScriptedBoard.h"
#include "SensorChart.h"

struct SensorPagePanel {
    ScriptedBoard board;
    PanelFixture fixture{{board.devicePath()}};
    TFormMain& w = fixture.window();
    SensorChart& chart = *w.ChartSensores;

    SensorPagePanel() {
        fixture.stopTimers();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    }
    // One poll, the board answering with these readings.
    void poll(const std::vector<std::uint16_t>& readings) {
        board.setSensorReadings(readings);
        w.UpdateSensorChart();
    }
};
