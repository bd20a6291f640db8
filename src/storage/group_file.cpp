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
    if (!isDataFileName(fileName))
        return {};
    const std::optional<QByteArray> bytes = disk.read(fileName);
    if (!bytes)
        return {};
    return decodeGroupFile(*bytes);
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
