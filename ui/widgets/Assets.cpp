#include "Assets.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap render(const QString& resource, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

}  // namespace

QPixmap introPicture() {
    return render(":/assets/intro.svg", {740, 332});
}
QPixmap boardPicture() {
    return render(":/assets/board.svg", {490, 332});
}
QIcon appIcon() {
    return QIcon(":/assets/icon.svg");
}
