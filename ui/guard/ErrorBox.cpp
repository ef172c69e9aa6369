/*
 * Shows failures in a critical message box captioned with the program file's name, or passes
 * caption and text to a replacement set by setErrorBox; showCurrentException turns the exception
 * being handled into such a message.
 */
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

namespace {

ErrorBoxFunction& replacement() {
    static ErrorBoxFunction box;
    return box;
}

}  // namespace

QString titleFromProgramPath(const QString& path) {
    const QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty()) return name;
    // Only the first character keeps its case: "SENSOR.exe" gives "Sensor".
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() {
    return titleFromProgramPath(QCoreApplication::applicationFilePath());
}

QString errorBoxText(const QString& message) {
    // Letters and digits sit above '.', so "failed" gains a period; endings like '.', '!' or ')'
    // are left alone.
    if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
    return message;
}

void setErrorBox(ErrorBoxFunction box) {
    replacement() = std::move(box);
}

void showErrorBox(const QString& message) {
    const QString caption = applicationTitle();
    const QString text = errorBoxText(message);
    if (replacement()) {
        replacement()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

void showCurrentException() {
    try {
        // Rethrows the active exception; with none active, std::terminate runs.
        throw;
    } catch (const std::exception& e) {
        showErrorBox(QString::fromStdString(e.what()));
    } catch (...) {
        // A non-standard exception shows an empty message.
        showErrorBox(QString());
    }
}
