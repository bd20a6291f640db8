#include "common/menus.h"

#include "common/focus_return.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <vector>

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

// The menu's own look of an item with the row's text and check mark.
QStyleOptionMenuItem menuItemOption(const QMenu *menu, const QString &text, bool checked, bool highlighted)
{
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    option.state = QStyle::State_Enabled;
    if (highlighted)
        option.state |= QStyle::State_Selected;
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.checkType = QStyleOptionMenuItem::NonExclusive;
    option.checked = checked;
    option.menuHasCheckableItems = true;
    option.maxIconWidth = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 4;
    option.text = menuText(text);
    option.font = menu->font();
    option.fontMetrics = QFontMetrics(option.font);
    return option;
}

// Draws each row as the menu would draw an item; every row has one size.
class MenuItemDelegate : public QStyledItemDelegate
{
public:
    MenuItemDelegate(QMenu *menu, MenuItemList *list) : QStyledItemDelegate(menu), m_menu(menu), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &item, const QModelIndex &index) const override
    {
        const bool highlighted = m_menu->activeAction() == m_list && index.row() == m_list->currentRow();
        QStyleOptionMenuItem option =
            menuItemOption(m_menu, index.data(Qt::DisplayRole).toString(),
                           index.data(Qt::CheckStateRole).toInt() == Qt::Checked, highlighted);
        option.rect = item.rect;
        m_menu->style()->drawControl(QStyle::CE_MenuItem, &option, painter, m_menu);
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return rowSize; }
    QSize itemSize(const QString &text) const
    {
        const QStyleOptionMenuItem option = menuItemOption(m_menu, text, true, false);
        const QSize textSize = option.fontMetrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, option.text);
        return m_menu->style()->sizeFromContents(QStyle::CT_MenuItem, &option, textSize, m_menu);
    }

    QSize rowSize;

private:
    QMenu *m_menu;
    MenuItemList *m_list;
};

// The list inside the menu: what the keys do at its ends, the mouse's
// highlight, a click.
class MenuListView : public QListView
{
public:
    MenuListView(QMenu *menu, MenuItemList *list) : QListView(menu), m_menu(menu), m_list(list) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Home: // the menu's first item, as in the menu
        case Qt::Key_Return:
        case Qt::Key_Enter: // the menu triggers the list: its row is chosen
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore();
            return;
        default:
            QListView::keyPressEvent(event); // past an end, ignored: the menu moves on
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid()) {
            if (m_menu->activeAction() != m_list)
                m_menu->setActiveAction(m_list);
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            if (at != currentIndex())
                setCurrentIndex(at);
        }
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QModelIndex at = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && at.isValid()) {
            setCurrentIndex(at);
            m_menu->setActiveAction(m_list);
            m_list->trigger(); // as the menu triggers an item: the row is chosen, the menu closed
        }
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        QListView::currentChanged(current, previous);
        viewport()->update();
    }

private:
    QMenu *m_menu;
    MenuItemList *m_list;
};

} // namespace

MenuItemList::MenuItemList(QMenu *menu, QAbstractItemModel *model) : QWidgetAction(menu), m_menu(menu)
{
    m_view = new MenuListView(menu, this);
    m_view->setModel(model);
    m_view->setItemDelegate(new MenuItemDelegate(menu, this));
    m_view->setUniformItemSizes(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setMouseTracking(true);
    m_view->setFocusPolicy(Qt::StrongFocus);
    setDefaultWidget(m_view);
    menu->addAction(this);
    menu->installEventFilter(this);
    m_view->installEventFilter(this);
    connect(this, &QAction::triggered, this, [this] { choose(currentRow()); });
    connect(menu, &QMenu::hovered, this, [this](QAction *hovered) {
        // The mouse on another item takes the keyboard back from the list.
        if (hovered != this && m_view->hasFocus())
            m_menu->setFocus(Qt::PopupFocusReason);
        m_view->viewport()->update();
    });
    connect(menu, &QMenu::aboutToHide, this, [this] { m_lastMenuKey = 0; });
}

void MenuItemList::fitRows()
{
    const QAbstractItemModel *model = m_view->model();
    const int rows = model->rowCount();
    auto *delegate = static_cast<MenuItemDelegate *>(m_view->itemDelegate());
    const int rowHeight = delegate->itemSize(QStringLiteral("X")).height();
    // The widest rows are among the longest texts: those are measured.
    constexpr int Measured = 64;
    std::vector<std::pair<qsizetype, int>> lengths;
    lengths.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r)
        lengths.emplace_back(model->index(r, 0).data(Qt::DisplayRole).toString().size(), r);
    const auto cut = lengths.begin() + std::min<qsizetype>(Measured, qsizetype(lengths.size()));
    std::partial_sort(lengths.begin(), cut, lengths.end(), [](const auto &a, const auto &b) { return a > b; });
    int width = 0;
    for (auto it = lengths.begin(); it != cut; ++it)
        width = std::max(width, delegate->itemSize(model->index(it->second, 0).data().toString()).width());
    const QScreen *screen = m_menu->screen() ? m_menu->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - 4 * rowHeight : 20 * rowHeight;
    const int height = std::max(rowHeight, std::min(rows * rowHeight, room - room % rowHeight));
    delegate->rowSize = QSize(width, rowHeight);
    if (rows * rowHeight > height)
        width += m_view->verticalScrollBar()->sizeHint().width();
    m_view->setFixedSize(width, height);
    m_view->doItemsLayout();
}

int MenuItemList::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

void MenuItemList::setCurrentRow(int row)
{
    const QModelIndex index = m_view->model()->index(row, 0);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

bool MenuItemList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menu && event->type() == QEvent::KeyPress)
        m_lastMenuKey = static_cast<QKeyEvent *>(event)->key();
    // The keys bring the highlight into the list at the end they come from:
    // from above (Down, Page Down) the first row, from below or End the last.
    if (watched == m_view && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
        const int rows = m_view->model()->rowCount();
        const bool fromBelow =
            m_lastMenuKey == Qt::Key_Up || m_lastMenuKey == Qt::Key_End || m_lastMenuKey == Qt::Key_PageUp;
        if (m_lastMenuKey != 0 && rows > 0)
            setCurrentRow(fromBelow ? rows - 1 : 0);
        m_lastMenuKey = 0;
    }
    return false;
}

void MenuItemList::choose(int row)
{
    if (row < 0)
        return;
    m_menu->hide();
    emit chosen(row);
}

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
