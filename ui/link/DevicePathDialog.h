// The small box that asks for the path of a device the port listing does not
// offer: a pseudo-terminal, a socat pair, a persistent name under /dev/serial.
#pragma once

#include <QString>

class QWidget;

// Asks for a device path, completing what is typed from the files under /dev;
// the path typed, or an empty text when the user cancelled or typed nothing.
QString askDevicePath(QWidget* parent);
