/*
 * Adds two window-wide shortcuts that turn the tab widget's pages forward and back, wrapping round
 * at either end.
 */
#include "PageKeys.h"

#include <QShortcut>
#include <QTabWidget>

#include "Guarded.h"

void addPageKeys(QTabWidget* pages, QWidget* window) {
    const auto turn = [pages](int step) {
        return dropping([pages, step] {
            const int count = pages->count();
            // Adding count keeps the sum non-negative before the modulo: from page 0 of 3, back
            // gives (0 - 1 + 3) % 3 = 2. With one page or none, nothing turns.
            if (count > 1) pages->setCurrentIndex((pages->currentIndex() + step + count) % count);
        });
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), window);
    QObject::connect(next, &QShortcut::activated, pages, turn(+1));
    // Shift turns Tab into Backtab; both spellings, as keyboards send either.
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), window);
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    QObject::connect(previous, &QShortcut::activated, pages, turn(-1));
}
