// Creating, renaming and deleting user groups: the catalogue changes and how
// they reach "address.dat" and the group's data file.
//
// The planning functions are pure: they take the catalogue and the shown group
// and return the new ones. The commit functions write the disk and return the
// change, but leave the program's state alone, so that the caller applies it
// only when the write succeeded.
#pragma once

#include "storage/catalogue_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace karteko {

class Disk;

// The catalogue after a change and the group shown then (0: the built-in
// group, k: user group k, counted from 1).
struct GroupChange
{
    QList<GroupEntry> entries;
    int shownGroup = 0;
};

// A new group at the end, then the catalogue sorted by name; the new group is
// the shown one.
GroupChange appendGroup(const QList<GroupEntry> &entries, const GroupEntry &added);

// Group `group` (from 1) gets the new name and the catalogue is sorted again;
// the renamed group is the shown one, wherever it now stands.
GroupChange renameGroup(const QList<GroupEntry> &entries, int group, const QString &newName);

// Group `group` (from 1) leaves the catalogue; the others keep their order.
// The deleted group shown: the group above it is shown, or the built-in group
// when it stood first. Another group shown: it stays shown, one place up if it
// stood below the deleted one.
GroupChange deleteGroup(const QList<GroupEntry> &entries, int shownGroup, int group);

// The data file that deleting a group may remove: its own file when the name
// is one of a user group's data file names and no remaining entry names it;
// otherwise none (an empty text).
QString removableDataFile(const QString &deletedFileName, const QList<GroupEntry> &remaining);

// Where group `group` of `before` stands in `after` (0 for the built-in group
// or when it is gone).
int groupAfterChange(const QList<GroupEntry> &before, int group, const QList<GroupEntry> &after);

enum class GroupCommit {
    Done,            // written; apply the change
    TooManyGroups,   // nothing written, nothing to apply: 9999 groups, or a
                     // catalogue that would pass what the program loads
    CannotWrite,     // nothing written, nothing to apply
    ChangedOnDisk,   // nothing written: the catalogue on disk is not the one
                     // shown; it must be read again
    DataFileRemains, // the catalogue was written (apply the change), but the
                     // deleted group's data file could not be removed
    NotDurable,      // the catalogue was written (apply the change), but the
                     // disk did not confirm that it is kept: a failed write
};

struct GroupCommitResult
{
    GroupCommit outcome = GroupCommit::CannotWrite;
    GroupChange change;
    FileStamp stamp; // the catalogue's, once written

    // The catalogue holds the change: it is applied, whatever else is told.
    bool written() const
    {
        return outcome == GroupCommit::Done || outcome == GroupCommit::DataFileRemains ||
               outcome == GroupCommit::NotDurable;
    }
};

// Creates a group named `name`: reads the catalogue file again, chooses a
// number that neither it nor any file in the folder uses, and appends the
// pair to the file as it is on disk; the change holds every group the file
// lists, those made elsewhere since it was read included. Refused when the
// catalogue shown could not be read. No data file is made; the group starts
// empty.
GroupCommitResult commitNewGroup(Disk &disk, const GroupCatalogue &catalogue, const QString &name);

// Renames group `group` and rewrites the catalogue whole, in the new order.
// Rename and delete save over the catalogue as shown (its stamp): when the
// file on disk differs, nothing is written (ChangedOnDisk).
GroupCommitResult commitRenameGroup(Disk &disk, const GroupCatalogue &catalogue, int group, const QString &newName);

// Deletes group `group`: the catalogue is rewritten whole first, and only then
// the group's data file removed (when it may be). A failed catalogue write
// changes nothing; a failed removal leaves the group gone and its file behind,
// unlisted, where chooseGroupNumber keeps new groups away from it.
GroupCommitResult commitDeleteGroup(Disk &disk, const GroupCatalogue &catalogue, int shownGroup, int group);

} // namespace karteko
