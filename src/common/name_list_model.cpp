/*
 * Feeds views from a table held by reference, so the object given to the constructor must outlive
 * the model and receives each new content itself. A change replaces the whole table, wrapped in
 * the signals that tell views what happened to the rows. For rows that come, go or move, the
 * assignment has to stand between the begin and end calls, because views adjust around that
 * moment.
 */
#include "common/name_list_model.h"

#include "storage/shown_text.h"

namespace karteko {

NameListModel::NameListModel(CurrentGroupTable &table, QObject *parent) : QAbstractListModel(parent), m_table(table) {}

int NameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.count());
}

QVariant NameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return shownText(m_table.name(index.row()));
    return {};
}

void NameListModel::load(CurrentGroupTable table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

void NameListModel::takeInserted(CurrentGroupTable table, qsizetype position)
{
    beginInsertRows({}, int(position), int(position));
    m_table = std::move(table);
    endInsertRows();
}

void NameListModel::takeRemoved(CurrentGroupTable table, qsizetype position)
{
    beginRemoveRows({}, int(position), int(position));
    m_table = std::move(table);
    endRemoveRows();
}

void NameListModel::takeModified(CurrentGroupTable table, qsizetype from, qsizetype to, bool othersKeptOrder)
{
    // The rows are announced as changed, not moved, so a selection stays at its row number.
    if (!othersKeptOrder) {
        m_table = std::move(table);
        if (m_table.count() > 0)
            emit dataChanged(index(0), index(int(m_table.count()) - 1), {Qt::DisplayRole});
        return;
    }
    // Qt wants the row before which the entry lands, counted before the move: from 2 to 5 gives 6,
    // from 5 to 2 gives 2.
    if (from != to && beginMoveRows({}, int(from), int(from), {}, int(to > from ? to + 1 : to))) {
        m_table = std::move(table);
        endMoveRows();
    } else {
        m_table = std::move(table);
    }
    emit dataChanged(index(int(to)), index(int(to)), {Qt::DisplayRole});
}

} // namespace karteko
