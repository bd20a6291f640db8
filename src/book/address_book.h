// The address book the windows show: the catalogue of user groups (in Groups
// menu order), the shown group's table, the selected entry, the search's words
// and whether "Find next" may go on, and the stamps of what was read. Every
// change goes through one of its intents, which saves through the one checked
// save and then tells what changed; the list, the panel, the title, the menus
// and the dialogs follow its signals and never write its state.
#pragma once

#include "book/group_operations.h"
#include "common/search_state.h"
#include "storage/address_record.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/group_table.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace karteko {

// What an import's commit gave back to the book: how it ended, and the
// catalogue as it was written (the groups it made included).
struct CommittedImport
{
    enum class Outcome {
        Done,
        TooManyGroups,
        PastLimit, // nothing written: a file would pass what the program loads
        CannotWrite,
        ChangedOnDisk,
        PartlyImported, // some files keep imported entries: taken as written
    };
    Outcome outcome = Outcome::CannotWrite;
    QList<GroupEntry> catalogue; // in menu order
    FileStamp catalogueStamp;
};

class AddressBook : public QObject
{
    Q_OBJECT
public:
    explicit AddressBook(Disk &disk, QObject *parent = nullptr);

    Disk &disk() const { return m_disk; }

    // What is shown. Group 0 is the built-in group, k user group k.
    const GroupCatalogue &catalogue() const { return m_catalogue; }
    int shownGroup() const { return m_shownGroup; }
    const CurrentGroupTable &shownTable() const { return m_shown; }
    int selected() const { return m_selected; } // -1 when nothing is selected
    // The selected entry as the shown table holds it, or none.
    std::optional<AddressRecord> selectedEntry() const;

    // A group's name as the menus show it: the built-in group's in the
    // interface language, a user group's as stored.
    QString groupName(int group) const;
    QString shownGroupName() const { return groupName(m_shownGroup); }
    // The built-in group's name in the interface language (groupsChanged).
    void setBuiltInGroupName(const QString &name);

    // The search's words, and whether "Find next" may go on from the
    // selected entry.
    const SearchState &search() const { return m_search; }
    void setSearch(const SearchState &search);
    bool findNextAvailable() const { return m_findNextAvailable; }
    void setFindNextAvailable(bool available);

    // Reads the catalogue (sorted by name) and shows the built-in group.
    void open();

    // Shows group `group` (read from its file when it is another group than
    // the shown one) with entry `entry` selected (-1: none). A group the
    // catalogue does not list gives way to the built-in group.
    void showGroup(int group, int entry = 0);
    // Selects entry `position` of the shown group (-1: none).
    void select(int position);

    // The entry operations on the shown group. Each saves the group over
    // what was read; on success the change is shown with the changed entry
    // selected. ChangedOnDisk: nothing was written and the group has been
    // read again (applyOutsideChange); the caller asks the user to make the
    // change again. CannotWrite: nothing changed.
    SaveOutcome addEntry(const AddressRecord &entry);
    SaveOutcome modifyEntry(int position, const AddressRecord &entry);
    SaveOutcome deleteEntry(int position);

    // The group operations (book/group_operations.h) applied to the book:
    // the catalogue written, then shown. ChangedOnDisk: the catalogue has
    // been read again. DataFileRemains: the group is gone, its file stayed.
    GroupCommit makeGroup(const QString &name);
    GroupCommit renameGroup(int group, const QString &name);
    GroupCommit deleteGroup(int group);

    // Runs an import's commit over the book's disk and catalogue; when it
    // wrote, the new catalogue is taken over and the shown group (found again
    // by its place among the groups) read again. ChangedOnDisk: the files are
    // read again.
    using ImportCommit = std::function<CommittedImport(Disk &, const GroupCatalogue &)>;
    CommittedImport::Outcome applyImport(const ImportCommit &commit);

    // Whether the shown group's file is still what was read. When another
    // program changed it, it is read again (applyOutsideChange) and false:
    // the caller tells the user, who makes the choice again.
    bool shownGroupAsRead();

    // A file changed on disk behind the program's back: it is read again and
    // shown. The catalogue keeps the shown group when it still lists its
    // file, else the built-in group is shown; the shown group is read again
    // either way.
    enum class ChangedFile { ShownGroup, Catalogue };
    void applyOutsideChange(ChangedFile file);

signals:
    // The catalogue changed (groups made, renamed, deleted, read again) or a
    // group's shown name did; the shown group's number may have changed with it.
    void groupsChanged();
    // Another group is shown, or the shown one was read again: every entry anew.
    void shownGroupChanged();
    // One entry of the shown table came, changed (and moved from `from` to
    // `to`; when the others did not keep their order every name may differ),
    // or went.
    void entryInserted(int position);
    void entryChanged(int from, int to, bool othersKeptOrder);
    void entryRemoved(int position);
    // The selected entry (-1: none); also after every change above.
    void selectionChanged(int position);
    void findNextAvailableChanged(bool available);

private:
    void readShownGroup(int entry);
    void takeCatalogue(QList<GroupEntry> entries, const FileStamp &stamp, int shownGroup);
    GroupCommit takeGroupCommit(const GroupCommitResult &result, bool readShown);
    SaveOutcome saveShown(CurrentGroupTable &table);

    Disk &m_disk;
    GroupCatalogue m_catalogue;
    int m_shownGroup = BuiltInGroup;
    CurrentGroupTable m_shown;
    int m_selected = -1;
    QString m_builtInName;
    SearchState m_search;
    bool m_findNextAvailable = false;
};

} // namespace karteko
