#include "storage/catalogue_file.h"

#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/stored_text.h"

namespace karteko {

QList<GroupEntry> decodeCatalogue(const QByteArray &bytes)
{
    const QStringList lines = decodeStoredLines(bytes);
    QList<GroupEntry> entries;
    entries.reserve(lines.size() / 2);
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        entries.append({lines[i], lines[i + 1]});
    return entries;
}

bool encodeCatalogue(const QList<GroupEntry> &entries, QByteArray &out)
{
    out.clear();
    for (const GroupEntry &entry : entries)
        if (!appendStoredLine(entry.name, out) || !appendStoredLine(entry.fileName, out))
            return false;
    return true;
}

QString ownDataFile(const GroupCatalogue &catalogue, int group)
{
    if (group <= 0 || group > catalogue.count())
        return BuiltInGroupFileName;
    const QString &name = catalogue.entries[group - 1].fileName;
    return isUserGroupFileName(name) ? name : QString();
}

QList<GroupEntry> readCatalogue(const Disk &disk)
{
    return loadCatalogue(disk).entries;
}

CatalogueRead loadCatalogue(const Disk &disk)
{
    CatalogueRead result;
    FileRead file = disk.readFile(CatalogueFileName, CatalogueLimit);
    result.stamp = file.stamp;
    if (file.ok()) {
        result.entries = decodeCatalogue(file.bytes);
        result.bytes = std::move(file.bytes);
    }
    return result;
}

SaveOutcome saveCatalogueOver(Disk &disk, const QList<GroupEntry> &entries, FileStamp &stamp)
{
    QByteArray bytes;
    if (!encodeCatalogue(entries, bytes))
        return SaveOutcome::CannotWrite;
    return disk.saveOver(CatalogueFileName, bytes, stamp, CatalogueLimit);
}

bool saveCatalogue(Disk &disk, const QList<GroupEntry> &entries)
{
    QByteArray bytes;
    if (!encodeCatalogue(entries, bytes))
        return false;
    return disk.save(CatalogueFileName, bytes);
}

} // namespace karteko
