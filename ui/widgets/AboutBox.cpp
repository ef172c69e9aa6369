/*
 * Builds the About box as a QMessageBox of rich text, with a static helper that adds a menu entry
 * opening it modally over a window.
 */
#include "AboutBox.h"

#include <QAction>
#include <QMenu>

#include "Assets.h"

AboutBox::AboutBox(QWidget* parent) : QMessageBox(parent) {
    setObjectName("AboutBox");
    setWindowTitle(tr("Sobre o painel"));
    setIconPixmap(appIcon().pixmap(64, 64));
    setTextFormat(Qt::RichText);
    setText(aboutText());
    // The text can be selected, and its link can be reached and activated.
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setStandardButtons(QMessageBox::Close);
}

QString AboutBox::aboutText() {
    QString text = tr("<p><b>RQT7100 – Painel de Demonstração</b><br>versão %1</p>")
                       .arg(QStringLiteral(RQT_VERSION));
    // Both values are escaped, since the text is read as markup.
    text += tr("<p>Licença: %1 (%2)</p>")
                .arg(QStringLiteral(RQT_LICENSE_TEXT).toHtmlEscaped(),
                     QStringLiteral(RQT_PROJECT_LICENSE).toHtmlEscaped());
    const QString address = QStringLiteral(RQT_HOMEPAGE_URL);
    // The project line appears only when the build gave an address.
    if (!address.isEmpty())
        text += tr("<p>Projeto: <a href=\"%1\">%1</a></p>").arg(address.toHtmlEscaped());
    return text;
}

QAction* AboutBox::addEntry(QMenu* menu, QWidget* window) {
    menu->addSeparator();
    QAction* entry = menu->addAction(tr("Sobre o painel…"));
    entry->setObjectName("ActionSobre");
    // The box lives on the stack, and exec blocks until it is closed.
    QObject::connect(entry, &QAction::triggered, window, [window] { AboutBox(window).exec(); });
    return entry;
}
