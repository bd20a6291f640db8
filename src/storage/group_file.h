// Group data files: ten stored lines per entry, no separators.
#pragma once

#include "storage/address_record.h"
#include "storage/group_table.h"

#include <QByteArray>

namespace karteko {

class Disk;

// Entries from the stored bytes; a short last entry is completed with empty
// lines, so the count is the line count divided by ten, rounded up.
QList<AddressRecord> decodeGroupFile(const QByteArray &bytes);

// The stored bytes of the entries; false when a line is not storable.
bool encodeGroupFile(const QList<AddressRecord> &records, QByteArray &out);

// Reads a group's data file into a table over its bytes, named after it. A
// file that is missing, unreadable, or whose name is not one of the program's
// own data file names gives an empty group: such a name is never opened.
CurrentGroupTable loadGroupTable(const Disk &disk, const QString &fileName);

// Saves the table's bytes whole, atomically, to its file name. Refuses (false,
// nothing written) a name that is not one of the program's data file names.
bool saveGroupTable(Disk &disk, const CurrentGroupTable &table);

// Reads a group's data file. A file that is missing, unreadable, or whose name
// is not one of the program's own data file names gives an empty group: such a
// name is never opened.
QList<AddressRecord> readGroupFile(const Disk &disk, const QString &fileName);

// Saves the entries whole, atomically. Refuses (false, nothing written) a
// name that is not one of the program's data file names.
bool saveGroupFile(Disk &disk, const QString &fileName, const QList<AddressRecord> &records);

} // namespace karteko
