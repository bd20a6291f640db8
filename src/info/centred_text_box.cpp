/*
 * A read-only text view that wraps to its width and centres each paragraph.
 */
#include "info/centred_text_box.h"

#include <QTextBlockFormat>
#include <QTextCursor>

namespace karteko {

CentredTextBox::CentredTextBox(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, so keyboard users are not held in the box.
    setTabChangesFocus(true);
}

void CentredTextBox::setCentredText(const QString &text)
{
    // Comes first, since it replaces the whole document; the alignment is then merged into every
    // paragraph of the new text.
    setPlainText(text);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    moveCursor(QTextCursor::Start);
}

} // namespace karteko
