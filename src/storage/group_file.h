// Group data files: ten stored lines per entry, no separators.
#pragma once

#include "storage/address_record.h"
#include "storage/disk.h"
#include "storage/group_table.h"

#include <QByteArray>

namespace karteko {

// Entries from the stored bytes; a short last entry is completed with empty
// lines, so the count is the line count divided by ten, rounded up.
QList<AddressRecord> decodeGroupFile(const QByteArray &bytes);

// The stored bytes of the entries; false when a line is not storable.
bool encodeGroupFile(const QList<AddressRecord> &records, QByteArray &out);

// The one reader of a group: its data file into a table over its bytes,
// named after it, with the stamp of what was found: a file that is missing, unreadable, too large
// or not the program's own gives no entries (a name that is not a data file
// name is never opened: NotOwned).
CurrentGroupTable loadGroupTable(const Disk &disk, const QString &fileName);

// The one save of a group: the table's bytes over its file as its stamp says
// (Disk::saveOver);
// on success the stamp is the new content's. A name that is not a data file
// name is refused.
SaveOutcome saveGroupTable(Disk &disk, CurrentGroupTable &table);

} // namespace karteko
