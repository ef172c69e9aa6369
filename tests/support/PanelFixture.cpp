/*
 * Builds a TFormMain whose kit factory makes a ListedPort, lets the test configure it, optionally
 * wraps it, and keeps a pointer to it. Error boxes are collected in boxes_ instead of blocking.
 */
#include "PanelFixture.h"

#include <QTimer>

#include "ErrorBox.h"

PanelFixture::PanelFixture(std::vector<std::string> ports,
                           std::function<void(ListedPort&)> configure, QStringList extraPorts,
                           Wrap wrap) {
    setErrorBox([this](const QString& caption, const QString& text) {
        boxes_.push_back({caption, text});
    });
    window_ = std::make_unique<TFormMain>(
        [this, ports, configure, wrap] {
            auto port = std::make_unique<ListedPort>(ports);
            port_ = port.get();
            if (configure) configure(*port);
            if (wrap) return std::make_unique<TKit>(wrap(std::move(port)));
            return std::make_unique<TKit>(std::move(port));
        },
        std::move(extraPorts));
}

PanelFixture::~PanelFixture() {
    // Destroying the window first records any box raised during teardown before the handler is
    // cleared.
    close();
    setErrorBox({});
}

void PanelFixture::stopTimers() {
    window_->TimerCheck->stop();
    window_->TimerSensores->stop();
}

void PanelFixture::close() {
    window_.reset();
    // The port died with the window's kit.
    port_ = nullptr;
}
