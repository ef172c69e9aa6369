#include "OpenFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

OpenFileChooser& replacement() {
    static OpenFileChooser chooser;
    return chooser;
}

}  // namespace

void setOpenFileChooser(OpenFileChooser chooser) {
    replacement() = std::move(chooser);
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& filters) {
    if (replacement()) return replacement()(parent, caption, filters);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QFileDialog::getOpenFileName(parent, caption, folder, filters);
}
