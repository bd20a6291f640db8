#include "exchange/exchange_operations.h"

#include "book/entry_operations.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace karteko {
namespace {

QString recordKey(const AddressRecord &record)
{
    QString key;
    for (const QString &line : record.lines) {
        key.append(line);
        key.append(u'\n');
    }
    return key;
}

bool inNameOrder(const QList<AddressRecord> &records)
{
    for (qsizetype i = 1; i < records.size(); ++i)
        if (nameLess(records[i].name(), records[i - 1].name()))
            return false;
    return true;
}

// A file saved by the commit and what it held before.
struct SavedFile
{
    QString name;
    std::optional<QByteArray> before;
};

void undo(Disk &disk, const QList<SavedFile> &saved)
{
    for (auto it = saved.crbegin(); it != saved.crend(); ++it) {
        if (it->before)
            disk.save(it->name, *it->before);
        else
            disk.remove(it->name);
    }
}

} // namespace

QList<ExportItem> exportItems(const Disk &disk, const GroupCatalogue &catalogue, ExportScope scope, int group,
                              const AddressRecord *entry)
{
    QList<ExportItem> items;
    switch (scope) {
    case ExportScope::Entry:
        if (entry)
            items.append({*entry, QString()});
        break;
    case ExportScope::Group:
        for (const AddressRecord &record : loadGroupTable(disk, ownDataFile(catalogue, group)).records())
            items.append({record, QString()});
        break;
    case ExportScope::AllGroups:
        for (int k = 0; k <= catalogue.count(); ++k) {
            const QString name = k == 0 ? QString() : catalogue.entries[k - 1].name;
            for (const AddressRecord &record : loadGroupTable(disk, ownDataFile(catalogue, k)).records())
                items.append({record, name});
        }
        break;
    }
    return items;
}

qsizetype ImportPlan::count(bool ImportedEntry::*mark) const
{
    return std::count_if(rows.cbegin(), rows.cend(), [mark](const ImportRow &row) { return row.entry.*mark; });
}

qsizetype ImportPlan::checkedCount() const
{
    return std::count_if(rows.cbegin(), rows.cend(), [](const ImportRow &row) { return row.checked; });
}

ImportPlan planImport(const Disk &disk, const GroupCatalogue &catalogue, const QList<Contact> &contacts,
                      const ImportTarget &target)
{
    ImportPlan plan;
    QHash<int, int> byIndex;       // catalogue index -> plan group
    QHash<QString, int> byNewName; // group to be made -> plan group
    auto existingGroup = [&](int k) {
        if (const auto it = byIndex.constFind(k); it != byIndex.cend())
            return *it;
        ImportGroup group;
        group.catalogueIndex = k;
        group.fileName = ownDataFile(catalogue, k);
        const CurrentGroupTable read = loadGroupTable(disk, group.fileName);
        group.existing = read.records();
        group.stamp = read.stamp;
        plan.groups.append(group);
        byIndex.insert(k, int(plan.groups.size() - 1));
        return int(plan.groups.size() - 1);
    };
    auto namedGroup = [&](const QString &name) {
        const int k = groupNamed(catalogue, name);
        if (k > 0)
            return existingGroup(k);
        if (const auto it = byNewName.constFind(name); it != byNewName.cend())
            return *it;
        ImportGroup group;
        group.catalogueIndex = -1;
        group.name = name;
        plan.groups.append(group);
        byNewName.insert(name, int(plan.groups.size() - 1));
        return int(plan.groups.size() - 1);
    };
    auto fallback = [&] {
        return target.newGroupName.isEmpty() ? existingGroup(target.group) : namedGroup(target.newGroupName);
    };

    QList<QSet<QString>> seen; // per plan group: the ten lines already there
    for (const Contact &contact : contacts) {
        std::optional<ImportedEntry> entry = entryFromContact(contact);
        if (!entry) {
            ++plan.skipped;
            continue;
        }
        ImportRow row;
        row.target = target.fileGroups && !entry->group.isEmpty() ? namedGroup(entry->group) : fallback();
        while (seen.size() < plan.groups.size()) {
            QSet<QString> keys;
            for (const AddressRecord &record : std::as_const(plan.groups[seen.size()].existing))
                keys.insert(recordKey(record));
            seen.append(keys);
        }
        const QString key = recordKey(entry->record);
        QSet<QString> &keys = seen[row.target];
        entry->duplicate = keys.contains(key);
        keys.insert(key);
        row.checked = !entry->duplicate;
        row.entry = std::move(*entry);
        plan.rows.append(std::move(row));
    }
    return plan;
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

ImportCommitResult commitImport(Disk &disk, const GroupCatalogue &catalogue, const ImportPlan &plan)
{
    ImportCommitResult result;
    result.catalogue = catalogue.entries;
    result.catalogueStamp = catalogue.stamp;
    auto failed = [&](SaveOutcome outcome) {
        result.outcome =
            outcome == SaveOutcome::ChangedOnDisk ? ImportCommit::ChangedOnDisk : ImportCommit::CannotWrite;
        result.imported = 0;
        return result;
    };

    QList<QList<AddressRecord>> added(plan.groups.size());
    for (const ImportRow &row : plan.rows)
        if (row.checked)
            added[row.target].append(row.entry.record);

    // Numbers for the groups to be made, by the New group rules.
    QList<GroupEntry> grown = catalogue.entries;
    QList<GroupEntry> made;
    QHash<int, QString> fileOf;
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
        if (!number) {
            result.outcome = ImportCommit::TooManyGroups;
            return result;
        }
        const GroupEntry entry{group.name, userGroupFileName(*number)};
        grown.append(entry);
        made.append(entry);
        fileOf.insert(int(g), entry.fileName);
    }

    if (!made.isEmpty() && !catalogue.stamp.writable())
        return failed(SaveOutcome::CannotWrite);

    QList<SavedFile> saved;
    for (qsizetype g = 0; g < plan.groups.size(); ++g) {
        if (added[g].isEmpty())
            continue;
        const ImportGroup &group = plan.groups[g];
        const QString fileName = fileOf.value(int(g));
        FileStamp stamp = group.catalogueIndex < 0 ? FileStamp{} : group.stamp; // a new group's file is absent
        SavedFile file{fileName, disk.read(fileName)};
        if (stamp.state == FileState::Absent)
            file.before.reset();
        const QList<AddressRecord> records = insertInNameOrder(group.existing, added[g]);
        std::optional<CurrentGroupTable> table = CurrentGroupTable::fromRecords(records);
        if (table) {
            table->fileName = fileName;
            table->stamp = stamp;
        }
        const SaveOutcome outcome = table ? saveGroupTable(disk, *table) : SaveOutcome::CannotWrite;
        if (outcome != SaveOutcome::Saved) {
            undo(disk, saved);
            return failed(outcome);
        }
        saved.append(file);
        result.imported += added[g].size();
    }

    if (!made.isEmpty()) {
        // The catalogue as it is on disk, which must be what was read: the new
        // pairs go after its bytes, none of which change.
        CatalogueRead onDisk;
        loadSortedCatalogue(disk, &onDisk);
        std::optional<QByteArray> bytes;
        if (onDisk.stamp == catalogue.stamp)
            bytes = catalogueBytesAfterAppend(onDisk.bytes, onDisk.entries, made.first());
        QByteArray rest;
        if (bytes && encodeCatalogue(made.mid(1), rest))
            bytes->append(rest);
        else
            bytes.reset();
        FileStamp stamp = catalogue.stamp;
        const SaveOutcome outcome =
            !bytes ? (onDisk.stamp == catalogue.stamp ? SaveOutcome::CannotWrite : SaveOutcome::ChangedOnDisk)
                   : disk.saveOver(CatalogueFileName, *bytes, stamp, CatalogueLimit);
        if (outcome != SaveOutcome::Saved) {
            undo(disk, saved);
            return failed(outcome);
        }
        QList<GroupEntry> after = onDisk.entries + made;
        sortGroupsByName(after);
        result.catalogue = after;
        result.catalogueStamp = stamp;
        result.groupsMade = made.size();
    }
    result.outcome = ImportCommit::Done;
    return result;
}

} // namespace karteko
