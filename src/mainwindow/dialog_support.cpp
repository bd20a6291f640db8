/*
 * Gives windows and dialogs their shared look, placement and keyboard handling. chainLineBoxes
 * hangs one event filter on a row of line boxes to move the focus between them, then hands the
 * window's push buttons to noDefaultButton, which gives each a filter of its own for Enter.
 * StoredLineEdit refuses text through its validator and explains the refusal in a tooltip. Filters
 * and validator are children of widgets they serve, so they go when those go.
 */
#include "mainwindow/dialog_support.h"

#include "storage/stored_text.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QValidator>

namespace karteko {
namespace {

class StorableValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Invalid, not Intermediate, makes the line edit refuse the typed or pasted change at
        // once.
        return isStorable(input) ? Acceptable : Invalid;
    }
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
        const auto index = m_boxes.indexOf(static_cast<QLineEdit *>(watched));
        if (index < 0)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            // With three boxes, Enter in box 0 or 1 moves on by one, and in box 2 it goes to the
            // button. Without a button the focus stays put, yet the key is still consumed.
            if (index + 1 < m_boxes.size())
                m_boxes[index + 1]->setFocus(Qt::TabFocusReason);
            else if (m_ok)
                m_ok->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Up:
            if (index > 0)
                m_boxes[index - 1]->setFocus(Qt::BacktabFocusReason);
            return true;
        default:
            return false;
        }
    }

private:
    QList<QLineEdit *> m_boxes;
    QPushButton *m_ok;
};

// Enter on a focused button presses it; nowhere else does Enter press one.
class PressOnEnter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (auto *button = qobject_cast<QPushButton *>(watched); button && button->isEnabled())
            button->click();
        // Consumed for a disabled button too, so that Enter does not travel on to the dialog.
        return true;
    }
};

} // namespace

BusyPointer::BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

BusyPointer::~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }

QFont programFont(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void applyDialogLook(QWidget *dialog)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, DialogYellow);
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    dialog->setFont(programFont());
}

void setFixedDialogFrame(QDialog *dialog, bool keepSystemMenu)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (keepSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // setWindowFlags hides a window that is already shown, so this call belongs before showing the
    // dialog.
    dialog->setWindowFlags(flags);
    dialog->setSizeGripEnabled(false);
}

void centreOnScreen(QWidget *window)
{
    // Once the native window exists the platform can tell the size of its
    // frame, and the frame is part of what is centred.
    window->winId();
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    // On a 1920 x 1080 screen starting at 0, 0 a 400 x 300 window lands at 760, 390.
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

StoredLineEdit::StoredLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new StorableValidator(this));
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // A full box rejects input as well; the tip about the character would mislead there.
        if (maxLength() > 0 && text().size() >= maxLength())
            return;
        QToolTip::showText(mapToGlobal(QPoint(0, height())), refusedCharacterTip(), this);
    });
}

QString StoredLineEdit::refusedCharacterTip()
{
    return tr("This character cannot be stored in the address files.");
}

void chainLineBoxes(const QList<QLineEdit *> &boxes, QPushButton *ok)
{
    if (boxes.isEmpty())
        return;
    auto *walk = new LineBoxWalk(boxes, ok, boxes.first());
    for (QLineEdit *box : boxes)
        box->installEventFilter(walk);
    // The search finds the buttons that exist now, so the boxes are to be chained after the
    // dialog's buttons are made.
    noDefaultButton(boxes.first()->window()->findChildren<QPushButton *>());
}

void noDefaultButton(const QList<QPushButton *> &buttons)
{
    for (QPushButton *button : buttons) {
        // The property marks a button already treated, so a second chain in the same window adds
        // no second filter.
        if (button->property("karteko_pressOnEnter").toBool())
            continue;
        button->setProperty("karteko_pressOnEnter", true);
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(new PressOnEnter(button));
    }
}

} // namespace karteko
