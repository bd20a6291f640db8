/*
 * Sizes a window to its contents and title, then places it on its screen. The size comes first,
 * since the centre depends on it. The frame's size may be unknown until the window is shown, so a
 * centred window is placed twice: at once with the size known so far, and again from a short poll
 * that a show event starts. The polling object belongs to the window, and a property on the window
 * keeps a second one from being made.
 */
#include "common/window_placement.h"

#include "common/accessible_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace karteko {

namespace {

QPoint centredPosition(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window->pos();
    const QRect area = screen->geometry();
    // Before the frame is known, frameGeometry() is just the window's own rectangle. A window 400
    // wide on a screen 1920 wide that starts at x 0 lands at (1920 - 400) / 2 = 760.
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
        // The filter stays on the window, so a later show starts a new run; a show during a run
        // does not restart it.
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
        // Equal sizes mean that no frame is known. The first nine polls (24 down to 16 tries left)
        // wait for one; the tenth, about 200 ms after the show, goes on without it.
        if (m_window->frameGeometry().size() == m_window->size() && m_tries > 15)
            return; // no frame known yet (some platforms draw none)
        m_timer.stop();
        QPoint place = m_centre ? centredPosition(m_window) : m_window->pos();
        if (QScreen *screen = m_window->screen()) {
            const QRect area = screen->availableGeometry();
            const QSize frame = m_window->frameGeometry().size();
            // right() is the last pixel inside the area, hence the + 1: a frame 500 wide at x 1600
            // in an area from 0 to 1919 moves to 1920 - 500 = 1420. The outer max() comes last so
            // that the left edge stays visible when the frame is wider than the area.
            place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())));
            place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height())));
        }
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
    QFont font = QApplication::font();
    font.setBold(true);
    // A tenth is added to the bold text's width, then 100 pixels for the buttons: a title 200 wide
    // asks for 320.
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) * 11 / 10 + 100;
}

} // namespace

void fitTitle(QWidget *window)
{
    const int needed = widthForTitle(window);
    if (QLayout *layout = window->layout()) {
        layout->activate();
        const QSize hint = layout->totalSizeHint().expandedTo(window->size());
        if (hint.width() >= needed)
            return;
        // A layout set to dictate the window's size would undo the width set next.
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        window->setFixedSize(needed, hint.height());
        return;
    }
    if (window->width() < needed) {
        // resize() cannot go beyond a fixed width, so the fixed width itself is raised.
        if (window->minimumWidth() == window->maximumWidth())
            window->setFixedWidth(needed);
        else
            window->resize(needed, window->height());
    }
}

void growToContents(QWidget *window)
{
    if (window->layout())
        return; // a layout grows by itself
    QList<QWidget *> controls;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && !child->isWindow())
            controls.append(child);
    if (controls.isEmpty())
        return;
    QRect before;
    for (QWidget *control : std::as_const(controls))
        before |= control->geometry();
    // The space right of and below the controls is measured before anything grows and added back
    // at the end. QRect's right() is the last pixel inside: 279 in a window 300 wide leaves a
    // margin of 20.
    const int rightMargin = window->width() - before.right() - 1;
    const int bottomMargin = window->height() - before.bottom() - 1;
    // Working from the top down, a control has already been moved by those above it when its own
    // turn comes. The moves keep this order, as everything below a grown control shifts by the
    // same amount.
    std::sort(controls.begin(), controls.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });

    for (QWidget *control : std::as_const(controls)) {
        QSize needed = control->size();
        if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->wordWrap())
                needed.setHeight(std::max(needed.height(), label->heightForWidth(label->width())));
            else
                needed = needed.expandedTo(label->sizeHint());
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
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
        // Taken before the resize, because the controls below are still placed by the old bottom
        // edge.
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
    growToContents(window);
    fitTitle(window);
    // Once the native window exists the platform may tell the size of its
    // frame, and the frame is part of what is centred.
    window->winId();
    window->move(centredPosition(window));
    placeWhenFrameKnown(window, true);
}

void placeWhenFrameKnown(QWidget *window, bool centre)
{
    if (window->property("karteko_placeWithFrame").toBool())
        return;
    // The first call decides about centring; a later one with another choice changes nothing here.
    window->setProperty("karteko_placeWithFrame", true);
    new PlaceWithFrame(window, centre);
}

} // namespace karteko
