/*
 * Wraps the escaped text in a paragraph styled white-space:pre, so the rich-text tooltip shows it
 * literally.
 */
#include "PlainToolTip.h"

QString plainToolTip(const QString& text) {
    if (text.isEmpty()) return {};
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}
