// A tooltip's text as the user reads it: Qt draws it as rich text when it looks
// like markup, and as written otherwise.
#pragma once

#include <QString>
#include <QTextDocument>

inline QString shownToolTip(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}
