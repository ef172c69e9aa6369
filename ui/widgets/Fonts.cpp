#include "Fonts.h"

#include <QStringList>

QFont panelFont(int pixelHeight, bool bold) {
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif",
                                   {"Liberation Sans", "Arial", "DejaVu Sans", "Sans Serif"});
        return true;
    }();
    (void)substituted;
    QFont font("MS Sans Serif");
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
