/*
 * Reads a group for an output and, when a file cannot be used, records which one and why instead
 * of passing on partial entries. The file state in the stamp decides: absent and read count as
 * usable, the others become an UnreadFile. The texts turn that into one sentence, telling
 * catalogue, built-in group and named group apart.
 */
#include "storage/output_groups.h"

#include "storage/catalogue_file.h"
#include "storage/file_names.h"
#include "storage/group_file.h"

namespace karteko {

OutputGroupRead readGroupForOutput(const Disk &disk, const GroupCatalogue &catalogue, int group)
{
    OutputGroupRead result;
    const QString fileName = ownDataFile(catalogue, group);
    if (fileName.isEmpty())
        return result;
    const CurrentGroupTable read = loadGroupTable(disk, fileName);
    if (read.stamp.state == FileState::Absent || read.stamp.state == FileState::Read) {
        result.records = read.records();
        return result;
    }
    // Groups are numbered from 1, so group 1 is entries[0]; a number outside the catalogue leaves
    // the name empty, which unread() words as the built-in group.
    const QString name = group >= 1 && group <= catalogue.count() ? catalogue.entries[group - 1].name : QString();
    result.unread = UnreadFile{name, fileName, read.stamp.state};
    return result;
}

std::optional<UnreadFile> unreadCatalogue(const GroupCatalogue &catalogue)
{
    const FileState state = catalogue.stamp.state;
    if (state == FileState::Absent || state == FileState::Read)
        return std::nullopt;
    return UnreadFile{QString(), CatalogueFileName, state};
}

QString OutputGroupTexts::unread(const UnreadFile &file)
{
    QString why;
    switch (file.state) {
    case FileState::TooLarge:
        why = tr("it is larger than the program reads");
        break;
    case FileState::NotOwned:
        why = tr("it is not a regular file of the data folder");
        break;
    case FileState::Absent:
    case FileState::Read:
    case FileState::Unreadable:
        why = tr("it cannot be read");
        break;
    }
    // Tested before the empty name, because the catalogue's UnreadFile has no group name either.
    if (file.fileName == CatalogueFileName)
        return tr("The list of groups (%1) cannot be used: %2; nothing was written.").arg(file.fileName, why);
    if (file.group.isEmpty())
        return tr("The built-in group (%1) cannot be used: %2; nothing was written.").arg(file.fileName, why);
    // One arg call fills all places at once, so a group named "%2" is shown as it is.
    return tr("The group \"%1\" (%2) cannot be used: %3; nothing was written.").arg(file.group, file.fileName, why);
}

} // namespace karteko
