// Adding, changing and deleting entries of the shown group. Each operation
// takes the group as it is and returns the group as it would be, without
// touching the shown one, so that the caller can save the new group first and
// take it over only when the save succeeded. The returned group shares the
// bytes of every entry it did not change.
#pragma once

#include "storage/address_record.h"
#include "storage/group_table.h"

#include <QList>

#include <QString>

namespace karteko {

// Where a new entry with this name goes (0-based): scanning back from the last
// entry, directly after the first entry met whose name is not greater than the
// new one; first when every name is greater. In a group in name order that is
// after every entry of the same or a smaller name.
qsizetype insertionPosition(const CurrentGroupTable &table, const QString &name);
// The same place among decoded entries (an import's, one after another).
qsizetype insertionPosition(const QList<AddressRecord> &records, const QString &name);

// The scan both of them make: `notGreater(i)` says whether entry i's name is
// not greater than the new one.
template <typename NotGreater> qsizetype insertionPlace(qsizetype count, NotGreater notGreater)
{
    for (qsizetype i = count - 1; i >= 0; --i)
        if (notGreater(i))
            return i + 1;
    return 0;
}

struct AddedEntry
{
    CurrentGroupTable table;
    qsizetype position = 0; // where the new entry stands
    // false: nothing changed, because a line holds a character the files
    // cannot hold, or because the group would pass tooLarge's limit
    bool storable = true;
    // true: with the entry the group's file would hold more lines or bytes
    // than the program loads (GroupFileLimit)
    bool tooLarge = false;
};

// The entry inserted at its place; refused (nothing changed) when a line
// cannot be stored or when the group would pass what the program loads.
AddedEntry addEntry(const CurrentGroupTable &table, const AddressRecord &entry);

struct ModifiedEntry
{
    CurrentGroupTable table;
    qsizetype oldPosition = 0; // where the entry stood
    qsizetype position = 0;    // where it stands now
    bool nameChanged = false;  // the group was sorted again
    // The names of the other entries stand in the same order as before, so
    // the list of names follows with one move. (Equal names may change
    // places; the list cannot tell them apart.)
    bool otherNamesKeptOrder = true;
    bool storable = true; // as for AddedEntry
};

// Entry `position` replaced by `entry`. A changed name (any difference, letter
// case included) sorts the whole group again with the exchange sort.
ModifiedEntry modifyEntry(const CurrentGroupTable &table, qsizetype position, const AddressRecord &entry);

struct DeletedEntry
{
    CurrentGroupTable table;
    qsizetype removed = 0;    // where the entry stood
    qsizetype selection = -1; // the entry before it, or -1 after the first
};

DeletedEntry deleteEntry(const CurrentGroupTable &table, qsizetype position);

} // namespace karteko
