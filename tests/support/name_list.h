// The main window's list of names and its "Find next" command as a user
// sees them: read from the widgets themselves (List1, mnufindnext).
#pragma once

#include <QAction>
#include <QListView>
#include <QString>
#include <QWidget>

namespace karteko::test {

inline QListView *nameList(const QWidget &window)
{
    return window.findChild<QListView *>(QStringLiteral("List1"));
}

inline int nameCount(const QWidget &window)
{
    return nameList(window)->model()->rowCount();
}

inline QString nameAt(const QWidget &window, int row)
{
    return nameList(window)->model()->index(row, 0).data().toString();
}

// The selected row of the list, -1 for none.
inline int selectedRow(const QWidget &window)
{
    const QModelIndexList selected = nameList(window)->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

inline bool findNextEnabled(const QWidget &window)
{
    return window.findChild<QAction *>(QStringLiteral("mnufindnext"))->isEnabled();
}

} // namespace karteko::test
