// The dialog that asks where to write a file. Tests replace it, so that nothing
// modal blocks them and the name is theirs.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct SaveFileRequest {
    QString caption;
    QString filters;        // as QFileDialog takes them: "Name (*.ext);;..."
    QString defaultSuffix;  // added to a name typed without one
    QString suggestedName;
};

// Returns the chosen path, or an empty string when the user cancelled.
using SaveFileChooser = std::function<QString(QWidget* parent, const SaveFileRequest& request)>;
// Replaces the dialog; an empty function restores it.
void setSaveFileChooser(SaveFileChooser chooser);
QString chooseSaveFile(QWidget* parent, const SaveFileRequest& request);
