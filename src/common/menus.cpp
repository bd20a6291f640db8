#include "common/menus.h"

#include "common/focus_return.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>

namespace karteko {
namespace {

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
        m_inside = true;
        static_cast<QObject *>(menu)->event(event);
        m_inside = false;
        QAction *active = menu->activeAction();
        if (menu->isVisible() && active && !menu->rect().contains(menu->actionGeometry(active)))
            menu->setActiveAction(active);
        return true;
    }

private:
    bool m_inside = false;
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
            QTimer::singleShot(0, m_bar, [bar] {
                if (!bar || QApplication::activePopupWidget())
                    return;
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
    auto *filter = new LeaveMenuBarOnEscape(bar);
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            menu->installEventFilter(filter);
}

void makeMenuScrollable(QMenu *menu)
{
    auto *style = new ScrollingMenuStyle;
    style->setParent(menu);
    menu->setStyle(style);
    menu->installEventFilter(new KeepHighlightInView(menu));
}

QString menuText(const QString &stored)
{
    QString shown = stored;
    shown.replace(u'&', QStringLiteral("&&"));
    return shown;
}

} // namespace karteko
