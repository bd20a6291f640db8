/*
 * Moves groups between disk and memory by way of CurrentGroupTable, which does the decoding and
 * encoding. Loads and saves first check the name against the data file pattern, so another name
 * never reaches the disk. The stamp from a load is handed to the later save, which compares it
 * with the file; saveGroupFile alone takes no stamp and saves without comparing.
 */
#include "storage/group_file.h"

#include "storage/disk.h"
#include "storage/file_names.h"

namespace karteko {

QList<AddressRecord> decodeGroupFile(const QByteArray &bytes)
{
    return CurrentGroupTable(bytes).records();
}

bool encodeGroupFile(const QList<AddressRecord> &records, QByteArray &out)
{
    const std::optional<CurrentGroupTable> table = CurrentGroupTable::fromRecords(records);
    if (!table)
        return false;
    out = table->bytes();
    return true;
}

CurrentGroupTable loadGroupTable(const Disk &disk, const QString &fileName)
{
    CurrentGroupTable table;
    if (!isDataFileName(fileName)) {
        table.stamp.state = FileState::NotOwned;
    } else {
        FileRead file = disk.readFile(fileName, GroupFileLimit);
        table.stamp = file.stamp;
        if (file.ok())
            table = CurrentGroupTable(std::move(file.bytes));
        // Assigning the decoded table replaced its stamp too, so the one found on disk goes in
        // last; the next save is compared with it.
        table.stamp = file.stamp;
    }
    table.fileName = fileName;
    return table;
}

SaveOutcome saveGroupTable(Disk &disk, CurrentGroupTable &table)
{
    if (!isDataFileName(table.fileName))
        return SaveOutcome::CannotWrite;
    // A successful save also moves table.stamp on to the new bytes, so the same table can be saved
    // again without a reload.
    return disk.saveOver(table.fileName, table.bytes(), table.stamp, GroupFileLimit);
}

QList<AddressRecord> readGroupFile(const Disk &disk, const QString &fileName)
{
    return loadGroupTable(disk, fileName).records();
}

GroupRead loadGroupFile(const Disk &disk, const QString &fileName)
{
    const CurrentGroupTable table = loadGroupTable(disk, fileName);
    return {table.records(), table.stamp};
}

SaveOutcome saveGroupFileOver(Disk &disk, const QString &fileName, const QList<AddressRecord> &records,
                              FileStamp &stamp)
{
    if (!isDataFileName(fileName))
        return SaveOutcome::CannotWrite;
    std::optional<CurrentGroupTable> table = CurrentGroupTable::fromRecords(records);
    if (!table)
        return SaveOutcome::CannotWrite;
    return disk.saveOver(fileName, table->bytes(), stamp, GroupFileLimit);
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

} // namespace karteko
