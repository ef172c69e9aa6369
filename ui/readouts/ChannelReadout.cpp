/*
 * Builds one channel's readout from a colour bar and three labels set in a grid. The value label
 * keeps a fixed size, so a new text causes no new layout. fitValueBox sets that size to the widest
 * of four zeros and every text in reserved_. showValue adds only a text wider than the current
 * box, so the box grows once for each new width. The name is elided to its label's width, again on
 * each resize of that label and after each change of font.
 */
#include "ChannelReadout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "Fonts.h"
#include "PaletteColor.h"

namespace {

constexpr int kBarWidth = 5;
constexpr int kLeastDigits = 4;             // the digits' box holds "1023" at the least
constexpr const char* kNoValue = "\u2013";  // before the channel's first sample

}  // namespace

ChannelReadout::ChannelReadout(QWidget* parent) : QFrame(parent) {
    bar_ = new QFrame(this);
    bar_->setFixedWidth(kBarWidth);
    bar_->setAutoFillBackground(true);
    nameLabel_ = new QLabel(this);
    nameLabel_->setObjectName("name");
    // The name takes the width the digits and unit leave, cut with "…" where it is longer.
    nameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    nameLabel_->installEventFilter(this);
    value_ = new QLabel(kNoValue, this);
    value_->setObjectName("value");
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unit_ = new QLabel(this);
    unit_->setObjectName("unit");
    unit_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(0);
    // The bar spans both rows of column 0; the name spans columns 1 and 2 above the value and the
    // unit.
    layout->addWidget(bar_, 0, 0, 2, 1);
    layout->addWidget(nameLabel_, 0, 1, 1, 2);
    layout->addWidget(value_, 1, 1);
    layout->addWidget(unit_, 1, 2);
    // Column 2 takes the spare width, so the value keeps its fixed box and the unit sits right
    // beside it.
    layout->setColumnStretch(2, 1);
    // This sets the fonts and sizes the digits' box before any value arrives.
    setValuePixels(kValuePixels);
}

void ChannelReadout::setColour(const QColor& colour) {
    setPaletteColor(bar_, QPalette::Window, colour);
}

void ChannelReadout::setName(const QString& name) {
    name_ = name;
    setAccessibleName(name);
    nameLabel_->setToolTip(name);
    elideName();
}

void ChannelReadout::setUnit(const QString& unit) {
    unit_->setText(unit);
}

QString ChannelReadout::value() const {
    return value_->text();
}

QString ChannelReadout::unit() const {
    return unit_->text();
}

void ChannelReadout::reserveFor(const QStringList& texts) {
    reserved_ = texts;
    fitValueBox();
}

void ChannelReadout::showValue(const QString& text) {
    if (text == value_->text()) return;
    // Only a text wider than the box's contents is added to reserved_, so a value that fits costs
    // no new measuring of the list.
    if (QFontMetrics(value_->font()).horizontalAdvance(text) > value_->contentsRect().width()) {
        reserved_ << text;
        fitValueBox();
    }
    value_->setText(text);
}

void ChannelReadout::setValuePixels(int pixels) {
    valuePixels_ = pixels;
    value_->setFont(panelFont(pixels, true));
    // With 22 pixels the name gets 11 and the unit 14; with 40 they get 20 and 26. Neither goes
    // below 11.
    const int small = std::max(11, pixels / 2);
    nameLabel_->setFont(panelFont(small, false));
    unit_->setFont(panelFont(std::max(11, pixels * 2 / 3), false));
    fitValueBox();
    // The name is elided again because the new font changes how much of it fits.
    elideName();
}

void ChannelReadout::fitValueBox() {
    const QFontMetrics metrics(value_->font());
    int width = metrics.horizontalAdvance(QString(kLeastDigits, '0'));
    for (const QString& text : reserved_) width = std::max(width, metrics.horizontalAdvance(text));
    // A fixed size: a label of fixed size asks no new layout of its parent when its text changes.
    value_->setFixedSize(width + 2, metrics.height() + 2);
}

void ChannelReadout::elideName() {
    nameLabel_->setText(QFontMetrics(nameLabel_->font())
                            .elidedText(name_, Qt::ElideRight, nameLabel_->contentsRect().width()));
}

bool ChannelReadout::eventFilter(QObject* watched, QEvent* event) {
    // A resize changes the width the name may take, so the elided text is worked out anew.
    if (watched == nameLabel_ && event->type() == QEvent::Resize) elideName();
    return QFrame::eventFilter(watched, event);
}
