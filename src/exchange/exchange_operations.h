// Export and import against the program's data folder: which entries an
// export takes, which group each imported entry goes to, which of them are
// duplicates, and the one commit that saves every touched file once (or
// leaves every file as it was).
#pragma once

#include "exchange/exchange_files.h"
#include "exchange/read_outcome.h"
#include "exchange/ten_lines.h"
#include "exchange/writers.h"
#include "storage/catalogue_file.h"
#include "storage/group_table.h"
#include "storage/output_groups.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace karteko {

class Disk;

enum class ExportScope { Entry, Group, AllGroups };

// The entries an export writes: one entry, a group in its order, or every
// group (the built-in group first, then the user groups in menu order, each
// user group's entries carrying its name). A group file (or, for all groups,
// the catalogue) that exists but cannot be read stops it: `unread` names it
// and no entry is given.
struct ExportRead
{
    QList<ExportItem> items;
    std::optional<UnreadFile> unread;
};
ExportRead exportItems(const Disk &disk, const GroupCatalogue &catalogue, ExportScope scope, int group,
                       const AddressRecord *entry = nullptr);

// Where an import puts its entries.
struct ImportTarget
{
    int group = 0;        // 0 the built-in group, k user group k
    QString newGroupName; // when not empty: the group of this name, made when missing
    // Each entry into every group the file names for it, once a group; an
    // entry that names none into the built-in group (`group` is not used).
    bool fileGroups = false;
};

// A group that receives entries: an existing one, or one the import makes.
struct ImportGroup
{
    int catalogueIndex = 0;     // 0 the built-in group, k user group k, -1 to be made
    QString name;               // for a group to be made
    QString fileName;           // the data file of an existing group
    CurrentGroupTable existing; // its entries as read, with the stamp of what reading found
};

// One entry of the file in one of its groups: where its ten stored lines lie
// in ImportPlan::stored (an entry of several groups has a row in each, all on
// the same lines), its group and what the rule did to it. Kept this small so that a file of a
// million cards costs little more than its own bytes.
struct ImportRow
{
    qsizetype offset = 0;   // of its ten lines (each followed by CR LF) in ImportPlan::stored
    int target = 0;         // index into ImportPlan::groups
    bool checked = true;    // to be imported
    bool duplicate = false; // its ten lines are already in its target group, or earlier in the file for it
    bool shortened = false; // a value was cut, or lines past the ninth joined
    bool replaced = false;  // characters were replaced
};

// A limit of the program's own files that an import would pass: past it the
// program would refuse to load the file it wrote.
struct ImportLimit
{
    enum class Kind {
        None,
        GroupLines,     // a group file past GroupFileLimit.lines
        GroupBytes,     // a group file past GroupFileLimit.bytes
        Groups,         // past MaxUserGroups groups
        CatalogueLines, // the catalogue past CatalogueLimit.lines
        CatalogueBytes, // the catalogue past CatalogueLimit.bytes
    };
    Kind kind = Kind::None;
    int group = -1; // the plan group that passes it

    bool passed() const { return kind != Kind::None; }
};

struct ImportPlan
{
    QList<ImportRow> rows;
    QByteArray stored; // the rows' entries in stored form, one after the other
    QList<ImportGroup> groups;
    qsizetype skipped = 0; // contacts with neither a name nor an address line
    // The whole import is refused when it passes a limit; the rows then stop
    // at the entry that passed it.
    ImportLimit limit;
    bool cancelled = false; // the user stopped the planning: the plan is not whole

    qsizetype count(bool ImportRow::*mark) const;
    qsizetype checkedCount() const;
    // Row r's entry and one of its lines, decoded.
    AddressRecord record(qsizetype row) const;
    QString line(qsizetype row, int j) const;
};

// Builds a plan one contact at a time, so that a reader can hand over each
// contact as it reads it and keep none. Each contact goes through the rule,
// is given its group, and a duplicate (its ten lines already in the group, or
// earlier in the file for it) is marked and left unchecked. Once the checked
// entries pass a limit, the plan is refused and takes no more.
class ImportPlanner
{
public:
    ImportPlanner(const Disk &disk, const GroupCatalogue &catalogue, const ImportTarget &target);
    ~ImportPlanner();
    ImportPlanner(const ImportPlanner &) = delete;
    ImportPlanner &operator=(const ImportPlanner &) = delete;

    // False once the plan is refused: reading may stop.
    bool add(const Contact &contact);
    ImportPlan finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Every contact through the planner, told now and then how far it has come
// (contacts of all); false from `progress` stops it with the plan cancelled.
ImportPlan planImport(const Disk &disk, const GroupCatalogue &catalogue, const QList<Contact> &contacts,
                      const ImportTarget &target, const ReadProgress &progress = {});

// The entries `added` put into a group in name order, each where the Add
// command would put it, one after the other.
QList<AddressRecord> insertInNameOrder(QList<AddressRecord> records, const QList<AddressRecord> &added);

enum class ImportCommit {
    Done,
    TooManyGroups,  // nothing written: no group number is left
    PastLimit,      // nothing written: a file would pass a limit (ImportCommitResult::limit)
    CannotWrite,    // nothing written (or all of it put back)
    ChangedOnDisk,  // nothing written: a file was changed by someone else since it was read
    PartlyImported, // a save failed, and what was saved before could not all be put back: see `kept`
    Cancelled,      // the user stopped it: nothing written, or all of it put back
};

struct ImportCommitResult
{
    ImportCommit outcome = ImportCommit::CannotWrite;
    QList<GroupEntry> catalogue; // in menu order, with the groups made (as on disk after a partial import)
    FileStamp catalogueStamp;    // of "address.dat" as written (or as it was)
    qsizetype imported = 0;
    qsizetype groupsMade = 0;
    ImportLimit limit; // with PastLimit
    // With PartlyImported: the groups that keep entries of this import, because
    // another program changed their files after the import saved them (those
    // files are never written over); a group the import made stays listed
    // while its file stays. Every other file is as it was.
    QStringList kept;
    // With PartlyImported: groups the import made that stay listed, empty,
    // because another program changed the catalogue after the import saved it.
    QStringList listedEmpty;
    // With CannotWrite: the file whose save failed (empty when none was
    // tried), the plan group it belongs to (-1 the catalogue) and why.
    QString failedFile;
    int failedGroup = -1;
    WriteProblem why = WriteProblem::Unknown;
};

// Saves the checked rows: first the catalogue with the groups to be made (a
// listed group whose file does not exist yet is an empty group, so a kill at
// any moment leaves every data file listed), then each touched data file
// once, over what was read (a file changed since by someone else is not
// written over). A failure anywhere puts back what was already saved, each
// file through the same checked save over what the import wrote, and removes
// the files made; what another program changed meanwhile is left as it is and
// told in `kept`.
//
// `progress` is told how far the commit has come (entries prepared and files
// saved, of all); false from it stops the commit as a failure would, with
// everything saved so far put back (Cancelled).
ImportCommitResult commitImport(Disk &disk, const GroupCatalogue &catalogue, const ImportPlan &plan,
                                const ReadProgress &progress = {});

// What an import that cannot be done says, in the installed language.
class ImportTexts
{
    Q_DECLARE_TR_FUNCTIONS(karteko::Exchange)
public:
    // The limit the group would pass; the import is refused whole.
    static QString limit(ImportLimit::Kind kind, const QString &group);
    // After a failure whose put-back had to leave files as another program
    // changed them: which groups keep entries of the import.
    static QString partlyImported(const QStringList &kept, const QStringList &listedEmpty);
    // The counts of a plan, as the preview shows them.
    static QString counts(qsizetype entries, qsizetype checked, qsizetype duplicates, qsizetype shortened,
                          qsizetype replaced, qsizetype skipped);
    static QString counts(const ImportPlan &plan);
    // After an import: how many entries it put into the groups.
    static QString imported(qsizetype entries);
    // A commit that could not write a file: which one (a group by its name,
    // or the list of groups) and why; nothing was imported.
    static QString notWritten(const ImportCommitResult &result, const QString &groupName);
};

} // namespace karteko
