#include "storage/catalogue_file.h"

#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/stored_text.h"

#include <vector>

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

int groupNamed(const GroupCatalogue &catalogue, const QString &name)
{
    for (qsizetype k = 0; k < catalogue.count(); ++k)
        if (catalogue.entries[k].name == name)
            return int(k + 1);
    return 0;
}

SaveOutcome saveCatalogueOver(Disk &disk, const QList<GroupEntry> &entries, FileStamp &stamp)
{
    QByteArray bytes;
    if (!encodeCatalogue(entries, bytes))
        return SaveOutcome::CannotWrite;
    return disk.saveOver(CatalogueFileName, bytes, stamp, CatalogueLimit);
}

std::optional<int> chooseGroupNumber(const QList<GroupEntry> &entries,
                                     const std::function<bool(const QString &)> &fileTaken)
{
    if (entries.size() >= MaxUserGroups)
        return std::nullopt;
    // A name that differs from the program's form only in case is counted as
    // well: on a file system that ignores case it is the same file.
    std::vector<bool> used(size_t(MaxUserGroups) + 1, false);
    for (const GroupEntry &entry : entries) {
        const int number = groupNumberOf(entry.fileName.toLower());
        if (number >= 1)
            used[size_t(number)] = true;
    }
    for (int number = 1; number <= MaxUserGroups; ++number) {
        if (used[size_t(number)])
            continue;
        if (fileTaken && fileTaken(userGroupFileName(number)))
            continue;
        return number;
    }
    return std::nullopt;
}

bool isWellFormedCatalogue(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    return bytes.endsWith('\n') && bytes.count('\n') % 2 == 0;
}

std::optional<QByteArray> catalogueBytesAfterAppend(const QByteArray &current, const QList<GroupEntry> &currentEntries,
                                                    const GroupEntry &added)
{
    QByteArray pair;
    if (!encodeCatalogue({added}, pair))
        return std::nullopt;
    if (isWellFormedCatalogue(current))
        return current + pair;
    // Whole pairs whose last line has no line end: the line end, then the pair.
    if (!current.endsWith('\n') && (current.count('\n') + 1) % 2 == 0)
        return current + QByteArrayLiteral("\r\n") + pair;
    // A lone name line (or a stray empty line) at the end names no group:
    // the groups the file lists, in its order, then the new one.
    QByteArray bytes;
    if (!encodeCatalogue(currentEntries + QList<GroupEntry>{added}, bytes))
        return std::nullopt;
    return bytes;
}

} // namespace karteko
