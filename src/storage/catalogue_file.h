// The group catalogue "address.dat": pairs of stored lines, name then file.
#pragma once

#include "storage/disk.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace karteko {

struct GroupEntry
{
    QString name;     // shown in the Groups menu, exactly as stored
    QString fileName; // bare data file name, as stored (may be hand-edited)

    bool operator==(const GroupEntry &) const = default;
};

// The user groups in Groups menu order; group k (counted from 1) is
// entries[k - 1].
struct GroupCatalogue
{
    QList<GroupEntry> entries;
    FileStamp stamp; // what the program last read from or wrote to "address.dat"

    qsizetype count() const { return entries.size(); }
};

// The data file that group `group` (0: the built-in group, k: user group k)
// reads and writes: the built-in group's own file, or the entry's file name
// when it is a user group's name (addr0001.dat to addr9999.dat). Any other
// name, hand-edited into the catalogue (a path, another group's built-in
// file, a name in capitals), gives an empty text: the group shows as empty
// and nothing is ever read from or written to that name for it.
QString ownDataFile(const GroupCatalogue &catalogue, int group);

// Pairs from the stored bytes, in file order. A last name line without its
// file-name line names no data and is left out.
QList<GroupEntry> decodeCatalogue(const QByteArray &bytes);

// The stored bytes of the entries; false when a line is not storable.
bool encodeCatalogue(const QList<GroupEntry> &entries, QByteArray &out);

// The catalogue from disk, in file order; none when it is missing or
// unreadable.
QList<GroupEntry> readCatalogue(const Disk &disk);

// Replaces the catalogue whole, atomically; false when nothing was written.
bool saveCatalogue(Disk &disk, const QList<GroupEntry> &entries);

struct CatalogueRead
{
    QList<GroupEntry> entries; // in file order
    FileStamp stamp;
    QByteArray bytes; // the file as read
};

// The catalogue from disk, and what was found.
CatalogueRead loadCatalogue(const Disk &disk);

// Replaces the catalogue whole over the file last read or written as `stamp`
// says (Disk::saveOver).
SaveOutcome saveCatalogueOver(Disk &disk, const QList<GroupEntry> &entries, FileStamp &stamp);

} // namespace karteko
