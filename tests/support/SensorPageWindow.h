// The window on its sensor page, shown at a size where the chart has room, with
// a clock the test gives call by call, the save dialog answered, and the mouse
// and the wheel over the chart.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdint>
#include <optional>
#include <vector>

#include "ChartCursor.h"
#include "ReadingsExport.h"
#include "SaveFileChooser.h"
#include "SensorPagePanel.h"

struct SensorPageWindow : SensorPagePanel {
    std::vector<std::uint64_t> times;  // what the clock gives, call by call

    SensorPageWindow() {
        chart.setClock([this] {
            const std::uint64_t t = times.empty() ? 0 : times.front();
            if (!times.empty()) times.erase(times.begin());
            return t;
        });
        w.resize(900, 500);
        w.show();
    }
    ~SensorPageWindow() {
        setSaveFileChooser({});
        setExportProgressDelay(kExportProgressDelayMs);
    }

    // Polls of eight readings each, reading c of poll k being (7 * k + c) % 1000,
    // and 0 or 1 by turns on the digital channels. False once a poll failed.
    [[nodiscard]] bool history(int polls) {
        for (int k = 0; k < polls; ++k) {
            std::vector<std::uint16_t> r;
            for (int c = 0; c < kSensorChannels; ++c)
                r.push_back(
                    static_cast<std::uint16_t>(isDigitalChannel(c) ? k % 2 : (7 * k + c) % 1000));
            if (!poll(r)) return false;
        }
        return true;
    }
    void saveTo(const QString& path) {
        setSaveFileChooser([path](QWidget*, const SaveFileRequest&) { return path; });
    }
    // Sends a mouse event to the chart at a point of the plot.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton) {
        // The buttons held during and after the event: none after a release.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent event(type, at, chart.mapToGlobal(at), changed, held, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
    }
    void wheel(QPointF at, int steps) {
        QWheelEvent event(at, chart.mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chart, &event);
    }
    // The cursor as the user sees it: its line's sample, or nothing when hidden.
    std::optional<std::uint64_t> cursorSample() const {
        const auto& r = w.CursorSensores->readout();
        if (!r) return std::nullopt;
        return r->sample;
    }
    // A point of the plot at a sample number, a third of the way down.
    QPointF at(double sample) const {
        return {chart.xAxis->coordToPixel(sample),
                chart.axisRect()->top() + chart.axisRect()->height() / 3.0};
    }
};
