/*
 * Shows the system's open dialog at the save dialogs' folder, unless setOpenFileChooser has put a
 * non-empty function in place, which then answers instead.
 */
#include "OpenFileChooser.h"

#include <QDir>
#include <QFileDialog>

#include "SaveFileChooser.h"

namespace {

OpenFileChooser& replacement() {
    static OpenFileChooser chooser;
    return chooser;
}

}  // namespace

void setOpenFileChooser(OpenFileChooser chooser) {
    replacement() = std::move(chooser);
}

QString openFileFolder() {
    return saveFileStart({}).folder;  // the save dialogs' folder, shared
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filters) {
    if (replacement()) return replacement()(parent, caption, filters);
    return QFileDialog::getOpenFileName(parent, caption, openFileFolder(), filters);
}
