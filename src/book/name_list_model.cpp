/*
 * Passes the book's signals on to the views as row changes, and keeps its own row count so that
 * the views' number of rows moves only between a begin and an end call. Names are not stored here
 * but read from the book's table on demand.
 */
#include "book/name_list_model.h"

#include "book/address_book.h"
#include "storage/shown_text.h"

namespace karteko {

NameListModel::NameListModel(const AddressBook &book, QObject *parent)
    : QAbstractListModel(parent), m_book(book), m_rows(int(book.shownTable().count()))
{
    connect(&book, &AddressBook::shownGroupChanged, this, &NameListModel::reset);
    connect(&book, &AddressBook::entryInserted, this, &NameListModel::inserted);
    connect(&book, &AddressBook::entryChanged, this, &NameListModel::changed);
    connect(&book, &AddressBook::entryRemoved, this, &NameListModel::removed);
}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    const CurrentGroupTable &table = m_book.shownTable();
    // The table may already be shorter than the rows the views know of, until the book's signal
    // arrives.
    if (!index.isValid() || index.row() >= m_rows || index.row() >= table.count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return shownText(table.name(index.row()));
    return {};
}

void NameListModel::reset()
{
    beginResetModel();
    m_rows = int(m_book.shownTable().count());
    endResetModel();
}

void NameListModel::inserted(int position)
{
    beginInsertRows({}, position, position);
    ++m_rows;
    endInsertRows();
}

void NameListModel::removed(int position)
{
    beginRemoveRows({}, position, position);
    --m_rows;
    endRemoveRows();
}

void NameListModel::changed(int from, int to, bool othersKeptOrder)
{
    // The number of rows is the same, so repainting them all is enough.
    if (!othersKeptOrder) {
        if (m_rows > 0)
            emit dataChanged(index(0), index(m_rows - 1), {Qt::DisplayRole});
        return;
    }
    // The target row is counted before the move: from 2 to 5 needs 6, from 5 to 2 needs 2.
    if (from != to && beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
        endMoveRows();
    emit dataChanged(index(to), index(to), {Qt::DisplayRole});
}

} // namespace karteko
