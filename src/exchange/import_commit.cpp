// The import's commit: the group files and the catalogue saved through the
// checked save, and what was saved put back when a later save fails.
#include "exchange/exchange_operations.h"

#include "book/entry_operations.h"
#include "exchange/exchange_files.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "storage/stored_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <new>

namespace karteko {
namespace {

// The lines a file of these bytes has, as the program counts them when it
// loads it: its line ends, and a last line without one.
qsizetype lineCount(QByteArrayView bytes)
{
    const qsizetype ends = bytes.count('\n');
    return ends + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
}

bool withinLimit(QByteArrayView bytes, ReadLimit limit)
{
    return bytes.size() <= limit.bytes && lineCount(bytes) <= limit.lines;
}

// The stored bytes of ten lines from `offset` on.
QByteArrayView tenStoredLines(const QByteArray &stored, qsizetype offset)
{
    qsizetype end = offset;
    for (int j = 0; j < LinesPerEntry && end < stored.size(); ++j) {
        QByteArrayView line;
        end = takeStoredLine(stored.constData(), stored.size(), end, line);
    }
    return QByteArrayView(stored).sliced(offset, end - offset);
}

// What a commit writes for one group: its file and the bytes it will hold.
struct GroupFileSave
{
    int planGroup = 0;
    QString fileName;
    QByteArray bytes;
    qsizetype added = 0;
};

// A file the commit saved: what it held before (none: it did not exist) and
// the stamp of what the commit wrote, so that a put-back never writes over
// what another program wrote since.
struct SavedFile
{
    int planGroup = -1; // -1: the catalogue
    QString name;
    std::optional<QByteArray> before;
    FileStamp written;
    qsizetype added = 0;
};

// The checked rows of each plan group, in file order.
QList<QList<qsizetype>> checkedRows(const ImportPlan &plan)
{
    QList<QList<qsizetype>> added(plan.groups.size());
    for (qsizetype r = 0; r < plan.rows.size(); ++r)
        if (plan.rows[r].checked)
            added[plan.rows[r].target].append(r);
    return added;
}

// Numbers for the groups to be made, by the New group rules: the made groups'
// entries in order and each touched group's data file. False when no number is
// left.
bool numberNewGroups(const Disk &disk, const GroupCatalogue &catalogue, const ImportPlan &plan,
                     const QList<QList<qsizetype>> &added, QList<GroupEntry> &made, QHash<int, QString> &fileOf)
{
    QList<GroupEntry> grown = catalogue.entries;
    for (qsizetype g = 0; g < plan.groups.size(); ++g) {
        const ImportGroup &group = plan.groups[g];
        if (added[g].isEmpty())
            continue;
        if (group.catalogueIndex >= 0) {
            fileOf.insert(int(g), group.fileName);
            continue;
        }
        const std::optional<int> number =
            chooseGroupNumber(grown, [&disk](const QString &fileName) { return disk.exists(fileName); });
        if (!number)
            return false;
        const GroupEntry entry{group.name, userGroupFileName(*number)};
        grown.append(entry);
        made.append(entry);
        fileOf.insert(int(g), entry.fileName);
    }
    return true;
}

// What insertInNameOrder gives, on the stored bytes: the rows' entries merged
// into a group in name order after their equals, each entry's bytes as they
// are (every stored byte decodes to a character that is stored as that byte
// again). None for a group out of order.
std::optional<QByteArray> mergedInNameOrder(const ImportPlan &plan, const CurrentGroupTable &existing,
                                            const QList<qsizetype> &rows)
{
    existing.index();
    qsizetype total = 0;
    for (qsizetype i = 0; i < existing.count(); ++i) {
        total += existing.storedEntry(i).size();
        if (i > 0 && compareStoredText(existing.storedLine(i, 0), existing.storedLine(i - 1, 0)) < 0)
            return std::nullopt;
    }
    struct Added
    {
        quint64 key; // the first eight characters in name order
        QByteArrayView entry, name;
    };
    std::vector<Added> sorted;
    sorted.reserve(size_t(rows.size()));
    for (qsizetype r : rows) {
        const QByteArrayView entry = tenStoredLines(plan.stored, plan.rows[r].offset);
        QByteArrayView name;
        takeStoredLine(entry.data(), entry.size(), 0, name);
        sorted.push_back({storedSortKey(name), entry, name});
        total += entry.size();
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Added &a, const Added &b) {
        if (a.key != b.key)
            return a.key < b.key;
        return compareStoredText(a.name, b.name) < 0;
    });
    QByteArray bytes;
    bytes.reserve(total);
    qsizetype i = 0;
    for (const Added &a : sorted) {
        for (; i < existing.count() && compareStoredText(a.name, existing.storedLine(i, 0)) >= 0; ++i)
            bytes.append(existing.storedEntry(i));
        bytes.append(a.entry);
    }
    for (; i < existing.count(); ++i)
        bytes.append(existing.storedEntry(i));
    return bytes;
}

// The new bytes of every touched group file; none, with the limit passed,
// when one of them would be more than the program loads.
std::optional<QList<GroupFileSave>> groupFileSaves(const ImportPlan &plan, const QList<QList<qsizetype>> &added,
                                                   const QHash<int, QString> &fileOf, ImportLimit &limit,
                                                   const std::function<bool(qsizetype)> &prepared, bool &cancelled)
{
    QList<GroupFileSave> saves;
    qsizetype done = 0;
    for (qsizetype g = 0; g < plan.groups.size(); ++g) {
        if (added[g].isEmpty())
            continue;
        GroupFileSave save;
        save.planGroup = int(g);
        save.fileName = fileOf.value(int(g));
        save.added = added[g].size();
        if (std::optional<QByteArray> merged = mergedInNameOrder(plan, plan.groups[g].existing, added[g])) {
            save.bytes = std::move(*merged);
            done += added[g].size();
            if (!prepared(done)) {
                cancelled = true;
                return std::nullopt;
            }
        } else {
            // Decoded one group at a time: only the stored form of the others is held.
            QList<AddressRecord> entries;
            entries.reserve(added[g].size());
            for (qsizetype r : added[g]) {
                if (++done % 4096 == 0 && !prepared(done)) {
                    cancelled = true;
                    return std::nullopt;
                }
                entries.append(plan.record(r));
            }
            const QList<AddressRecord> records = insertInNameOrder(plan.groups[g].existing.records(), entries);
            entries.clear();
            if (!encodeGroupFile(records, save.bytes))
                return std::nullopt; // a line of the file as read cannot be stored again
        }
        if (!withinLimit(save.bytes, GroupFileLimit)) {
            limit = {save.bytes.size() > GroupFileLimit.bytes ? ImportLimit::Kind::GroupBytes
                                                              : ImportLimit::Kind::GroupLines,
                     int(g)};
            return std::nullopt;
        }
        saves.append(std::move(save));
    }
    return saves;
}

// Puts one saved file back, unless another program changed it since: the old
// bytes saved over what the commit wrote, or the file the commit made
// removed. False when the file keeps what the commit wrote.
bool putBack(Disk &disk, const SavedFile &file, ReadLimit limit)
{
    if (file.before) {
        FileStamp stamp = file.written;
        const SaveOutcome outcome = disk.saveOver(file.name, *file.before, stamp, limit);
        return outcome == SaveOutcome::Saved || outcome == SaveOutcome::NotDurable; // the old bytes are in place
    }
    if (disk.readFile(file.name, limit).stamp != file.written)
        return false;
    return disk.remove(file.name);
}

// Puts back every saved group file, then the catalogue (last, so that a data
// file is listed for as long as it may hold entries): the catalogue as it
// was, with the made groups whose files stay. The names of the groups that
// keep imported entries.
QStringList undo(Disk &disk, const ImportPlan &plan, const GroupCatalogue &catalogue, const QList<SavedFile> &saved,
                 const QList<GroupEntry> &made, qsizetype &stillImported, QStringList &listedEmpty)
{
    QStringList kept;
    QList<GroupEntry> madeKept;
    const SavedFile *catalogueFile = nullptr;
    stillImported = 0;
    auto groupName = [&](int g) {
        const ImportGroup &group = plan.groups[g];
        return group.catalogueIndex > 0    ? catalogue.entries[group.catalogueIndex - 1].name
               : group.catalogueIndex == 0 ? QStringLiteral("My karteko")
                                           : group.name;
    };
    for (auto it = saved.crbegin(); it != saved.crend(); ++it) {
        if (it->planGroup < 0) {
            catalogueFile = &*it;
            continue;
        }
        if (putBack(disk, *it, GroupFileLimit))
            continue;
        kept.append(groupName(it->planGroup));
        stillImported += it->added;
        for (const GroupEntry &entry : made)
            if (entry.fileName == it->name)
                madeKept.append(entry);
    }
    if (!catalogueFile)
        return kept;
    SavedFile restore = *catalogueFile;
    if (!madeKept.isEmpty()) {
        const QByteArray before = restore.before.value_or(QByteArray());
        QByteArray bytes =
            catalogueBytesAfterAppend(before, decodeCatalogue(before), madeKept.first()).value_or(before);
        QByteArray rest;
        if (encodeCatalogue(madeKept.mid(1), rest))
            bytes.append(rest);
        restore.before = bytes;
    }
    if (!putBack(disk, restore, CatalogueLimit)) {
        // The catalogue keeps every group the import made; those whose files
        // went back are empty groups.
        for (const GroupEntry &entry : made)
            if (!madeKept.contains(entry))
                listedEmpty.append(entry.name);
    }
    return kept;
}

// Whether a file holds these bytes now: after a save that failed, whether it
// failed before or after the rename.
bool holdsWhatWasWritten(const Disk &disk, const QString &name, const QByteArray &bytes, ReadLimit limit)
{
    return disk.readFile(name, limit).stamp == FileStamp::of(bytes);
}

// The catalogue with the groups to be made after it, saved over the one read.
SaveOutcome saveCatalogueWithNewGroups(Disk &disk, const GroupCatalogue &catalogue, const QList<GroupEntry> &made,
                                       SavedFile &saved, QList<GroupEntry> &after, ImportLimit &limit, int firstMade)
{
    // The catalogue as it is on disk, which must be what was read: the new
    // pairs go after its bytes, none of which change.
    CatalogueRead onDisk;
    loadSortedCatalogue(disk, &onDisk);
    if (onDisk.stamp != catalogue.stamp)
        return SaveOutcome::ChangedOnDisk;
    std::optional<QByteArray> bytes = catalogueBytesAfterAppend(onDisk.bytes, onDisk.entries, made.first());
    QByteArray rest;
    if (!bytes || !encodeCatalogue(made.mid(1), rest))
        return SaveOutcome::CannotWrite;
    bytes->append(rest);
    if (!withinLimit(*bytes, CatalogueLimit)) {
        limit = {bytes->size() > CatalogueLimit.bytes ? ImportLimit::Kind::CatalogueBytes
                                                      : ImportLimit::Kind::CatalogueLines,
                 firstMade};
        return SaveOutcome::CannotWrite;
    }
    FileStamp stamp = catalogue.stamp;
    const SaveOutcome outcome = disk.saveOver(CatalogueFileName, *bytes, stamp, CatalogueLimit);
    if (outcome != SaveOutcome::Saved && !holdsWhatWasWritten(disk, CatalogueFileName, *bytes, CatalogueLimit))
        return outcome;
    saved.name = CatalogueFileName;
    if (onDisk.stamp.state == FileState::Read)
        saved.before = onDisk.bytes;
    saved.written = FileStamp::of(*bytes);
    if (outcome != SaveOutcome::Saved)
        return outcome; // in place, but told as failed: put back with the rest
    after = onDisk.entries + made;
    sortGroupsByName(after);
    return SaveOutcome::Saved;
}

// Saves one group's new bytes over its file as read, keeping what it held.
SaveOutcome saveGroupFile(Disk &disk, const ImportPlan &plan, const GroupFileSave &save, QList<SavedFile> &saved)
{
    const ImportGroup &group = plan.groups[save.planGroup];
    SavedFile file;
    file.planGroup = save.planGroup;
    file.name = save.fileName;
    file.added = save.added;
    FileStamp stamp = group.catalogueIndex < 0 ? FileStamp{} : group.existing.stamp; // a new group's file is absent
    if (stamp.state == FileState::Read) {
        FileRead before = disk.readFile(save.fileName, GroupFileLimit);
        if (before.stamp != stamp)
            return before.stamp.writable() ? SaveOutcome::ChangedOnDisk : SaveOutcome::CannotWrite;
        file.before = std::move(before.bytes);
    }
    const SaveOutcome outcome = disk.saveOver(save.fileName, save.bytes, stamp, GroupFileLimit);
    if (outcome == SaveOutcome::Saved || holdsWhatWasWritten(disk, save.fileName, save.bytes, GroupFileLimit)) {
        // A save told as failed whose new content is in place anyway (a
        // failed sync after the rename) is put back with the others.
        file.written = FileStamp::of(save.bytes);
        saved.append(std::move(file));
    }
    return outcome;
}

// The first plan group the commit makes.
int firstMadeGroup(const ImportPlan &plan, const QList<QList<qsizetype>> &added)
{
    for (qsizetype g = 0; g < plan.groups.size(); ++g)
        if (plan.groups[g].catalogueIndex < 0 && !added[g].isEmpty())
            return int(g);
    return 0;
}

// After a failed save: everything saved so far put back, and the result told
// as it is (nothing changed, or which groups keep entries).
void putBackAfterFailure(Disk &disk, const ImportPlan &plan, const GroupCatalogue &catalogue,
                         const QList<SavedFile> &saved, const QList<GroupEntry> &made, SaveOutcome outcome,
                         bool cancelled, ImportCommitResult &result)
{
    qsizetype stillImported = 0;
    result.kept = undo(disk, plan, catalogue, saved, made, stillImported, result.listedEmpty);
    result.imported = 0;
    if (cancelled)
        result.outcome = ImportCommit::Cancelled;
    else if (result.limit.passed())
        result.outcome = ImportCommit::PastLimit;
    else if (outcome == SaveOutcome::ChangedOnDisk)
        result.outcome = ImportCommit::ChangedOnDisk;
    else
        result.outcome = ImportCommit::CannotWrite;
    if (result.kept.isEmpty() && result.listedEmpty.isEmpty()) {
        result.catalogue = catalogue.entries;
        result.catalogueStamp = catalogue.stamp;
        return;
    }
    // What is on disk now, for the window to show.
    const GroupCatalogue now = loadSortedCatalogue(disk);
    result.outcome = ImportCommit::PartlyImported;
    result.catalogue = now.entries;
    result.catalogueStamp = now.stamp;
    result.imported = stillImported;
}

// How far a commit has come: the entries prepared, then a share for each file saved.
struct CommitProgress
{
    CommitProgress(const ReadProgress &progress, qsizetype entries, qsizetype files)
        : progress(progress), perFile(std::max<qsizetype>(1, entries / std::max<qsizetype>(1, files))),
          total(entries + files * perFile), done(entries)
    {
    }

    bool goOn(qsizetype at) const { return !progress || progress(at, total); }

    // Told before each file is saved: true when the user stopped the commit.
    bool stopped(bool &cancelled)
    {
        cancelled = !goOn(done);
        done += perFile;
        return cancelled;
    }

    const ReadProgress &progress;
    const qsizetype perFile;
    const qsizetype total;
    qsizetype done;
};

// Why a save failed, looked at before anything is put back. A file that is
// gone with its folder is no change of another program's to read again: the
// folder is what the user must be told of.
SaveOutcome toldFailure(ImportCommitResult &result, SaveOutcome outcome, const QString &file, int group, qint64 bytes)
{
    const WriteProblem why = whyNotWritten(file, bytes);
    if (outcome == SaveOutcome::ChangedOnDisk && why != WriteProblem::FolderGone)
        return outcome;
    result.failedFile = file;
    result.failedGroup = group;
    result.why = why;
    return SaveOutcome::CannotWrite;
}

} // namespace

ImportCommitResult commitImport(Disk &disk, const GroupCatalogue &catalogue, const ImportPlan &plan,
                                const ReadProgress &progress)
{
    ImportCommitResult result;
    result.catalogue = catalogue.entries;
    result.catalogueStamp = catalogue.stamp;
    if (plan.limit.passed()) {
        result.outcome = ImportCommit::PastLimit;
        result.limit = plan.limit;
        return result;
    }
    const QList<QList<qsizetype>> added = checkedRows(plan);
    QList<GroupEntry> made;
    QHash<int, QString> fileOf;
    if (!numberNewGroups(disk, catalogue, plan, added, made, fileOf)) {
        result.outcome = ImportCommit::TooManyGroups;
        return result;
    }
    CommitProgress steps(progress, plan.checkedCount(), fileOf.size() + (made.isEmpty() ? 0 : 1));
    bool cancelled = false;
    const std::optional<QList<GroupFileSave>> saves = groupFileSaves(
        plan, added, fileOf, result.limit, [&](qsizetype done) { return steps.goOn(done); }, cancelled);
    if (!saves) {
        result.outcome = cancelled               ? ImportCommit::Cancelled
                         : result.limit.passed() ? ImportCommit::PastLimit
                                                 : ImportCommit::CannotWrite;
        return result;
    }
    if (!made.isEmpty() && !catalogue.stamp.writable())
        return result; // CannotWrite

    QList<SavedFile> saved;
    auto failed = [&](SaveOutcome outcome) {
        putBackAfterFailure(disk, plan, catalogue, saved, made, outcome, cancelled, result);
        return result;
    };
    auto tell = [&](SaveOutcome outcome, const QString &file, int group, qint64 bytes) {
        return toldFailure(result, outcome, file, group, bytes);
    };
    auto stopped = [&] { return steps.stopped(cancelled); };

    // New groups are listed before their files are written.
    QList<GroupEntry> after = catalogue.entries;
    if (!made.isEmpty()) {
        if (stopped())
            return failed(SaveOutcome::CannotWrite);
        SavedFile file;
        const SaveOutcome outcome =
            saveCatalogueWithNewGroups(disk, catalogue, made, file, after, result.limit, firstMadeGroup(plan, added));
        if (!file.name.isEmpty())
            saved.append(file);
        if (outcome != SaveOutcome::Saved)
            return failed(tell(outcome, CatalogueFileName, -1, catalogue.stamp.size + 64 * made.size()));
        result.catalogueStamp = file.written;
    }

    try {
        for (const GroupFileSave &save : *saves) {
            if (stopped())
                return failed(SaveOutcome::CannotWrite);
            const SaveOutcome outcome = saveGroupFile(disk, plan, save, saved);
            if (outcome != SaveOutcome::Saved)
                return failed(tell(outcome, save.fileName, save.planGroup, save.bytes.size()));
            result.imported += save.added;
        }
    } catch (const std::bad_alloc &) {
        // Out of memory half-way: what was saved goes back.
        return failed(SaveOutcome::CannotWrite);
    }
    steps.goOn(steps.total);

    result.catalogue = after;
    result.groupsMade = made.size();
    result.outcome = ImportCommit::Done;
    return result;
}
} // namespace karteko
