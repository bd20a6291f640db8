/*
 * Carries a group between its data file and a table in memory. Loading keeps the stamp of what was
 * found, and saving hands that stamp back, so a table filled any other way needs a fitting stamp
 * before it is saved.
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
        // Copied before the read is moved away, and set last because the assignment replaces the
        // whole table.
        const FileStamp stamp = file.stamp;
        if (file.ok())
            table = CurrentGroupTable(std::move(file));
        table.stamp = stamp;
    }
    table.fileName = fileName;
    return table;
}

SaveOutcome saveGroupTable(Disk &disk, CurrentGroupTable &table)
{
    if (!isDataFileName(table.fileName))
        return SaveOutcome::CannotWrite;
    return disk.saveOver(table.fileName, table.bytes(), table.stamp, GroupFileLimit);
}

} // namespace karteko
