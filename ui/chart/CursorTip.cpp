/*
 * Builds a window that looks like the style's tooltips, from QToolTip's palette and font and the
 * style's frame width and opacity. showAt resizes it to sizeFor's hint before moving it, and shows
 * it only when it is hidden; paintEvent lays the style's tip panel under QLabel's text.
 */
#include "CursorTip.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>

CursorTip::CursorTip(QWidget* owner) : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    setObjectName("CursorTip");
    // Set up as QToolTip sets up its own label.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    ensurePolished();
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    setTextFormat(Qt::RichText);
    // The style gives the opacity from 0 to 255, so a hint of 255 makes the window fully opaque.
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    // The mouse goes on to the chart beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize CursorTip::sizeFor(const QString& text) {
    if (text != this->text()) setText(text);
    return sizeHint();
}

void CursorTip::showAt(const QString& text, const QPoint& topLeft) {
    resize(sizeFor(text));
    move(topLeft);
    if (!isVisible()) show();
}

void CursorTip::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, panel);
    // The panel's painter is ended here, because QLabel's own paint opens another painter on the
    // same widget.
    painter.end();
    QLabel::paintEvent(event);
}
