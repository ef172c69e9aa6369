// The dialog that asks which file to open. Tests replace it, so that nothing
// modal blocks them and the name is theirs.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Returns the chosen path, or an empty string when the user cancelled.
using OpenFileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& filters)>;
// Replaces the dialog; an empty function restores it.
void setOpenFileChooser(OpenFileChooser chooser);
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filters);
