// The list of names: a list model over the shown group's table.
#pragma once

#include "storage/group_table.h"

#include <QAbstractListModel>

namespace karteko {

// Row p is entry p of the table; a name is decoded when a view asks for it.
// The shown group changes only through this model, which tells its views
// which rows came, went or moved, so the list follows by itself.
class NameListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit NameListModel(CurrentGroupTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const CurrentGroupTable &table() const { return m_table; }

    // Another group, or the same group read again: every row anew.
    void load(CurrentGroupTable table);
    // The table with one entry more, standing at `position`.
    void takeInserted(CurrentGroupTable table, qsizetype position);
    // The table without the entry that stood at `position`.
    void takeRemoved(CurrentGroupTable table, qsizetype position);
    // The table with the entry at `from` changed and now standing at `to`;
    // when the other entries did not keep their order, every name may differ.
    void takeModified(CurrentGroupTable table, qsizetype from, qsizetype to, bool othersKeptOrder);

private:
    CurrentGroupTable &m_table;
};

} // namespace karteko
