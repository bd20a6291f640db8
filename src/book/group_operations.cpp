/*
 * Plans every catalogue change on a copy of the list and hands it back only when the save counts
 * as written, so a failed commit leaves the caller nothing to apply. Rename and delete plan from
 * the catalogue the caller holds and save under its stamp, while creating a group plans from a
 * fresh read, so its change may bring in groups the caller has not seen. A commit that returns
 * early keeps the default outcome CannotWrite unless it sets another.
 */
#include "book/group_operations.h"

#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/name_order.h"

#include <algorithm>
#include <vector>

namespace karteko {
namespace {

// With three entries 1 to 3 pass, while 0 (the built-in group) and 4 do not; entries[group - 1]
// may be read only after this check.
bool validGroup(const QList<GroupEntry> &entries, int group)
{
    return group >= 1 && group <= entries.size();
}

} // namespace

GroupChange appendGroup(const QList<GroupEntry> &entries, const GroupEntry &added)
{
    GroupChange change;
    change.entries = entries;
    change.entries.append(added);
    // The new entry's index before the sort goes in and its index after it comes out: with two
    // groups before, index 2 goes in, and a name that sorts first comes back as 0, so group 1 is
    // shown.
    change.shownGroup = int(sortGroupsByName(change.entries, entries.size()) + 1);
    return change;
}

GroupChange renameGroup(const QList<GroupEntry> &entries, int group, const QString &newName)
{
    GroupChange change;
    change.entries = entries;
    // A number outside the list leaves the entries as they were and shownGroup at 0.
    if (!validGroup(entries, group))
        return change;
    change.entries[group - 1].name = newName;
    change.shownGroup = int(sortGroupsByName(change.entries, group - 1) + 1);
    return change;
}

GroupChange deleteGroup(const QList<GroupEntry> &entries, int shownGroup, int group)
{
    GroupChange change;
    change.entries = entries;
    change.shownGroup = shownGroup;
    if (!validGroup(entries, group))
        return change;
    change.entries.removeAt(group - 1);
    // With group 3 deleted, a shown 3 becomes 2, a shown 5 becomes 4 and a shown 1 stays.
    if (shownGroup == group)
        change.shownGroup = group - 1; // the group above, or 0: the built-in group
    else if (shownGroup > group)
        change.shownGroup = shownGroup - 1;
    return change;
}

QString removableDataFile(const QString &deletedFileName, const QList<GroupEntry> &remaining)
{
    // Whatever other file a catalogue entry may name, deleting the group does not remove it.
    if (!isUserGroupFileName(deletedFileName))
        return {};
    // Names that differ only in letter case can mean one file on some file systems, so they count
    // as the same file still in use.
    for (const GroupEntry &entry : remaining)
        if (entry.fileName.compare(deletedFileName, Qt::CaseInsensitive) == 0)
            return {};
    return deletedFileName;
}

int groupAfterChange(const QList<GroupEntry> &before, int group, const QList<GroupEntry> &after)
{
    if (group <= 0 || group > before.size())
        return 0;
    const GroupEntry &entry = before[group - 1];
    // Among equal entries, the same one counted from the top.
    int nth = 0;
    for (int k = 0; k < group - 1; ++k)
        if (before[k] == entry)
            ++nth;
    // The counter goes down only at an equal entry. For A, B, A and group 3 it starts at 1, so in
    // A, A, B the first A is passed over and the result is 2; were only one A left, it would be 0.
    for (qsizetype k = 0; k < after.size(); ++k)
        if (after[k] == entry && nth-- == 0)
            return int(k + 1);
    return 0;
}

namespace {

GroupCommit commitOf(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::Saved:
        return GroupCommit::Done;
    case SaveOutcome::ChangedOnDisk:
        return GroupCommit::ChangedOnDisk;
    case SaveOutcome::NotDurable:
        return GroupCommit::NotDurable;
    case SaveOutcome::CannotWrite:
        break;
    }
    return GroupCommit::CannotWrite;
}

} // namespace

GroupCommitResult commitNewGroup(Disk &disk, const GroupCatalogue &catalogue, const QString &name)
{
    GroupCommitResult result;
    if (!catalogue.stamp.writable())
        return result;
    // The catalogue as it is on disk now: another copy of the program or
    // another tool may have added groups since it was read. They all stay,
    // and the new group's number is free among them too.
    CatalogueRead onDisk;
    loadSortedCatalogue(disk, &onDisk);
    // The file may have become unreadable since the book read it; appending to what was not read
    // could lose the groups it holds.
    if (!onDisk.stamp.writable())
        return result;
    // Asking the disk as well skips a file no group lists, whose old entries would otherwise turn
    // up in the new group.
    const std::optional<int> number =
        chooseGroupNumber(onDisk.entries, [&disk](const QString &fileName) { return disk.exists(fileName); });
    if (!number) {
        result.outcome = GroupCommit::TooManyGroups;
        return result;
    }
    const GroupEntry added{name, userGroupFileName(*number)};
    const std::optional<QByteArray> bytes = catalogueBytesAfterAppend(onDisk.bytes, onDisk.entries, added);
    if (!bytes)
        return result;
    // A catalogue the program would refuse to load is never written: every
    // group would then be gone from the menu. That is one group too many.
    const qsizetype lines = bytes->count('\n') + (bytes->isEmpty() || bytes->endsWith('\n') ? 0 : 1);
    // A last line without its line break counts too; a catalogue exactly at a limit is still
    // written.
    if (bytes->size() > CatalogueLimit.bytes || lines > CatalogueLimit.lines) {
        result.outcome = GroupCommit::TooManyGroups;
        return result;
    }
    // The stamp of the read just above, not the caller's: groups added elsewhere before that read
    // are no conflict, only a later change is.
    FileStamp stamp = onDisk.stamp;
    result.outcome = commitOf(disk.saveOver(CatalogueFileName, *bytes, stamp, CatalogueLimit));
    if (!result.written())
        return result;
    // The file holds the new pair at its end; only this list is sorted.
    result.change = appendGroup(onDisk.entries, added);
    result.stamp = stamp;
    return result;
}

GroupCommitResult commitRenameGroup(Disk &disk, const GroupCatalogue &catalogue, int group, const QString &newName)
{
    GroupCommitResult result;
    if (!validGroup(catalogue.entries, group))
        return result;
    GroupChange change = renameGroup(catalogue.entries, group, newName);
    FileStamp stamp = catalogue.stamp;
    result.outcome = commitOf(saveCatalogueOver(disk, change.entries, stamp));
    if (!result.written())
        return result;
    result.change = std::move(change);
    result.stamp = stamp;
    return result;
}

GroupCommitResult commitDeleteGroup(Disk &disk, const GroupCatalogue &catalogue, int shownGroup, int group)
{
    GroupCommitResult result;
    if (!validGroup(catalogue.entries, group))
        return result;
    const QString deletedFile = catalogue.entries[group - 1].fileName;
    GroupChange change = deleteGroup(catalogue.entries, shownGroup, group);
    // The catalogue first: until it no longer lists the group, the data file
    // must stay. A failure here changes nothing.
    FileStamp stamp = catalogue.stamp;
    result.outcome = commitOf(saveCatalogueOver(disk, change.entries, stamp));
    if (!result.written())
        return result;
    const QString removable = removableDataFile(deletedFile, change.entries);
    // Having no file to remove counts as success.
    const bool removed = removable.isEmpty() || disk.remove(removable);
    // This replaces Done or NotDurable, but still counts as written, so the change below is handed
    // over.
    if (!removed)
        result.outcome = GroupCommit::DataFileRemains;
    result.change = std::move(change);
    result.stamp = stamp;
    return result;
}

} // namespace karteko
