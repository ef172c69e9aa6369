/*
 * An inline line edit placed over the chart for typing a marker's note. open settles any note
 * still open, remembers the widget that had focus and the note as it was, then places the edit at
 * the given point and focuses it. Enter, or losing focus for another reason than a window or a
 * popup, settles it, while Esc finishes with the kept note. finish hides the edit, gives focus
 * back and passes the number and the trimmed note to settled_.
 */
#include "MarkerNote.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "Guarded.h"
#include "Markers.h"

namespace {

constexpr int kWidth = 240;

}  // namespace

MarkerNote::MarkerNote(QWidget* chart, Settled settled)
    : QLineEdit(chart), settled_(std::move(settled)) {
    setObjectName("EditMarcaNota");
    setMaxLength(static_cast<int>(Markers::kLongestNote));
    setClearButtonEnabled(false);
    hide();
    connect(this, &QLineEdit::returnPressed, this, dropping([this] { settle(); }));
}

void MarkerNote::open(int number, QPoint at, const QString& note) {
    // A note still open is settled before number_ and kept_ are replaced, so its number is not
    // lost.
    settle();
    before_ = QApplication::focusWidget();
    number_ = number;
    kept_ = note;
    setText(note);
    setPlaceholderText(tr("Nota da marca %1 (Enter guarda, Esc sai)").arg(number));
    setAccessibleName(tr("Nota da marca %1").arg(number));
    // Wide enough for the whole hint, keys and all, in any language and face,
    // within the chart.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize hint = fontMetrics().size(0, placeholderText());
    const int wanted =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, hint + QSize(4, 0), this).width();
    const int room = parentWidget() ? parentWidget()->width() - at.x() : wanted;
    // The width is at least kWidth and is held to the room left in the chart. Wanted 300 with 200
    // left gives min(300, 240) = 240.
    setGeometry(at.x(), at.y(), std::min(std::max(kWidth, wanted), std::max(kWidth, room)),
                sizeHint().height());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void MarkerNote::finish(const QString& note) {
    // A number_ of 0 means no note is open, so a second finish, such as Esc followed by the loss
    // of focus, does nothing.
    if (number_ == 0) return;
    const int number = number_;
    // number_ is cleared before hide, so a focus change caused by hiding finds nothing left to
    // finish.
    number_ = 0;
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus && before_ && before_->isVisible()) before_->setFocus(Qt::OtherFocusReason);
    // settled_ runs last, after the edit is closed and focus is back, with the note trimmed of
    // spaces.
    settled_(number, note.trimmed());
}

void MarkerNote::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc is accepted here, so it goes no further up the widget tree.
        event->accept();
        dropFailures([this] { finish(kept_); });
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MarkerNote::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a menu for a while: the line stays open for the note.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Any failure while settling is dropped, since a focus event has no caller to report it to.
    dropFailures([this] { settle(); });
}
