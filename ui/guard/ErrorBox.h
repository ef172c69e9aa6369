// The application's error box: the one place where a failure is shown to the
// user. Tests replace the box so that nothing modal blocks them.
#pragma once

#include <QString>
#include <functional>

// The program file's name without folder and extension, every letter after the
// first in lower case.
QString titleFromProgramPath(const QString& path);
QString applicationTitle();

// The message, with "." appended when its last character has a higher code than ".".
QString errorBoxText(const QString& message);

using ErrorBoxFunction = std::function<void(const QString& caption, const QString& text)>;
// Replaces the box; an empty function restores the modal message box.
void setErrorBox(ErrorBoxFunction box);

// Shows a failure's message: caption the application title, a stop icon, one OK button.
void showErrorBox(const QString& message);
// For use inside a catch block: shows the failure being handled.
void showCurrentException();
