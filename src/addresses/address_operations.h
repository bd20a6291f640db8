// Adding, changing and deleting entries of the shown group. Each operation
// takes the entries as they are and returns the entries as they would be,
// without touching anything, so that the caller can save the new entries
// first and take them over only when the save succeeded.
#pragma once

#include "storage/address_record.h"

#include <QList>
#include <QString>

namespace karteko {

// Where a new entry with this name goes (0-based): scanning back from the last
// entry, directly after the first entry met whose name is not greater than the
// new one; first when every name is greater. In a group in name order that is
// after every entry of the same or a smaller name.
qsizetype insertionPosition(const QList<AddressRecord> &records, const QString &name);

struct AddedEntry
{
    QList<AddressRecord> records;
    qsizetype position = 0; // where the new entry stands
};

AddedEntry addEntry(const QList<AddressRecord> &records, const AddressRecord &entry);

struct ModifiedEntry
{
    QList<AddressRecord> records;
    qsizetype oldPosition = 0; // where the entry stood
    qsizetype position = 0;    // where it stands now
    bool nameChanged = false;  // the group was sorted again
    // The names of the other entries stand in the same order as before, so
    // the list of names follows with one removal and one insertion. (Equal
    // names may change places; the list cannot tell them apart.)
    bool otherNamesKeptOrder = true;
};

// Entry `position` replaced by `entry`. A changed name (any difference, letter
// case included) sorts the whole group again with the exchange sort.
ModifiedEntry modifyEntry(const QList<AddressRecord> &records, qsizetype position, const AddressRecord &entry);

struct DeletedEntry
{
    QList<AddressRecord> records;
    qsizetype removed = 0;    // where the entry stood
    qsizetype selection = -1; // the entry before it, or -1 after the first
};

DeletedEntry deleteEntry(const QList<AddressRecord> &records, qsizetype position);

} // namespace karteko
