// Menus that scroll when taller than the screen, Esc that leaves the menu
// bar at once, and stored texts shown as menu items.
#pragma once

#include <QString>
#include <QWidgetAction>

class QAbstractItemModel;
class QListView;
class QMenu;
class QMenuBar;

namespace karteko {

// A long run of a menu's items shown as one list inside the menu: rows of one
// height drawn as the menu's own items (the check mark of a row whose
// Qt::CheckStateRole is Checked), and only the rows in view are ever drawn or
// measured, so that thousands of items open at once. For the user it reads as
// the items would: the arrow keys move one row and on past the list's ends
// into the menu's other items, End goes to the last row, Home to the menu's
// first item, Page Up and Page Down move a page, typing finds a row by its
// beginning, Enter and a click choose a row, the mouse highlights the row
// under it, and a screen reader reads each row's name (Qt::DisplayRole, as
// shown: no access keys).
class MenuItemList : public QWidgetAction
{
    Q_OBJECT
public:
    // Added to `menu` at its end, over `model` (one column).
    MenuItemList(QMenu *menu, QAbstractItemModel *model);

    QListView *view() const { return m_view; }
    // The list's height and width for its rows, within the screen the menu
    // opens on: call when the rows change, before the menu is shown.
    void fitRows();
    // The row with the keyboard's highlight (-1 for none).
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    // The user chose the row: the menu is closed.
    void chosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int row);

    QMenu *m_menu;
    QListView *m_view;
    int m_lastMenuKey = 0; // the key that last moved the menu's highlight
};

// A menu taller than the screen scrolls (arrows at both ends, the wheel, the
// highlighted item kept in view) instead of opening in columns that run off
// the screen.
void makeMenuScrollable(QMenu *menu);

// Esc in one of the bar's menus closes it and gives the keyboard back to
// the window at once (the arrow keys move in the list again).
void leaveMenuBarOnEscape(QMenuBar *bar);

// A stored text as a menu item shows it: every "&" doubled, so that it shows
// as typed and marks no access key.
QString menuText(const QString &stored);

} // namespace karteko
