// A tooltip whose text is shown as written. Qt draws a tooltip as rich text when
// its first line looks like markup, and a port's name, a device's strings or the
// program that holds a lock are whatever someone wrote: the text is escaped,
// its lines and blanks kept as they are, unwrapped, as a plain tooltip shows them.
#pragma once

#include <QString>

// The tooltip for text; empty for an empty text, so that no tooltip shows.
QString plainToolTip(const QString& text);
