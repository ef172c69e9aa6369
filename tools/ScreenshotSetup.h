// What the screenshot tools share: waiting with the event loop running, the
// colours of a dark desktop, and a window talking to the virtual kit.
#pragma once

#include <QPalette>
#include <functional>
#include <memory>

class SerialPort;
class TFormMain;

// Runs the event loop for ms milliseconds, so that polls and repaints go on.
void wait(int ms);

// The colours of a dark desktop's palette, as GNOME's Adwaita dark gives them.
QPalette darkPalette();

// A window whose kits talk through the port that makePort makes, shown and
// connected to the virtual kit by the name it is opened by, so that it is
// found whatever its entry reads in the window's language.
std::unique_ptr<TFormMain> windowOnVirtualKit(
    std::function<std::unique_ptr<SerialPort>()> makePort);
