// Group data files: ten stored lines per entry, no separators.
#pragma once

#include "storage/address_record.h"
#include "storage/disk.h"

#include <QByteArray>

namespace karteko {

// Entries from the stored bytes; a short last entry is completed with empty
// lines, so the count is the line count divided by ten, rounded up.
QList<AddressRecord> decodeGroupFile(const QByteArray &bytes);

// The stored bytes of the entries; false when a line is not storable.
bool encodeGroupFile(const QList<AddressRecord> &records, QByteArray &out);

// Reads a group's data file. A file that is missing, unreadable, or whose name
// is not one of the program's own data file names gives an empty group: such a
// name is never opened.
QList<AddressRecord> readGroupFile(const Disk &disk, const QString &fileName);

// Saves the entries whole, atomically. Refuses (false, nothing written) a
// name that is not one of the program's data file names.
bool saveGroupFile(Disk &disk, const QString &fileName, const QList<AddressRecord> &records);

struct GroupRead
{
    QList<AddressRecord> records;
    FileStamp stamp; // what was found; NotOwned for a name that is not a data file name
};

// Reads a group's data file and tells what was found: a file that is
// missing, unreadable, too large or not the program's own gives no entries.
GroupRead loadGroupFile(const Disk &disk, const QString &fileName);

// Saves the entries over the file last read or written as `stamp` says
// (Disk::saveOver); a name that is not a data file name is refused.
SaveOutcome saveGroupFileOver(Disk &disk, const QString &fileName, const QList<AddressRecord> &records,
                              FileStamp &stamp);

} // namespace karteko
