#include "storage/group_file.h"

#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/stored_text.h"

namespace karteko {

QList<AddressRecord> decodeGroupFile(const QByteArray &bytes)
{
    QList<AddressRecord> records;
    records.reserve(bytes.count('\n') / LinesPerEntry + 1);
    qsizetype line = 0;
    forEachStoredLine(bytes, [&](QByteArrayView content) {
        if (line % LinesPerEntry == 0)
            records.emplaceBack();
        records.last().lines[size_t(line % LinesPerEntry)] = decodeStoredText(content);
        ++line;
    });
    return records;
}

bool encodeGroupFile(const QList<AddressRecord> &records, QByteArray &out)
{
    out.clear();
    qsizetype total = 0;
    for (const AddressRecord &record : records)
        for (const QString &line : record.lines)
            total += line.size() + 2;
    out.reserve(total);
    for (const AddressRecord &record : records)
        for (const QString &line : record.lines)
            if (!appendStoredLine(line, out))
                return false;
    return true;
}

QList<AddressRecord> readGroupFile(const Disk &disk, const QString &fileName)
{
    return loadGroupFile(disk, fileName).records;
}

GroupRead loadGroupFile(const Disk &disk, const QString &fileName)
{
    GroupRead result;
    if (!isDataFileName(fileName)) {
        result.stamp.state = FileState::NotOwned;
        return result;
    }
    const FileRead file = disk.readFile(fileName, GroupFileLimit);
    result.stamp = file.stamp;
    if (file.ok())
        result.records = decodeGroupFile(file.bytes);
    return result;
}

SaveOutcome saveGroupFileOver(Disk &disk, const QString &fileName, const QList<AddressRecord> &records,
                              FileStamp &stamp)
{
    if (!isDataFileName(fileName))
        return SaveOutcome::CannotWrite;
    QByteArray bytes;
    if (!encodeGroupFile(records, bytes))
        return SaveOutcome::CannotWrite;
    return disk.saveOver(fileName, bytes, stamp, GroupFileLimit);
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
