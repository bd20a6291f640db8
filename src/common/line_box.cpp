/*
 * Carries text into a column of line boxes without a line break staying in any of them. The paste
 * shortcut, the menu's Paste, and drops and middle clicks that bring line breaks all lead to
 * pasteAt, which either inserts the text in place or spreads it over this box and the boxes set by
 * setBoxesBelow. Before a spread changes a box, accepts judges the new texts, and refused reports
 * a failure. The validators watch ordinary edits separately. chainLineBoxes joins the column,
 * giving each box its list of boxes below and one shared key filter.
 */
#include "common/line_box.h"

#include "common/dialog_buttons.h"
#include "common/pasted_lines.h"
#include "storage/stored_text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace karteko {
namespace {

// The last guard: whatever way text comes in, no line break stays in a box,
// and a stored line holds only what the code page can hold.
class LineBoxValidator : public QValidator
{
public:
    LineBoxValidator(bool storable, QObject *parent) : QValidator(parent), m_storable(storable) {}
    State validate(QString &input, int &) const override
    {
        // The answer is Invalid rather than Intermediate, so that QLineEdit rejects the edit at
        // once instead of letting it stand half finished.
        if (hasLineBreak(input))
            return Invalid;
        return !m_storable || isStorable(input) ? Acceptable : Invalid;
    }

private:
    bool m_storable;
};

class LineBoxWalk : public QObject
{
public:
    LineBoxWalk(const QList<QLineEdit *> &boxes, QPushButton *ok, QObject *parent)
        : QObject(parent), m_boxes(boxes), m_ok(ok)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // The cast only serves the lookup: an object outside the column gives -1 and its key
        // passes on untouched.
        const auto index = m_boxes.indexOf(static_cast<QLineEdit *>(watched));
        if (index < 0)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // In a column of three, index 2 gives 3 < 3, which is false, so the focus leaves the
            // boxes for the button.
            if (index + 1 < m_boxes.size())
                moveTo(m_boxes[index + 1]);
            else if (m_ok)
                m_ok->setFocus(Qt::TabFocusReason);
            // The key is consumed even when there is nowhere to go; otherwise Enter would reach
            // the box and then the dialog.
            return true;
        case Qt::Key_Up:
            if (index > 0)
                moveTo(m_boxes[index - 1]);
            return true;
        default:
            return false;
        }
    }

private:
    // The caret at the end of the box's text, nothing selected: the next key
    // typed adds to the line instead of replacing it (Tab still selects all).
    static void moveTo(QLineEdit *box)
    {
        box->setFocus(Qt::OtherFocusReason);
        box->deselect();
        box->end(false);
    }

    QList<QLineEdit *> m_boxes;
    QPushButton *m_ok;
};

} // namespace

LineBox::LineBox(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new LineBoxValidator(false, this));
}

// Replaces the earlier list. The boxes are held as QPointer, so one destroyed later reads as null
// and pasteAt skips it.
void LineBox::setBoxesBelow(const QList<LineBox *> &boxes)
{
    m_below.clear();
    for (LineBox *box : boxes)
        m_below.append(box);
}

bool LineBox::accepts(const QString &) const
{
    return true;
}

void LineBox::refused() {}

void LineBox::pasteText(const QString &text)
{
    // Read-only stops the user's typing but not insert or setText, so it has to be checked here.
    if (isReadOnly())
        return;
    if (hasSelectedText())
        pasteAt(selectionStart(), selectionStart() + int(selectedText().size()), text);
    else
        pasteAt(cursorPosition(), cursorPosition(), text);
}

// Replaces the characters from start up to, but not including, end; equal values mean a plain
// insertion.
void LineBox::pasteAt(int start, int end, const QString &text)
{
    if (!hasLineBreak(text)) {
        // insert overwrites whatever is selected, so the range is selected first; an empty range
        // needs only the caret.
        setSelection(start, end - start);
        if (start == end)
            setCursorPosition(start);
        insert(text);
        return;
    }
    // This box comes first, so the column has at least one. Disabled, read-only and destroyed
    // boxes are left out, and their line goes to the next usable box.
    QList<LineBox *> column{this};
    for (const QPointer<LineBox> &box : std::as_const(m_below))
        if (box && box->isEnabled() && !box->isReadOnly())
            column.append(box);
    // With "abXYcd" and XY selected (start 2, end 4), "ab" stays before the paste and "cd" after
    // it.
    const QString current = this->text();
    const PastedColumn pasted = pasteIntoColumn(current.left(start), current.mid(end), text, int(column.size()));
    // All or nothing: one refused text leaves every box as it was. The rule of the box pasted into
    // also judges the texts for the boxes below.
    if (!std::all_of(pasted.texts.begin(), pasted.texts.end(), [this](const QString &t) { return accepts(t); })) {
        refused();
        return;
    }
    for (qsizetype i = 0; i < pasted.texts.size(); ++i)
        column[i]->setText(pasted.texts[i]);
    LineBox *last = column[pasted.caretBox];
    if (last != this)
        last->setFocus(Qt::OtherFocusReason);
    // Comes after setText and setFocus, since both can move the caret or the selection.
    last->deselect();
    last->setCursorPosition(pasted.caretPosition);
}

void LineBox::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste) {
        pasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup returns at once, so the menu can't be deleted here and has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu's Paste (the item that shows the paste shortcut) goes
    // through the column too.
    const QString pasteKeys = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->text().endsWith(pasteKeys))
            continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        // Without this QLineEdit's own paste would run as well, and the text would go in twice.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

void LineBox::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // QLineEdit keeps the drops without line breaks, including text dragged within the box.
    if (!data || !data->hasText() || !hasLineBreak(data->text()) || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The text goes in where it is dropped, not at the caret, and the empty range replaces
    // nothing.
    const int at = cursorPositionAt(event->position().toPoint());
    pasteAt(at, at, data->text());
    event->acceptProposedAction();
}

void LineBox::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
        hasLineBreak(clipboard->text(QClipboard::Selection))) {
        // With nothing selected, pasteText inserts at the caret instead of replacing the
        // selection.
        deselect();
        pasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

StoredLineEdit::StoredLineEdit(QWidget *parent) : LineBox(parent)
{
    // Takes the place of the validator set by LineBox, which checks line breaks only.
    setValidator(new LineBoxValidator(true, this));
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // A full box rejects input too; the tip about characters would then give the wrong reason.
        if (maxLength() > 0 && text().size() >= maxLength())
            return;
        refused();
    });
}

bool StoredLineEdit::accepts(const QString &text) const
{
    return isStorable(text);
}

void StoredLineEdit::refused()
{
    QToolTip::showText(mapToGlobal(QPoint(0, height())), refusedCharacterTip(), this);
}

QString StoredLineEdit::refusedCharacterTip()
{
    return tr("This character cannot be stored in the address files.");
}

void chainLineBoxes(const QList<QLineEdit *> &boxes, QPushButton *ok)
{
    if (boxes.isEmpty())
        return;
    // One filter serves the whole column and is destroyed with the first box. It holds plain
    // pointers, so the boxes and the button must live as long as it handles keys.
    auto *walk = new LineBoxWalk(boxes, ok, boxes.first());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        boxes[i]->installEventFilter(walk);
        // For boxes A, B and C, A gets B and C, B gets C, and C gets none. A plain QLineEdit joins
        // the key walk but takes no pasted lines.
        if (auto *box = qobject_cast<LineBox *>(boxes[i])) {
            QList<LineBox *> below;
            for (qsizetype k = i + 1; k < boxes.size(); ++k)
                if (auto *next = qobject_cast<LineBox *>(boxes[k]))
                    below.append(next);
            box->setBoxesBelow(below);
        }
    }
    noDefaultButton(boxes.first()->window()->findChildren<QPushButton *>());
}

} // namespace karteko
