// A main window for tests: its kit lists the ports the test names, and the
// error box records instead of blocking.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ListedPort.h"
#include "Main.h"

class PanelFixture {
  public:
    struct Box {
        QString caption;
        QString text;
    };

    // Puts a facility of the test's around the listed port, for the window's kit.
    using Wrap = std::function<std::unique_ptr<SerialPort>(std::unique_ptr<ListedPort>)>;

    // configure runs on the facility before the window's start-up uses it; the
    // extra entries follow the ports in the selector.
    explicit PanelFixture(std::vector<std::string> ports,
                          std::function<void(ListedPort&)> configure = {},
                          QStringList extraPorts = {}, Wrap wrap = {});
    ~PanelFixture();

    TFormMain& window() { return *window_; }
    ListedPort& port() { return *port_; }
    const std::vector<Box>& boxes() const { return boxes_; }
    // Stops both timers, so that a test runs the handlers itself.
    void stopTimers();
    // Destroys the window, as at program end.
    void close();

  private:
    ListedPort* port_ = nullptr;  // owned by the window's kit
    std::vector<Box> boxes_;
    std::unique_ptr<TFormMain> window_;
};
