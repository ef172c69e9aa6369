#include "Fonts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The room the style leaves for a button's text: beside the indicator of a check
// box or a radio button, inside the frame of a push button.
QSize textRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle* style = button->style();
    if (qobject_cast<const QCheckBox*>(button))
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).size();
    if (qobject_cast<const QRadioButton*>(button))
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).size();
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
}

bool fits(const QAbstractButton* button) {
    const QSize text = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    const QSize room = textRoom(button);
    return text.width() <= room.width() && text.height() <= room.height();
}

// The faces that stand in for the layout's and the panel's own where they are missing.
void substituteFaces() {
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif", {kPanelFace, "Arial", "DejaVu Sans"});
        QFont::insertSubstitutions(kPanelFace, {"Arial", "DejaVu Sans"});
        return true;
    }();
    (void)substituted;
}

}  // namespace

QFont panelFont(int pixelHeight, bool bold) {
    substituteFaces();
    QFont font("MS Sans Serif");
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont applicationFont() {
    substituteFaces();
    QFont font = QGuiApplication::font();
    font.setFamilies({kPanelFace});
    return font;
}

void fitTextToButton(QAbstractButton* button) {
    constexpr int kSmallest = 9;
    QFont font = button->font();
    while (!fits(button) && font.pixelSize() > kSmallest) {
        font.setPixelSize(font.pixelSize() - 1);
        button->setFont(font);
    }
}
