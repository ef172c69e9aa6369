// The window on its sensor page, against a scripted board, with its timers
// stopped so that a test runs each poll itself.
#pragma once

#include <QTabWidget>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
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
    [[nodiscard]] bool poll(const std::vector<std::uint16_t>& readings) {
        board.setSensorReadings(readings);
        return update();
    }
    // One poll with the readings the board has; raises what the chart raises.
    // On a busy machine the board's thread can answer after the kit's byte wait:
    // that exchange fails before the chart gets anything, so the poll is run
    // again once the late reply is in (each exchange empties the link first).
    // A read that keeps failing fails the test with the kit's message and gives
    // false; an exception left to the test function would end the whole program.
    [[nodiscard]] bool update() {
        constexpr int kAttempts = 5;
        constexpr auto kLateReply = std::chrono::milliseconds(200);
        std::string failure;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            try {
                w.UpdateSensorChart();
                return true;
            } catch (const EKitCommunication& e) {
                failure = e.what();
            }
            std::this_thread::sleep_for(kLateReply);
        }
        QTest::qFail(("the sensor read failed: " + failure).c_str(), __FILE__, __LINE__);
        return false;
    }
};
