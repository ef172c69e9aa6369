/*
 * Asks for the path to save a file to, through a replacement chooser when one has been set or
 * otherwise a Qt save dialog. The dialog opens in the documents folder, or in the home folder when
 * that folder is missing, and an empty string means cancel.
 */
#include "SaveFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

// The function-local static is made on first use, so calls from anywhere share one chooser.
SaveFileChooser& replacement() {
    static SaveFileChooser chooser;
    return chooser;
}

}  // namespace

void setSaveFileChooser(SaveFileChooser chooser) {
    replacement() = std::move(chooser);
}

QString chooseSaveFile(QWidget* parent, const SaveFileRequest& request) {
    if (replacement()) return replacement()(parent, request);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog dialog(parent, request.caption, folder, request.filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.suggestedName);
    // Cancelling, or accepting with no file selected, returns an empty QString.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}
