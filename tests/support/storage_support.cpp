/*
 * Leads the tests' calls to the storage functions and turns their tables into plain lists. The
 * saves encode everything in memory first, so a record that cannot be encoded leaves the disk
 * untouched.
 */
#include "support/storage_support.h"

#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"

namespace karteko {

QList<AddressRecord> readGroupFile(const Disk &disk, const QString &fileName)
{
    return loadGroupTable(disk, fileName).records();
}

bool saveGroupFile(Disk &disk, const QString &fileName, const QList<AddressRecord> &records)
{
    if (!isDataFileName(fileName))
        return false;
    QByteArray bytes;
    if (!encodeGroupFile(records, bytes))
        return false;
    return disk.save(fileName, bytes);
}

GroupRead loadGroupFile(const Disk &disk, const QString &fileName)
{
    const CurrentGroupTable table = loadGroupTable(disk, fileName);
    return {table.records(), table.stamp};
}

SaveOutcome saveGroupFileOver(Disk &disk, const QString &fileName, const QList<AddressRecord> &records,
                              FileStamp &stamp)
{
    std::optional<CurrentGroupTable> table = CurrentGroupTable::fromRecords(records);
    if (!table)
        return SaveOutcome::CannotWrite;
    table->fileName = fileName;
    // The stamp goes in as the caller last had it and comes out as saveGroupTable left it,
    // whatever the outcome, so the next save can use the same variable.
    table->stamp = stamp;
    const SaveOutcome outcome = saveGroupTable(disk, *table);
    stamp = table->stamp;
    return outcome;
}

QList<GroupEntry> readCatalogue(const Disk &disk)
{
    return loadCatalogue(disk).entries;
}

CatalogueRead loadCatalogue(const Disk &disk)
{
    CatalogueRead read;
    // The sorted result is dropped; only the read, filled through the pointer, is wanted.
    loadSortedCatalogue(disk, &read);
    return read;
}

bool saveCatalogue(Disk &disk, const QList<GroupEntry> &entries)
{
    QByteArray bytes;
    if (!encodeCatalogue(entries, bytes))
        return false;
    return disk.save(CatalogueFileName, bytes);
}

} // namespace karteko
