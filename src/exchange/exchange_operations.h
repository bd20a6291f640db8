// Export and import against the program's data folder: which entries an
// export takes, which group each imported entry goes to, which of them are
// duplicates, and the one commit that saves every touched file once (or
// leaves every file as it was).
#pragma once

#include "exchange/read_outcome.h"
#include "exchange/ten_lines.h"
#include "exchange/writers.h"
#include "storage/catalogue_file.h"

#include <QList>
#include <QString>

#include <optional>

namespace karteko {

class Disk;

enum class ExportScope { Entry, Group, AllGroups };

// The entries an export writes: one entry, a group in its order, or every
// group (the built-in group first, then the user groups in menu order, each
// user group's entries carrying its name).
QList<ExportItem> exportItems(const Disk &disk, const GroupCatalogue &catalogue, ExportScope scope, int group,
                              const AddressRecord *entry = nullptr);

// Where an import puts its entries.
struct ImportTarget
{
    int group = 0;           // 0 the built-in group, k user group k
    QString newGroupName;    // when not empty: the group of this name, made when missing
    bool fileGroups = false; // each entry into the group the file names (the rest into `group`)
};

// A group that receives entries: an existing one, or one the import makes.
struct ImportGroup
{
    int catalogueIndex = 0; // 0 the built-in group, k user group k, -1 to be made
    QString name;           // for a group to be made
    QString fileName;       // the data file of an existing group
    QList<AddressRecord> existing;
    FileStamp stamp; // what reading the data file found
};

struct ImportRow
{
    ImportedEntry entry;
    int target = 0; // index into ImportPlan::groups
    bool checked = true;
};

struct ImportPlan
{
    QList<ImportRow> rows;
    QList<ImportGroup> groups;
    qsizetype skipped = 0; // contacts with neither a name nor an address line

    qsizetype count(bool ImportedEntry::*mark) const;
    qsizetype checkedCount() const;
};

// Every contact through the rule, each given its group, the duplicates marked
// (their ten lines already in the group, or earlier in the file for it) and
// left unchecked.
ImportPlan planImport(const Disk &disk, const GroupCatalogue &catalogue, const QList<Contact> &contacts,
                      const ImportTarget &target);

// The entries `added` put into a group in name order, each where the Add
// command would put it, one after the other.
QList<AddressRecord> insertInNameOrder(QList<AddressRecord> records, const QList<AddressRecord> &added);

enum class ImportCommit {
    Done,
    TooManyGroups, // nothing written
    CannotWrite,   // nothing written (or all of it put back)
    ChangedOnDisk, // nothing written: a file was changed by someone else since it was read
};

struct ImportCommitResult
{
    ImportCommit outcome = ImportCommit::CannotWrite;
    QList<GroupEntry> catalogue; // in menu order, with the groups made
    FileStamp catalogueStamp;    // of "address.dat" as written (or as it was)
    qsizetype imported = 0;
    qsizetype groupsMade = 0;
};

// Inserts every checked row and saves each touched data file once, over what
// was read (a file changed since by someone else is not written over), then
// the catalogue when groups were made. A failure anywhere puts back what was
// already saved and removes the files made, so no file is changed.
ImportCommitResult commitImport(Disk &disk, const GroupCatalogue &catalogue, const ImportPlan &plan);

} // namespace karteko
