#include "storage/group_file.h"

#include "storage/disk.h"
#include "storage/file_names.h"

namespace karteko {

QList<AddressRecord> decodeGroupFile(const QByteArray &bytes) { return CurrentGroupTable(bytes).records(); }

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
    if (isDataFileName(fileName)) {
        if (std::optional<QByteArray> bytes = disk.read(fileName))
            table = CurrentGroupTable(std::move(*bytes));
    }
    table.fileName = fileName;
    return table;
}

bool saveGroupTable(Disk &disk, const CurrentGroupTable &table)
{
    if (!isDataFileName(table.fileName))
        return false;
    return disk.save(table.fileName, table.bytes());
}

QList<AddressRecord> readGroupFile(const Disk &disk, const QString &fileName)
{
    return loadGroupTable(disk, fileName).records();
}

bool saveGroupFile(Disk &disk, const QString &fileName, const QList<AddressRecord> &records)
{
    if (!isDataFileName(fileName))
        return false;
    std::optional<CurrentGroupTable> table = CurrentGroupTable::fromRecords(records);
    if (!table)
        return false;
    table->fileName = fileName;
    return saveGroupTable(disk, *table);
}

} // namespace karteko
