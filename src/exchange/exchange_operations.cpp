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
#include <functional>
#include <limits>
#include <new>
#include <vector>

namespace karteko {
namespace {

bool inNameOrder(const QList<AddressRecord> &records)
{
    for (qsizetype i = 1; i < records.size(); ++i)
        if (nameLess(records[i].name(), records[i - 1].name()))
            return false;
    return true;
}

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

// The entries of a group, by the bytes of their ten stored lines: a set of
// positions (an existing entry, or a row of the plan) kept by a hash of those
// bytes, eight bytes a place, so that a million entries cost a few MiB.
class EntrySet
{
public:
    using Bytes = std::function<QByteArrayView(qint64 position)>;

    bool contains(QByteArrayView entry, const Bytes &bytesOf) const
    {
        if (m_slots.empty())
            return false;
        for (size_t i = slotOf(entry);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == Empty)
                return false;
            if (bytesOf(m_slots[i]) == entry)
                return true;
        }
    }
    void insert(QByteArrayView entry, qint64 position, const Bytes &bytesOf)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            grow(bytesOf);
        place(entry, position);
        ++m_used;
    }

private:
    static constexpr qint64 Empty = std::numeric_limits<qint64>::min();

    size_t slotOf(QByteArrayView entry) const { return size_t(qHash(entry)) & (m_slots.size() - 1); }
    void place(QByteArrayView entry, qint64 position)
    {
        size_t i = slotOf(entry);
        while (m_slots[i] != Empty)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = position;
    }
    void grow(const Bytes &bytesOf)
    {
        std::vector<qint64> old(std::max<size_t>(16, m_slots.size() * 2), Empty);
        old.swap(m_slots);
        for (qint64 position : old)
            if (position != Empty)
                place(bytesOf(position), position);
    }

    std::vector<qint64> m_slots;
    size_t m_used = 0;
};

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

} // namespace

ExportRead exportItems(const Disk &disk, const GroupCatalogue &catalogue, ExportScope scope, int group,
                       const AddressRecord *entry)
{
    ExportRead read;
    auto take = [&](int k, const QString &name, const QString &home) {
        OutputGroupRead groupRead = readGroupForOutput(disk, catalogue, k);
        if (groupRead.unread) {
            read.items.clear();
            read.unread = groupRead.unread;
            return false;
        }
        for (const AddressRecord &record : groupRead.records)
            read.items.append({record, name, home});
        return true;
    };
    const QString home = group > 0 && group <= catalogue.count() ? catalogue.entries[group - 1].name : QString();
    switch (scope) {
    case ExportScope::Entry:
        if (entry)
            read.items.append({*entry, QString(), home});
        break;
    case ExportScope::Group:
        take(group, QString(), home);
        break;
    case ExportScope::AllGroups:
        read.unread = unreadCatalogue(catalogue);
        for (int k = 0; k <= catalogue.count() && !read.unread; ++k) {
            const QString name = k == 0 ? QString() : catalogue.entries[k - 1].name;
            take(k, name, name);
        }
        break;
    }
    return read;
}

qsizetype ImportPlan::count(bool ImportRow::*mark) const
{
    return std::count_if(rows.cbegin(), rows.cend(), [mark](const ImportRow &row) { return row.*mark; });
}

qsizetype ImportPlan::checkedCount() const
{
    return count(&ImportRow::checked);
}

QString ImportPlan::line(qsizetype row, int j) const
{
    qsizetype pos = rows[row].offset;
    QByteArrayView line;
    for (int k = 0; k <= j && pos < stored.size(); ++k)
        pos = takeStoredLine(stored.constData(), stored.size(), pos, line);
    return decodeStoredText(line);
}

AddressRecord ImportPlan::record(qsizetype row) const
{
    AddressRecord record;
    qsizetype pos = rows[row].offset;
    for (int j = 0; j < LinesPerEntry && pos < stored.size(); ++j) {
        QByteArrayView line;
        pos = takeStoredLine(stored.constData(), stored.size(), pos, line);
        record.lines[size_t(j)] = decodeStoredText(line);
    }
    return record;
}

struct ImportPlanner::Private
{
    const Disk &disk;
    const GroupCatalogue &catalogue;
    ImportTarget target;
    ImportPlan plan;
    QHash<int, int> byIndex;       // catalogue index -> plan group
    QHash<QString, int> byNewName; // group to be made -> plan group
    struct GroupState
    {
        EntrySet seen;         // the entries already there or checked for it
        qint64 bytes = 0;      // of its file after the import
        qsizetype entries = 0; // of its file after the import
        bool listed = false;   // an existing group, or a new one given a checked entry
    };
    std::vector<GroupState> states;
    qint64 catalogueBytes = 0;
    qsizetype catalogueLines = 0;
    qsizetype groupCount = 0;

    Private(const Disk &d, const GroupCatalogue &c, const ImportTarget &t)
        : disk(d), catalogue(c), target(t), catalogueBytes(c.stamp.state == FileState::Read ? c.stamp.size : 0),
          catalogueLines(c.count() * 2), groupCount(c.count())
    {
    }

    QByteArrayView bytesOf(int g, qint64 position) const
    {
        if (position < 0)
            return plan.groups[g].existing.storedEntry(-position - 1);
        return tenStoredLines(plan.stored, plan.rows[position].offset);
    }

    int addGroup(ImportGroup group)
    {
        GroupState state;
        const int g = int(plan.groups.size());
        state.listed = group.catalogueIndex >= 0;
        state.entries = group.existing.count();
        plan.groups.append(std::move(group));
        const CurrentGroupTable &table = plan.groups.last().existing;
        table.index();
        const EntrySet::Bytes bytes = [this, g](qint64 p) { return bytesOf(g, p); };
        for (qsizetype i = 0; i < table.count(); ++i) {
            const QByteArrayView entry = table.storedEntry(i);
            state.bytes += entry.size();
            if (!state.seen.contains(entry, bytes))
                state.seen.insert(entry, -i - 1, bytes);
        }
        states.push_back(std::move(state));
        return g;
    }
    int existingGroup(int k)
    {
        if (const auto it = byIndex.constFind(k); it != byIndex.cend())
            return *it;
        ImportGroup group;
        group.catalogueIndex = k;
        group.fileName = ownDataFile(catalogue, k);
        group.existing = loadGroupTable(disk, group.fileName);
        const int g = addGroup(std::move(group));
        byIndex.insert(k, g);
        return g;
    }
    int namedGroup(const QString &name)
    {
        const int k = groupNamed(catalogue, name);
        if (k > 0)
            return existingGroup(k);
        if (const auto it = byNewName.constFind(name); it != byNewName.cend())
            return *it;
        ImportGroup group;
        group.catalogueIndex = -1;
        group.name = name;
        const int g = addGroup(std::move(group));
        byNewName.insert(name, g);
        return g;
    }
    // Where an entry goes that goes into no group of the file's: the chosen
    // group, or the built-in group when each goes where the file says.
    int fallback()
    {
        if (target.fileGroups)
            return existingGroup(BuiltInGroup);
        return target.newGroupName.isEmpty() ? existingGroup(target.group) : namedGroup(target.newGroupName);
    }

    // Counts a checked entry of `size` bytes into group g; the limit it passes, if any.
    ImportLimit::Kind count(int g, qsizetype size)
    {
        GroupState &state = states[size_t(g)];
        if (!state.listed) {
            state.listed = true;
            ++groupCount;
            catalogueLines += 2;
            catalogueBytes += plan.groups[g].name.size() + 2 + userGroupFileName(1).size() + 2;
            if (groupCount > MaxUserGroups)
                return ImportLimit::Kind::Groups;
            if (catalogueLines > CatalogueLimit.lines)
                return ImportLimit::Kind::CatalogueLines;
            if (catalogueBytes > CatalogueLimit.bytes)
                return ImportLimit::Kind::CatalogueBytes;
        }
        ++state.entries;
        state.bytes += size;
        if (state.entries * LinesPerEntry > GroupFileLimit.lines)
            return ImportLimit::Kind::GroupLines;
        if (state.bytes > GroupFileLimit.bytes)
            return ImportLimit::Kind::GroupBytes;
        return ImportLimit::Kind::None;
    }
};

ImportPlanner::ImportPlanner(const Disk &disk, const GroupCatalogue &catalogue, const ImportTarget &target)
    : d(std::make_unique<Private>(disk, catalogue, target))
{
}

ImportPlanner::~ImportPlanner() = default;

bool ImportPlanner::add(const Contact &contact)
{
    ImportPlan &plan = d->plan;
    if (plan.limit.passed())
        return false;
    std::optional<ImportedEntry> entry = entryFromContact(contact);
    if (!entry) {
        ++plan.skipped;
        return true;
    }
    const qsizetype offset = plan.stored.size();
    for (const QString &line : entry->record.lines)
        if (!appendStoredLine(line, plan.stored)) {
            // The rule gives storable lines only; an entry that is not is no entry.
            plan.stored.truncate(offset);
            ++plan.skipped;
            return true;
        }
    // One row for each group the entry goes into, all of them on the same
    // stored lines.
    const QByteArrayView stored = QByteArrayView(plan.stored).sliced(offset);
    auto addRow = [&](int g) {
        ImportRow row;
        row.offset = offset;
        row.target = g;
        row.shortened = entry->shortened;
        row.replaced = entry->replaced;
        const EntrySet::Bytes bytes = [this, g](qint64 p) { return d->bytesOf(g, p); };
        EntrySet &seen = d->states[size_t(g)].seen;
        row.duplicate = seen.contains(stored, bytes);
        row.checked = !row.duplicate;
        plan.rows.append(row);
        if (row.duplicate)
            return true;
        seen.insert(stored, plan.rows.size() - 1, bytes);
        const ImportLimit::Kind passed = d->count(g, stored.size());
        if (passed == ImportLimit::Kind::None)
            return true;
        plan.limit = {passed, g};
        return false;
    };
    if (!d->target.fileGroups || entry->groups.isEmpty())
        return addRow(d->fallback());
    for (const QString &group : std::as_const(entry->groups))
        if (!addRow(d->namedGroup(group)))
            return false;
    return true;
}

ImportPlan ImportPlanner::finish()
{
    return std::move(d->plan);
}

ImportPlan planImport(const Disk &disk, const GroupCatalogue &catalogue, const QList<Contact> &contacts,
                      const ImportTarget &target, const ReadProgress &progress)
{
    ImportPlanner planner(disk, catalogue, target);
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        if (progress && i % 1024 == 0 && !progress(i, contacts.size())) {
            ImportPlan cancelled = planner.finish();
            cancelled.cancelled = true;
            return cancelled;
        }
        if (!planner.add(contacts[i]))
            break;
    }
    return planner.finish();
}
QList<AddressRecord> insertInNameOrder(QList<AddressRecord> records, const QList<AddressRecord> &added)
{
    if (!inNameOrder(records)) {
        // A group out of order (edited elsewhere): one insertion after another.
        for (const AddressRecord &record : added)
            records.insert(insertionPosition(records, record.name()), record);
        return records;
    }
    // In a group in name order each insertion lands after every entry of the
    // same or a smaller name, earlier insertions included: that is a stable
    // sort of the new entries merged after their equals.
    QList<AddressRecord> sorted = added;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AddressRecord &a, const AddressRecord &b) { return nameLess(a.name(), b.name()); });
    QList<AddressRecord> merged;
    merged.reserve(records.size() + sorted.size());
    std::merge(std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()),
               std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()),
               std::back_inserter(merged),
               [](const AddressRecord &a, const AddressRecord &b) { return nameLess(a.name(), b.name()); });
    return merged;
}

namespace {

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
    // How far it has come: the entries prepared, then a share for each file saved.
    const qsizetype entries = plan.checkedCount();
    const qsizetype files = fileOf.size() + (made.isEmpty() ? 0 : 1);
    const qsizetype perFile = std::max<qsizetype>(1, entries / std::max<qsizetype>(1, files));
    const qsizetype total = entries + files * perFile;
    auto goOn = [&](qsizetype done) { return !progress || progress(done, total); };
    bool cancelled = false;
    const std::optional<QList<GroupFileSave>> saves =
        groupFileSaves(plan, added, fileOf, result.limit, goOn, cancelled);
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
    // Why a save failed, looked at before anything is put back. A file that
    // is gone with its folder is no change of another program's to read
    // again: the folder is what the user must be told of.
    auto tell = [&](SaveOutcome outcome, const QString &file, int group, qint64 bytes) {
        const WriteProblem why = whyNotWritten(file, bytes);
        if (outcome == SaveOutcome::ChangedOnDisk && why != WriteProblem::FolderGone)
            return outcome;
        result.failedFile = file;
        result.failedGroup = group;
        result.why = why;
        return SaveOutcome::CannotWrite;
    };
    qsizetype done = entries;
    auto stopped = [&] {
        cancelled = !goOn(done);
        done += perFile;
        return cancelled;
    };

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
    goOn(total);

    result.catalogue = after;
    result.groupsMade = made.size();
    result.outcome = ImportCommit::Done;
    return result;
}

QString ImportTexts::limit(ImportLimit::Kind kind, const QString &group)
{
    switch (kind) {
    case ImportLimit::Kind::None:
        break;
    case ImportLimit::Kind::GroupLines:
        return tr("The group \"%1\" would hold more than the 4,000,000 lines the program loads from a group "
                  "file; the import is refused.")
            .arg(group);
    case ImportLimit::Kind::GroupBytes:
        return tr("The group \"%1\" would be larger than the 64 MiB the program loads from a group file; the "
                  "import is refused.")
            .arg(group);
    case ImportLimit::Kind::Groups:
        return tr("The group \"%1\" would pass the limit of 9999 groups; the import is refused.").arg(group);
    case ImportLimit::Kind::CatalogueLines:
        return tr("The group \"%1\" would make the list of groups longer than the 40,000 lines the program "
                  "loads; the import is refused.")
            .arg(group);
    case ImportLimit::Kind::CatalogueBytes:
        return tr("The group \"%1\" would make the list of groups larger than the 64 MiB the program loads; the "
                  "import is refused.")
            .arg(group);
    }
    return {};
}

QString ImportTexts::partlyImported(const QStringList &kept, const QStringList &listedEmpty)
{
    auto names = [](const QStringList &groups) { return u'"' + groups.join(QStringLiteral("\", \"")) + u'"'; };
    QString text = tr("The import could not be finished. Another program changed some files meanwhile, and they "
                      "were not written over.");
    if (!kept.isEmpty())
        text += u' ' + countText("karteko::Exchange", "The group %1 keeps the entries imported into it.",
                                 QT_TRANSLATE_N_NOOP("karteko::Exchange",
                                                     "The groups %1 keep the entries imported into them."),
                                 kept.size())
                           .arg(names(kept));
    if (!listedEmpty.isEmpty())
        text += u' ' + countText("karteko::Exchange", "The new group %1 stays in the list of groups, empty.",
                                 QT_TRANSLATE_N_NOOP("karteko::Exchange",
                                                     "The new groups %1 stay in the list of groups, empty."),
                                 listedEmpty.size())
                           .arg(names(listedEmpty));
    return text + u' ' + tr("Nothing else was changed.");
}

QString ImportTexts::notWritten(const ImportCommitResult &result, const QString &groupName)
{
    QString file;
    if (result.failedFile.isEmpty())
        file = tr("The data folder");
    else if (result.failedGroup < 0)
        file = tr("The list of groups (%1)").arg(result.failedFile);
    else
        file = tr("The group \"%1\" (%2)").arg(groupName, result.failedFile);
    return ExchangeTexts::notWritten(file, result.why) + u' ' + tr("Nothing was imported.");
}

QString ImportTexts::counts(qsizetype entries, qsizetype checked, qsizetype duplicates, qsizetype shortened,
                            qsizetype replaced, qsizetype skipped)
{
    const char *const context = "karteko::Exchange";
    return QStringList{
        countText(context, "%n entry", QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n entries"), entries),
        countText(context, "%n checked", QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n checked"), checked),
        countText(context, "%n duplicate", QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n duplicates"), duplicates),
        countText(context, "%n shortened", QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n shortened"), shortened),
        countText(context, "%n with characters replaced",
                  QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n with characters replaced"), replaced),
        countText(context, "%n skipped", QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n skipped"), skipped),
    }
        .join(QStringLiteral(", "));
}

QString ImportTexts::counts(const ImportPlan &plan)
{
    return counts(plan.rows.size(), plan.checkedCount(), plan.count(&ImportRow::duplicate),
                  plan.count(&ImportRow::shortened), plan.count(&ImportRow::replaced), plan.skipped);
}

QString ImportTexts::imported(qsizetype entries)
{
    return countText("karteko::Exchange", "%n entry imported.",
                     QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n entries imported."), entries);
}

} // namespace karteko
