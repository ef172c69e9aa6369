// The About box: the program's name and version, its licence, and the
// project's public address when the build was given one.
#pragma once

#include <QMessageBox>

class QAction;
class QMenu;

class AboutBox : public QMessageBox {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);

    // The box's text, rich text with the address as a link.
    static QString aboutText();

    // Appends "Sobre o painel…" to the menu, after a separator; it opens the
    // box over the window and returns when the box is closed.
    static QAction* addEntry(QMenu* menu, QWidget* window);
};
