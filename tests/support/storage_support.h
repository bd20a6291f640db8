// Reading and writing the program's files the quick way, for tests and the
// benchmarks' generators only: decoded entries in and out, and saves that do
// not compare the file with what was read. The program itself goes through
// the one reader and the one checked save of each kind of file
// (loadGroupTable and saveGroupTable, loadSortedCatalogue and
// saveCatalogueOver).
#pragma once

#include "storage/address_record.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"

#include <QList>
#include <QString>

namespace karteko {

// A group's entries; none for a file that is missing, unreadable or not the
// program's own (a name that is not a data file name is never opened).
QList<AddressRecord> readGroupFile(const Disk &disk, const QString &fileName);

// The entries whole, atomically, without looking at what is on disk; false
// (nothing written) for a name that is not a data file name or a line that
// cannot be stored.
bool saveGroupFile(Disk &disk, const QString &fileName, const QList<AddressRecord> &records);

struct GroupRead
{
    QList<AddressRecord> records;
    FileStamp stamp;
};

// The entries and the stamp of what was found.
GroupRead loadGroupFile(const Disk &disk, const QString &fileName);

// The entries over the file as `stamp` says, through the program's checked save.
SaveOutcome saveGroupFileOver(Disk &disk, const QString &fileName, const QList<AddressRecord> &records,
                              FileStamp &stamp);

// The catalogue in file order; none when it is missing or unreadable.
QList<GroupEntry> readCatalogue(const Disk &disk);

// The catalogue as its file holds it, with its stamp and bytes.
CatalogueRead loadCatalogue(const Disk &disk);

// The catalogue whole, atomically, without looking at what is on disk.
bool saveCatalogue(Disk &disk, const QList<GroupEntry> &entries);

} // namespace karteko
