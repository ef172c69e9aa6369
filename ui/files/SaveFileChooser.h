// The dialog that asks where to write a file. Tests replace it, so that nothing
// modal blocks them and the name is theirs.
//
// The dialog remembers, for the rest of the run, the folder of the last file
// chosen and, for each set of filters, the type chosen last; it opens there, with
// that type. Every caller shares the folder.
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

// Where the dialog for a request opens: a folder, and one of the request's filters.
struct SaveFileStart {
    QString folder;
    QString filter;
};

// Returns the chosen path, or an empty string when the user cancelled.
using SaveFileChooser = std::function<QString(QWidget* parent, const SaveFileRequest& request)>;
// Replaces the dialog; an empty function restores it.
void setSaveFileChooser(SaveFileChooser chooser);
// Asks with the dialog, or the replacement, and remembers what was chosen.
QString chooseSaveFile(QWidget* parent, const SaveFileRequest& request);
// Where the next dialog for this request opens: the folder of the last file
// chosen (the documents folder before any), and the filter that matches the
// suffix of the last file chosen with these filters (the first one before any).
SaveFileStart saveFileStart(const SaveFileRequest& request);
