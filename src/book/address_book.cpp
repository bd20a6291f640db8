/*
 * Keeps the group catalogue, the table of the shown group and the selected position together, and
 * tells the views about changes through signals. An edit is prepared as a new table, saved, and
 * only then taken over and announced, so a failed write leaves the shown entries as they were.
 * When a save finds that the file was changed elsewhere, the edit is dropped and the data is read
 * again from disk. Group and import commands follow the same pattern with the catalogue, after
 * which the shown group is found again and read where needed.
 */
#include "book/address_book.h"

#include "book/entry_operations.h"
#include "storage/group_file.h"
#include "storage/name_order.h"

namespace karteko {

AddressBook::AddressBook(Disk &disk, QObject *parent) : QObject(parent), m_disk(disk) {}

std::optional<AddressRecord> AddressBook::selectedEntry() const
{
    if (m_selected < 0 || m_selected >= m_shown.count())
        return std::nullopt;
    return m_shown.record(m_selected);
}

QString AddressBook::groupName(int group) const
{
    // Catalogue groups count from 1, so group 1 is entries[0]. A number outside the catalogue
    // gives the built-in name.
    if (group >= 1 && group <= m_catalogue.count())
        return m_catalogue.entries[group - 1].name;
    return m_builtInName;
}

void AddressBook::setBuiltInGroupName(const QString &name)
{
    if (name == m_builtInName)
        return;
    m_builtInName = name;
    emit groupsChanged();
}

void AddressBook::setSearch(const SearchState &search)
{
    m_search = search;
}

void AddressBook::setFindNextAvailable(bool available)
{
    if (available == m_findNextAvailable)
        return;
    m_findNextAvailable = available;
    emit findNextAvailableChanged(available);
}

void AddressBook::open()
{
    // The catalogue is loaded first, because the data file of a group is looked up in it.
    m_catalogue = loadSortedCatalogue(m_disk);
    m_shownGroup = BuiltInGroup;
    emit groupsChanged();
    readShownGroup(0);
}

void AddressBook::readShownGroup(int entry)
{
    // The catalogue may have become shorter since the number was set; a number past its end falls
    // back to the built-in group.
    if (m_shownGroup < BuiltInGroup || m_shownGroup > m_catalogue.count())
        m_shownGroup = BuiltInGroup;
    m_shown = loadGroupTable(m_disk, ownDataFile(m_catalogue, m_shownGroup));
    // Cleared before the signal, so that listeners do not find a position of the old table applied
    // to the new one. The wanted entry is selected once they know the new group.
    m_selected = -1;
    emit shownGroupChanged();
    select(entry);
}

void AddressBook::showGroup(int group, int entry)
{
    if (group < BuiltInGroup || group > m_catalogue.count())
        group = BuiltInGroup;
    // The group already shown is not read again; only the selection moves.
    if (group == m_shownGroup) {
        select(entry);
        return;
    }
    m_shownGroup = group;
    readShownGroup(entry);
}

void AddressBook::select(int position)
{
    // A position outside the table becomes -1, which also covers selecting entry 0 in an empty
    // group. The signal is sent even when the position stays the same.
    m_selected = position >= 0 && position < m_shown.count() ? position : -1;
    emit selectionChanged(m_selected);
}

// Whether the file holds the new content: saved, or in place with only the
// folder's sync failed (the change is shown, and the failure told).
static bool wasWritten(SaveOutcome outcome)
{
    return outcome == SaveOutcome::Saved || outcome == SaveOutcome::NotDurable;
}

SaveOutcome AddressBook::saveShown(CurrentGroupTable &table)
{
    const SaveOutcome saved = saveGroupTable(m_disk, table);
    // Reading the group again replaces m_shown and selects its first entry. The caller sees
    // ChangedOnDisk, which does not count as written, and returns without taking over its own
    // table.
    if (saved == SaveOutcome::ChangedOnDisk)
        applyOutsideChange(ChangedFile::ShownGroup);
    return saved;
}

SaveOutcome AddressBook::addEntry(const AddressRecord &entry)
{
    AddedEntry added = karteko::addEntry(m_shown, entry);
    // An entry that cannot be stored is turned away before the disk is touched.
    if (!added.storable)
        return SaveOutcome::CannotWrite;
    const SaveOutcome saved = saveShown(added.table);
    if (!wasWritten(saved))
        return saved;
    m_shown = std::move(added.table);
    const int position = int(added.position);
    // The table is already the new one when this is sent, and the selection follows, so a list has
    // inserted its row before it is told to select it.
    emit entryInserted(position);
    select(position);
    return saved;
}

SaveOutcome AddressBook::modifyEntry(int position, const AddressRecord &entry)
{
    if (position < 0 || position >= m_shown.count())
        return SaveOutcome::CannotWrite;
    ModifiedEntry modified = karteko::modifyEntry(m_shown, position, entry);
    if (!modified.storable)
        return SaveOutcome::CannotWrite;
    const SaveOutcome saved = saveShown(modified.table);
    if (!wasWritten(saved))
        return saved;
    m_shown = std::move(modified.table);
    const int now = int(modified.position);
    // Old and new position go out together: an entry that moves from 4 to 1 is announced as (4,
    // 1), and then 1 is selected.
    emit entryChanged(position, now, modified.otherNamesKeptOrder);
    select(now);
    return saved;
}

SaveOutcome AddressBook::deleteEntry(int position)
{
    if (position < 0 || position >= m_shown.count())
        return SaveOutcome::CannotWrite;
    DeletedEntry deleted = karteko::deleteEntry(m_shown, position);
    const SaveOutcome saved = saveShown(deleted.table);
    if (!wasWritten(saved))
        return saved;
    m_shown = std::move(deleted.table);
    emit entryRemoved(position);
    // The entry before the deleted one; none after the first.
    select(int(deleted.selection));
    return saved;
}

void AddressBook::takeCatalogue(QList<GroupEntry> entries, const FileStamp &stamp, int shownGroup)
{
    // Entries, stamp and shown number change together before the signal, so listeners see a
    // matching set. The entry table is not touched here; a caller whose shown group or its content
    // has changed must call readShownGroup next.
    m_catalogue.entries = std::move(entries);
    m_catalogue.stamp = stamp;
    m_shownGroup = shownGroup;
    emit groupsChanged();
}

GroupCommit AddressBook::takeGroupCommit(const GroupCommitResult &result, bool readShown)
{
    switch (result.outcome) {
    case GroupCommit::Done:
    case GroupCommit::DataFileRemains:
    case GroupCommit::NotDurable:
        // These three outcomes all take over the new catalogue; the returned outcome still tells
        // the caller which one it was.
        takeCatalogue(result.change.entries, result.stamp, result.change.shownGroup);
        if (readShown)
            readShownGroup(0);
        break;
    case GroupCommit::ChangedOnDisk:
        applyOutsideChange(ChangedFile::Catalogue);
        break;
    // Here the catalogue and the shown group stay as they were.
    case GroupCommit::TooManyGroups:
    case GroupCommit::CannotWrite:
        break;
    }
    return result.outcome;
}

GroupCommit AddressBook::makeGroup(const QString &name)
{
    // The groups as the file now lists them, those made elsewhere too; the
    // new group is shown.
    return takeGroupCommit(commitNewGroup(m_disk, m_catalogue, name), true);
}

GroupCommit AddressBook::renameGroup(int group, const QString &name)
{
    // The renamed group is shown: when it was shown already it keeps its list
    // and selection, else it is read.
    const bool wasShown = group == m_shownGroup;
    // wasShown is worked out before the commit, because taking over the result changes
    // m_shownGroup.
    return takeGroupCommit(commitRenameGroup(m_disk, m_catalogue, group, name), !wasShown);
}

GroupCommit AddressBook::deleteGroup(int group)
{
    // Another group shown stays as it is, even when it moved up a place.
    const bool wasShown = group == m_shownGroup;
    return takeGroupCommit(commitDeleteGroup(m_disk, m_catalogue, m_shownGroup, group), wasShown);
}

CommittedImport::Outcome AddressBook::applyImport(const ImportCommit &commit)
{
    const CommittedImport result = commit(m_disk, m_catalogue);
    switch (result.outcome) {
    case CommittedImport::Outcome::Done:
    case CommittedImport::Outcome::PartlyImported: {
        // The old entries are needed to find the shown group in the new catalogue, so this must
        // run before takeCatalogue replaces them.
        const int shown = groupAfterChange(m_catalogue.entries, m_shownGroup, result.catalogue);
        takeCatalogue(result.catalogue, result.catalogueStamp, shown);
        readShownGroup(0);
        break;
    }
    case CommittedImport::Outcome::ChangedOnDisk:
        applyOutsideChange(ChangedFile::Catalogue);
        break;
    case CommittedImport::Outcome::TooManyGroups:
    case CommittedImport::Outcome::PastLimit:
    case CommittedImport::Outcome::CannotWrite:
        break;
    }
    return result.outcome;
}

bool AddressBook::shownGroupAsRead()
{
    const QString fileName = ownDataFile(m_catalogue, m_shownGroup);
    if (!m_shown.stamp.writable() || fileName.isEmpty())
        return true; // nothing was read, nothing can have changed under it
    // The file is read again and its stamp compared with the one kept from loading or saving the
    // table.
    if (m_disk.readFile(fileName, GroupFileLimit).stamp == m_shown.stamp)
        return true;
    // After this the table is new and its first entry selected, so false tells the caller that
    // positions taken earlier no longer hold.
    applyOutsideChange(ChangedFile::ShownGroup);
    return false;
}

void AddressBook::applyOutsideChange(ChangedFile file)
{
    if (file == ChangedFile::Catalogue) {
        // The shown group is remembered by its data file, since its number may shift when groups
        // are added or removed elsewhere. If the file now stands at index 1, the group becomes
        // number 2; if it is no longer listed, the built-in group is shown.
        const QString shownFile =
            m_shownGroup == BuiltInGroup ? QString() : m_catalogue.entries[m_shownGroup - 1].fileName;
        GroupCatalogue read = loadSortedCatalogue(m_disk);
        int shown = BuiltInGroup;
        if (!shownFile.isEmpty())
            for (qsizetype k = 0; k < read.count(); ++k)
                if (read.entries[k].fileName == shownFile) {
                    shown = int(k + 1);
                    break;
                }
        takeCatalogue(std::move(read.entries), read.stamp, shown);
    }
    // Both kinds of change end with a fresh read, so a changed catalogue also brings in the
    // current entries of the shown group.
    readShownGroup(0);
}

} // namespace karteko
