/*
 * Gives the program's dialogs, menus and text boxes their look and keyboard behaviour, mostly
 * through event filters and proxy styles hung on ordinary Qt widgets and freed with their parent
 * objects. Dynamic properties mark widgets already treated, so that a repeated call adds no second
 * filter. centreOnScreen settles a window's size before its place, then leaves a timer to correct
 * the place once the frame is known. Pasted text with line breaks, whether it comes by key, menu,
 * drop or middle click, meets in LineBox::pasteAt, which deals the lines out to the boxes below.
 */
#include "common/dialog_support.h"

#include "common/pasted_lines.h"
#include "storage/stored_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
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
        // Invalid, rather than Intermediate, makes QLineEdit refuse the edit at once and emit
        // inputRejected, the signal StoredLineEdit listens to.
        if (hasLineBreak(input))
            return Invalid;
        return !m_storable || isStorable(input) ? Acceptable : Invalid;
    }

private:
    bool m_storable;
};

// Walks the keyboard through a chain of boxes: Enter and Down go on to the next box, Up goes back
// to the one before. One object serves the whole chain and finds its place by the index of the box
// that got the key.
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
            // With three boxes, Down in index 1 goes to index 2, and Down in index 2 goes to the
            // O.K. button, which gets the focus but is not pressed.
            if (index + 1 < m_boxes.size())
                moveTo(m_boxes[index + 1]);
            else if (m_ok)
                m_ok->setFocus(Qt::TabFocusReason);
            // Swallowed even when there is nowhere to go, so Enter typed in a box does not reach
            // the dialog.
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
        // The key ends here, on a disabled button too; otherwise it would travel on to the dialog,
        // which looks for a default button to press.
        return true;
    }
};

// Watches every window of the program for a dialog that closes.
class FocusReturn : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        // Only a dialog that is a window of its own and has a parent has an opener to go back to.
        if (!dialog || !dialog->isWindow() || !dialog->parentWidget())
            return false;
        // The dialog may be deleted before the timers fire, so only its opener is kept. As the
        // timers' context object it also cancels them if it is destroyed first.
        const QPointer<QWidget> opener = dialog->parentWidget()->window();
        // Once the window manager has seen the dialog go, and once more a
        // moment later if no window of the program has the keyboard by then.
        QTimer::singleShot(0, opener, [opener] { activateOpener(opener); });
        QTimer::singleShot(150, opener, [opener] {
            if (!QApplication::activeWindow())
                activateOpener(opener);
        });
        return false;
    }
};

// The platform's style, except that menus scroll.
class ScrollingMenuStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// After a key has moved the highlight (a wrap from the first item to the
// last one included), the highlighted item is scrolled into view.
class KeepHighlightInView : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || event->type() != QEvent::KeyPress || m_inside)
            return false;
        // The menu gets the key by hand, so that the code below runs after the highlight has
        // moved. The flag lets a key press that comes back to this filter meanwhile pass through
        // instead of being delivered again.
        m_inside = true;
        // QMenu::event is protected but QObject::event is public; being virtual, the call still
        // ends in the menu's own handling.
        static_cast<QObject *>(menu)->event(event);
        m_inside = false;
        QAction *active = menu->activeAction();
        // The key may have closed the menu or left nothing highlighted, hence the first two tests.
        if (menu->isVisible() && active && !menu->rect().contains(menu->actionGeometry(active)))
            menu->setActiveAction(active);
        // The menu has already had this key; returning false would give it to the menu a second
        // time.
        return true;
    }

private:
    bool m_inside = false;
};

// Shows the whole text of a cut row as its tooltip.
class CutRowTips : public QObject
{
public:
    CutRowTips(QAbstractItemView *view) : QObject(view), m_view(view) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        // The filter sits on the viewport, so the event's position is already in the coordinates
        // indexAt expects.
        const QModelIndex index = m_view->indexAt(help->pos());
        // A row with a tooltip of its own is left to the view, which shows that one.
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect rect = m_view->visualRect(index);
        // The view's own margins around a row's text.
        const int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
        // With a focus margin of 2 the margins come to 2 * (2 + 1) = 6, so a text of 195 pixels in
        // a row of 200 counts as cut (201 > 200), and one of 194 does not.
        if (m_view->fontMetrics().horizontalAdvance(text) + margins > rect.width())
            QToolTip::showText(help->globalPos(), text, m_view->viewport(), rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    QAbstractItemView *m_view;
};

// The platform's style, except that a drop-down list opens as a list below
// the box that honours its number of visible rows, not as a menu as tall as
// the screen.
class ListPopupStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A window manager may offer to minimise a dialog whatever the program asks
// for; minimising a modal dialog would hide the whole program, so the dialog
// comes straight back.
class RefuseMinimise : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange && window && window->isMinimized()) {
            const QPointer<QWidget> dialog = window;
            // Put off until the event loop runs again, so the window is not restored in the middle
            // of its own state change; by then the dialog may be gone.
            QTimer::singleShot(0, window, [dialog] {
                if (!dialog)
                    return;
                // An opener that was minimised as well comes back first, so that the dialog does
                // not return above a hidden window.
                if (QWidget *opener = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
                    opener && opener->isMinimized())
                    opener->showNormal();
                dialog->showNormal();
                dialog->raise();
                dialog->activateWindow();
            });
        }
        return false;
    }
};

// Esc in a menu opened from the menu bar gives the keyboard back to the
// window's own controls, so that the arrow keys work again at once.
class LeaveMenuBarOnEscape : public QObject
{
public:
    LeaveMenuBarOnEscape(QMenuBar *bar) : QObject(bar), m_bar(bar) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            const QPointer<QMenuBar> bar = m_bar;
            // Runs after the menu itself has dealt with Esc. If a popup is still open then, Esc
            // closed only a submenu and the keyboard stays with the menus.
            QTimer::singleShot(0, m_bar, [bar] {
                if (!bar || QApplication::activePopupWidget())
                    return;
                // A menu that closes can leave the focus on the bar itself; a second Esc makes the
                // bar give it up.
                if (bar->hasFocus()) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(bar, &escape);
                }
                if (!bar->window()->isActiveWindow())
                    activateOpener(bar->window());
            });
        }
        return false;
    }

private:
    QMenuBar *m_bar;
};

} // namespace

void leaveMenuBarOnEscape(QMenuBar *bar)
{
    // One filter serves the menus the bar has at this moment, so the bar has to be filled before
    // the call.
    auto *filter = new LeaveMenuBarOnEscape(bar);
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            menu->installEventFilter(filter);
}

// Drops an ampersand and keeps the character after it, whatever it is: "&Cancel" gives "Cancel"
// and "A && B" gives "A & B". An ampersand at the very end has nothing to mark and stays.
QString withoutAccessKeys(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain.append(caption[i]);
    }
    return plain;
}

// Ties the label to the control for its access key and for screen readers. The name is taken from
// the label's text as it is now, so a label that changes later needs another call.
void labelFor(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    control->setAccessibleName(label->textFormat() == Qt::PlainText ? label->text() : withoutAccessKeys(label->text()));
}

void tipCutRows(QAbstractItemView *view)
{
    if (!view || view->property("karteko_cutRowTips").toBool())
        return;
    // Marks the view as served: DropDownList::showPopup calls this at each opening, and without
    // the mark each would add one more filter.
    view->setProperty("karteko_cutRowTips", true);
    view->setTextElideMode(Qt::ElideRight);
    view->viewport()->installEventFilter(new CutRowTips(view));
}

// A text that fits comes back unchanged; DropDownList::event relies on this to find out whether
// the box shows its text cut.
QString fittedText(const QFontMetrics &metrics, const QString &text, int width)
{
    return metrics.elidedText(text, Qt::ElideRight, width);
}

DropDownList::DropDownList(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    auto *style = new ListPopupStyle;
    // setStyle does not take ownership, so the style is made a child of the box and is deleted
    // with it.
    style->setParent(this);
    setStyle(style);
    setMaxVisibleItems(VisibleRows);
}

void DropDownList::showPopup()
{
    // The view is asked for at each opening, so one that was replaced in the meantime gets its
    // tips as well.
    tipCutRows(view());
    QComboBox::showPopup();
}

// The room for the text between the frame and the arrow. Painting and the tooltip both measure
// with it, so they agree on when a text is cut.
QRect DropDownList::textRect() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

void DropDownList::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only the copy in the style option is shortened; currentText() stays whole for the tooltip
    // and for callers.
    option.currentText = fittedText(fontMetrics(), option.currentText, textRect().width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool DropDownList::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = currentText();
        if (!text.isEmpty() && fittedText(fontMetrics(), text, textRect().width()) != text)
            QToolTip::showText(help->globalPos(), text, this);
        else
            QToolTip::hideText();
        // Handled in both cases, so the base class never shows a tooltip set on the box itself.
        return true;
    }
    return QComboBox::event(event);
}

// Style and filter belong together: the first lets a menu taller than the screen scroll, the
// second keeps the highlighted item visible in it. Call it once for a menu, as each call adds
// another filter.
void makeMenuScrollable(QMenu *menu)
{
    auto *style = new ScrollingMenuStyle;
    style->setParent(menu);
    menu->setStyle(style);
    menu->installEventFilter(new KeepHighlightInView(menu));
}

// A single ampersand would be taken for an access key and vanish: "R & D" becomes "R && D", which
// the menu shows as "R & D".
QString menuText(const QString &stored)
{
    QString shown = stored;
    shown.replace(u'&', QStringLiteral("&&"));
    return shown;
}

// Needs the application object: without one nothing is installed, and a later call can still do
// it. The guarded pointer makes further calls do nothing while the filter lives.
void returnFocusToOpeners()
{
    static QPointer<FocusReturn> installed;
    if (installed || !qApp)
        return;
    installed = new FocusReturn(qApp);
    qApp->installEventFilter(installed);
}

void activateOpener(QWidget *window)
{
    // A window that is hidden or minimised is not forced back, and an open popup keeps the
    // keyboard, since activating a window would take it away.
    if (!window || !window->isVisible() || window->isMinimized() || QApplication::activePopupWidget())
        return;
    // A modal window still open keeps the keyboard: the program's own one
    // above the opener, if it lost it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window && modal->isVisible()) {
        if (!QApplication::activeWindow()) {
            modal->raise();
            modal->activateWindow();
        }
        return;
    }
    window->raise();
    window->activateWindow();
}

// Qt keeps override cursors on a stack, which the destructor pops. These objects can therefore be
// nested, and the wait pointer stays until the outermost one is gone.
BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

QFont programFont(qreal pointSize, bool bold)
{
    // The designed font is narrow; the closest installed ones, measured on a
    // 50-character line in 8.25 pt bold at 96 dpi: Liberation Sans Narrow
    // 228 px (41 characters of it in the 188 px of a panel line), Liberation
    // Sans 279 px (33), DejaVu Sans Condensed 296 px (31), DejaVu Sans, which
    // fontconfig would give, 330 px (28).
    static const bool substituted = [] {
        // The initialiser of a static runs once, so the substitutes are registered on the first
        // call, before the first font is made here.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void applyDialogLook(QWidget *dialog)
{
    // Its own background, so its own text colour, whatever the desktop's theme.
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, DialogYellow);
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 110, 110));
    dialog->setPalette(palette);
    // A widget that is not a window paints its background colour only with this switched on.
    dialog->setAutoFillBackground(true);
    dialog->setFont(programFont());
}

// Has to come before the dialog is shown, because changing the flags of a visible window hides it.
// A second call may change the flags but adds no second filter.
void setFixedDialogFrame(QDialog *dialog, bool keepSystemMenu)
{
    // A close button and nothing else: a window manager offered no function
    // at all offers every one (minimise would hide the whole program).
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (keepSystemMenu)
        flags |= Qt::WindowSystemMenuHint;
    dialog->setWindowFlags(flags);
    dialog->setSizeGripEnabled(false);
    if (!dialog->property("karteko_refuseMinimise").toBool()) {
        dialog->setProperty("karteko_refuseMinimise", true);
        dialog->installEventFilter(new RefuseMinimise(dialog));
    }
}

namespace {

// Centres on the whole screen, panels included: a window of 400 x 300 on a screen of 1920 x 1080
// at the origin goes to (760, 390). Without a screen the window keeps its place.
QPoint centredPosition(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window->pos();
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

// The window manager tells the size of the frame only once the window is
// shown: as soon as it is known, the window is centred again, frame and all
// (when asked), and moved so that the whole frame is on the screen.
class PlaceWithFrame : public QObject
{
public:
    PlaceWithFrame(QWidget *window, bool centre) : QObject(window), m_window(window), m_centre(centre)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &PlaceWithFrame::poll);
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Each showing starts a new round of polling, unless one is still running.
        if (event->type() == QEvent::Show && !m_timer.isActive()) {
            m_tries = 25;
            m_timer.start();
        }
        return false;
    }

private:
    void poll()
    {
        if (--m_tries < 0 || !m_window->isVisible()) {
            m_timer.stop();
            return;
        }
        // m_tries starts at 25 and is lowered before this test, so nine polls (24 down to 16) wait
        // for a frame. The tenth, some 200 ms after the window is shown, places it even if no
        // frame has turned up.
        if (m_window->frameGeometry().size() == m_window->size() && m_tries > 15)
            return; // no frame known yet (some platforms draw none)
        m_timer.stop();
        QPoint place = m_centre ? centredPosition(m_window) : m_window->pos();
        if (QScreen *screen = m_window->screen()) {
            const QRect area = screen->availableGeometry();
            const QSize frame = m_window->frameGeometry().size();
            // right() is the last pixel inside the area: with 1919 and a frame of 410, the largest
            // x is 1919 + 1 - 410 = 1510. The lower limit is applied last, so a frame larger than
            // the screen keeps its left and top edges in view.
            place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())));
            place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height())));
        }
        // A difference of a single pixel is left alone, to spare the user a visible jump.
        if ((place - m_window->pos()).manhattanLength() > 1)
            m_window->move(place);
    }

    QWidget *m_window;
    bool m_centre;
    QTimer m_timer;
    int m_tries = 0;
};

// The width the window manager needs to show the whole title beside its
// buttons.
int widthForTitle(const QWidget *window)
{
    // An estimate, as the title bar is drawn by the window manager: the title in bold, a tenth
    // more, and 100 pixels for the buttons. A title of 200 pixels asks for 200 * 11 / 10 + 100 =
    // 320.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) * 11 / 10 + 100;
}

} // namespace

// Widens a window whose title would be cut and never narrows one. Its size should be settled
// before, as the present size is the least it will keep.
void fitTitle(QWidget *window)
{
    const int needed = widthForTitle(window);
    if (QLayout *layout = window->layout()) {
        layout->activate();
        const QSize hint = layout->totalSizeHint().expandedTo(window->size());
        if (hint.width() >= needed)
            return;
        // A layout that holds its window at a fixed size would undo the wider one, so its
        // constraint is released first.
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        window->setFixedSize(needed, hint.height());
        return;
    }
    if (window->width() < needed) {
        // Equal limits mean that the width was fixed; resize() could not go beyond them, so the
        // width is fixed anew.
        if (window->minimumWidth() == window->maximumWidth())
            window->setFixedWidth(needed);
        else
            window->resize(needed, window->height());
    }
}

// For windows laid out by hand: controls grow to what their text needs in the present font, those
// below make room, and the window grows with them. Nothing gets smaller.
void growToContents(QWidget *window)
{
    if (window->layout())
        return; // a layout grows by itself
    QList<QWidget *> controls;
    // isHidden() tells what was hidden on purpose; before the window is shown, isVisible() would
    // be false for every control.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && !child->isWindow())
            controls.append(child);
    if (controls.isEmpty())
        return;
    QRect before;
    for (QWidget *control : std::as_const(controls))
        before |= control->geometry();
    // right() is the last pixel inside, hence the 1: contents ending at 279 in a window 300 wide
    // leave a margin of 300 - 279 - 1 = 20.
    const int rightMargin = window->width() - before.right() - 1;
    const int bottomMargin = window->height() - before.bottom() - 1;
    // From top to bottom, so that the shifts caused by the controls above have added up by the
    // time a lower one is measured.
    std::sort(controls.begin(), controls.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });

    for (QWidget *control : std::as_const(controls)) {
        QSize needed = control->size();
        if (auto *label = qobject_cast<QLabel *>(control)) {
            // A wrapped label keeps its width and grows only downwards; any other label may grow
            // both ways.
            if (label->wordWrap())
                needed.setHeight(std::max(needed.height(), label->heightForWidth(label->width())));
            else
                needed = needed.expandedTo(label->sizeHint());
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            // The ampersand of an access key is not drawn, so it is left out of the measured
            // width.
            const QFontMetrics metrics = button->fontMetrics();
            needed = needed.expandedTo(
                QSize(metrics.horizontalAdvance(withoutAccessKeys(button->text())) + 16, metrics.height() + 8));
        } else if (qobject_cast<QAbstractButton *>(control)) {
            needed = needed.expandedTo(control->sizeHint());
        } else if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)) {
            needed.setHeight(std::max(needed.height(), control->sizeHint().height()));
        } else {
            continue;
        }
        if (needed == control->size())
            continue;
        const int grownBy = needed.height() - control->height();
        // Taken before the resize. A control at y 10 and 20 high ends at 29; if it grows by 6, one
        // at y 40 moves to 46, while one beside it at y 12 stays.
        const int oldBottom = control->geometry().bottom();
        if (control->minimumSize() == control->maximumSize())
            control->setFixedSize(needed);
        else
            control->resize(needed);
        // What lies below moves down by as much as the control grew.
        if (grownBy > 0)
            for (QWidget *other : std::as_const(controls))
                if (other != control && other->y() > oldBottom)
                    other->move(other->x(), other->y() + grownBy);
    }
    QRect after;
    for (QWidget *control : std::as_const(controls))
        after |= control->geometry();
    // The old margins are put back around the grown contents: with a right edge of 299 and a
    // margin of 20, the width becomes 299 + 1 + 20 = 320.
    const QSize size(std::max(window->width(), after.right() + 1 + rightMargin),
                     std::max(window->height(), after.bottom() + 1 + bottomMargin));
    if (size == window->size())
        return;
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
}

void centreOnScreen(QWidget *window)
{
    // Both calls can change the size, which the centred position depends on, so they come before
    // the move.
    growToContents(window);
    fitTitle(window);
    // Once the native window exists the platform may tell the size of its
    // frame, and the frame is part of what is centred.
    window->winId();
    window->move(centredPosition(window));
    // Starts on the window's Show event, so centreOnScreen has to be called before the window is
    // shown.
    placeWhenFrameKnown(window, true);
}

void placeWhenFrameKnown(QWidget *window, bool centre)
{
    if (window->property("karteko_placeWithFrame").toBool())
        return;
    // The first call settles `centre` for the life of the window; a later call with another value
    // changes nothing.
    window->setProperty("karteko_placeWithFrame", true);
    new PlaceWithFrame(window, centre);
}

LineBox::LineBox(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new LineBoxValidator(false, this));
}

void LineBox::setBoxesBelow(const QList<LineBox *> &boxes)
{
    // Replaces the earlier list. The order counts: pasted lines are dealt out in it, so the
    // nearest box comes first.
    m_below.clear();
    for (LineBox *box : boxes)
        m_below.append(box);
}

// A plain LineBox takes any text and so has nothing to tell in refused(); StoredLineEdit has its
// own version of both.
bool LineBox::accepts(const QString &) const
{
    return true;
}

void LineBox::refused() {}

void LineBox::pasteText(const QString &text)
{
    if (isReadOnly())
        return;
    // selectionStart() is -1 without a selection, so the caret gives the place then.
    if (hasSelectedText())
        pasteAt(selectionStart(), selectionStart() + int(selectedText().size()), text);
    else
        pasteAt(cursorPosition(), cursorPosition(), text);
}

// Puts `text` in place of the characters from `start` up to, but not including, `end`. The callers
// have made sure that this box is not read-only.
void LineBox::pasteAt(int start, int end, const QString &text)
{
    if (!hasLineBreak(text)) {
        // A single line goes in through insert(), which replaces the selection and lets the
        // validator judge the result.
        setSelection(start, end - start);
        if (start == end)
            setCursorPosition(start);
        insert(text);
        return;
    }
    // This box comes first; those below that are gone, disabled or read-only are passed over and
    // get no line.
    QList<LineBox *> column{this};
    for (const QPointer<LineBox> &box : std::as_const(m_below))
        if (box && box->isEnabled() && !box->isReadOnly())
            column.append(box);
    const QString current = this->text();
    // With "abcdef", start 2 and end 4, "ab" and "ef" are handed over and "cd" is replaced. The
    // column's size goes along because the texts and the caret's box are used as indexes into it
    // below.
    const PastedColumn pasted = pasteIntoColumn(current.left(start), current.mid(end), text, int(column.size()));
    // All or nothing: one text that is not accepted leaves each box of the column as it was.
    if (!std::all_of(pasted.texts.begin(), pasted.texts.end(), [this](const QString &t) { return accepts(t); })) {
        refused();
        return;
    }
    for (qsizetype i = 0; i < pasted.texts.size(); ++i)
        column[i]->setText(pasted.texts[i]);
    LineBox *last = column[pasted.caretBox];
    if (last != this)
        last->setFocus(Qt::OtherFocusReason);
    last->deselect();
    last->setCursorPosition(pasted.caretPosition);
}

void LineBox::keyPressEvent(QKeyEvent *event)
{
    // Caught before QLineEdit sees it, for its own paste knows nothing of the boxes below.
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
    // The caller owns the standard menu, and popup() returns while it is still open, so the menu
    // has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu's Paste (the item that shows the paste shortcut) goes
    // through the column too.
    const QString pasteKeys = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->text().endsWith(pasteKeys))
            continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        // The standard connection is cut first, or one click would paste twice.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

void LineBox::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Only a text with line breaks is taken over; the rest keeps QLineEdit's usual drop handling.
    if (!data || !data->hasText() || !hasLineBreak(data->text()) || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The text goes in where the mouse is, not at the caret, and replaces nothing, as start and
    // end are the same.
    const int at = cursorPositionAt(event->position().toPoint());
    pasteAt(at, at, data->text());
    event->acceptProposedAction();
}

void LineBox::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The middle button pastes the mouse selection on platforms that have one, such as X11; only a
    // selection with line breaks needs the column.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
        hasLineBreak(clipboard->text(QClipboard::Selection))) {
        // Otherwise pasteText would replace the marked text instead of inserting at the caret.
        deselect();
        pasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

StoredLineEdit::StoredLineEdit(QWidget *parent) : LineBox(parent)
{
    // Takes the place of the validator set by LineBox and also asks isStorable.
    setValidator(new LineBoxValidator(true, this));
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // A full box rejects input too: with 30 characters of 30 the length is taken as the
        // reason, and a tip about the character would mislead.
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
    // Shown from the lower left corner of the box, so that the typed line stays readable.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), refusedCharacterTip(), this);
}

QString StoredLineEdit::refusedCharacterTip()
{
    return tr("This character cannot be stored in the address files.");
}

// Links the boxes, given from top to bottom, for the keyboard and for pasting. Of three boxes the
// first gets the other two below it, the second gets the third, and the third gets an empty list.
void chainLineBoxes(const QList<QLineEdit *> &boxes, QPushButton *ok)
{
    if (boxes.isEmpty())
        return;
    auto *walk = new LineBoxWalk(boxes, ok, boxes.first());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        boxes[i]->installEventFilter(walk);
        if (auto *box = qobject_cast<LineBox *>(boxes[i])) {
            QList<LineBox *> below;
            for (qsizetype k = i + 1; k < boxes.size(); ++k)
                if (auto *next = qobject_cast<LineBox *>(boxes[k]))
                    below.append(next);
            box->setBoxesBelow(below);
        }
    }
    // Enter moves between the boxes, so no button may answer to it from afar. This reaches the
    // push buttons the window has by now, so they have to be made before the boxes are chained.
    noDefaultButton(boxes.first()->window()->findChildren<QPushButton *>());
}

// Only Cancel is connected here; what O.K. does is left to the caller. The dialog owns both
// buttons.
OkCancelButtons makeOkCancelButtons(QDialog *dialog)
{
    OkCancelButtons buttons{new QPushButton(QStringLiteral("&O.K."), dialog),
                            new QPushButton(QStringLiteral("&Cancel"), dialog)};
    buttons.ok->setObjectName(QStringLiteral("Command1"));
    buttons.cancel->setObjectName(QStringLiteral("Command2"));
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void noDefaultButton(const QList<QPushButton *> &buttons)
{
    for (QPushButton *button : buttons) {
        if (button->property("karteko_pressOnEnter").toBool())
            continue;
        button->setProperty("karteko_pressOnEnter", true);
        // Both are switched off, since a button in a dialog is auto-default from the start and
        // would become the default one on getting the focus. PressOnEnter then gives Enter back to
        // the focused button alone.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(new PressOnEnter(button));
    }
}

} // namespace karteko
