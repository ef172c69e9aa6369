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
// Where the dialog opens: the folder of the last file saved in this run, a
// recording's or an export's, and the documents folder before any.
QString openFileFolder();
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filters);
