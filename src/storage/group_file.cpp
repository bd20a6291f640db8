#include "storage/group_file.h"

#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/stored_text.h"

namespace karteko {

QList<AddressRecord> decodeGroupFile(const QByteArray &bytes)
{
    const QStringList lines = decodeStoredLines(bytes);
    QList<AddressRecord> records;
    records.resize((lines.size() + LinesPerEntry - 1) / LinesPerEntry);
    for (qsizetype i = 0; i < lines.size(); ++i)
        records[i / LinesPerEntry].lines[i % LinesPerEntry] = lines[i];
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
