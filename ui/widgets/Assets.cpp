/*
 * Loads the panel's SVG pictures from resources and replaces each translatable label with its
 * translation in the source. It then renders the source into a transparent pixmap; introPicture
 * and boardPicture fix the sizes, and appIcon loads the icon as it is.
 */
#include "Assets.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The pictures' words; the others (the board's name, its maker's, "ON", "GND",
// "SERVOS") read the same in every language.
const char* const kPictureTexts[] = {
    QT_TRANSLATE_NOOP("Assets", "Mecatrônica e Robótica"),
    QT_TRANSLATE_NOOP("Assets", "Onde a mecânica, a eletrônica e a computação se encontram"),
    QT_TRANSLATE_NOOP("Assets", "Mecânica"),
    QT_TRANSLATE_NOOP("Assets", "Eletrônica"),
    QT_TRANSLATE_NOOP("Assets", "Computação"),
    QT_TRANSLATE_NOOP("Assets", "Kit Vortana RQT7100"),
    QT_TRANSLATE_NOOP("Assets", "SAIDAS 0-7"),
    QT_TRANSLATE_NOOP("Assets", "ENTRADAS 0-7"),
    QT_TRANSLATE_NOOP("Assets", "SENSORES 0-3"),
    QT_TRANSLATE_NOOP("Assets", "SENSORES 4-7"),
};

QString resourceOf(Picture picture) {
    // Introduction maps to the intro source; every other picture maps to the board source.
    return picture == Picture::Introduction ? ":/assets/intro.svg" : ":/assets/board.svg";
}

QPixmap render(Picture picture, QSize size) {
    QPixmap pixmap(size);
    // The transparent fill keeps whatever the SVG leaves undrawn see-through.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(pictureSource(picture));
    QPainter painter(&pixmap);
    // The picture is stretched to the whole pixmap, whatever its own proportions.
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

}  // namespace

QByteArray pictureSource(Picture picture) {
    QFile file(resourceOf(picture));
    // A resource that cannot be opened gives an empty array.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString svg = QString::fromUtf8(file.readAll());
    for (const char* text : kPictureTexts) {
        const QString source = QString::fromUtf8(text);
        const QString shown = QCoreApplication::translate("Assets", text);
        // Texts without a translation are left as they are.
        if (shown != source)
            svg.replace('>' + source.toHtmlEscaped() + "</text>",
                        '>' + shown.toHtmlEscaped() + "</text>");
    }
    return svg.toUtf8();
}

QPixmap introPicture() {
    return render(Picture::Introduction, {740, 332});
}
QPixmap boardPicture() {
    return render(Picture::Board, {490, 332});
}
QIcon appIcon() {
    return QIcon(":/assets/icon.svg");
}
