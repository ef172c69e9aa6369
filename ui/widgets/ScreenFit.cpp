#include "ScreenFit.h"

#include <QFrame>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

QRect fittedClientRect(QSize wanted, const QMargins& frame, const QRect& available) {
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = wanted.boundedTo(room.expandedTo(QSize(1, 1)));
    const QSize outer = size.grownBy(frame);
    const int left = available.left() + (available.width() - outer.width()) / 2;
    const int top = available.top() + (available.height() - outer.height()) / 2;
    return QRect(QPoint(std::max(left, available.left()) + frame.left(),
                        std::max(top, available.top()) + frame.top()),
                 size);
}

namespace {

// Puts page i of pages in a scroll area that shows it whole when there is room and
// lets it scroll where there is not. The page keeps its name, caption and place.
void scrollPage(QTabWidget* pages, int i) {
    QWidget* page = pages->widget(i);
    const QString caption = pages->tabText(i);
    const bool current = pages->currentIndex() == i;
    pages->removeTab(i);
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + "Rolagem");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    pages->insertTab(i, area, caption);
    if (current) pages->setCurrentIndex(i);
}

}  // namespace

void fitToScreen(QWidget* window, QTabWidget* pages, const QMargins& frame,
                 const QRect& available) {
    const QSize wanted = window->size();
    const QRect fitted = fittedClientRect(wanted, frame, available);
    if (fitted.size() != wanted) {
        // What the window spends around a page (the strips, the tab bar) is what its
        // smallest size needs beyond the largest page's; each page gets the rest.
        QSize largestPage;
        for (int i = 0; i < pages->count(); ++i)
            largestPage = largestPage.expandedTo(pages->widget(i)->minimumSizeHint());
        const QSize around = window->minimumSizeHint() - largestPage;
        const QSize pageRoom = fitted.size() - around;
        for (int i = 0; i < pages->count(); ++i) {
            const QSize needed = pages->widget(i)->minimumSizeHint();
            if (needed.width() > pageRoom.width() || needed.height() > pageRoom.height())
                scrollPage(pages, i);
        }
        // The window's smallest size follows its pages' now.
        pages->updateGeometry();
        if (QLayout* layout = window->layout()) {
            layout->invalidate();
            layout->activate();
        }
        window->resize(fitted.size());
    }
    window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

QMargins likelyFrame(const QWidget* window) {
    return QMargins(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}
