/*
 * Asks for a serial device path that the port listing does not offer, in a modal text box that
 * starts at /dev/ and completes typed names from the files in that folder.
 */
#include "DevicePathDialog.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>

QString askDevicePath(QWidget* parent) {
    QInputDialog dialog(parent);
    dialog.setObjectName("DevicePathDialog");
    dialog.setWindowTitle(QCoreApplication::translate("DevicePathDialog", "Outra porta"));
    dialog.setLabelText(
        QCoreApplication::translate("DevicePathDialog", "Caminho do dispositivo serial:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(QStringLiteral("/dev/"));
    // The dialog's own edit, found once the input mode has made it, completes
    // from the device folder as it is now.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        // Parented to the dialog, so the model and the completer are destroyed with it when the
        // function returns.
        auto* files = new QFileSystemModel(&dialog);
        // System is needed because QDir counts device nodes as system files and would otherwise
        // not list them.
        files->setFilter(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        files->setRootPath(QStringLiteral("/dev"));
        auto* completer = new QCompleter(files, &dialog);
        completer->setCaseSensitivity(Qt::CaseSensitive);
        edit->setCompleter(completer);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    // Whitespace-only input becomes empty, the same result as cancelling.
    return dialog.textValue().trimmed();
}
