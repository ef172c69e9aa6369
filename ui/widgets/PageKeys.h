// Ctrl+Tab and Ctrl+Shift+Tab change the page wherever the focus is in the
// window, the port selector and the status strip included, which a tab widget
// alone hears only from its own pages. They go round: past the last page comes
// the first.
#pragma once

class QTabWidget;
class QWidget;

void addPageKeys(QTabWidget* pages, QWidget* window);
