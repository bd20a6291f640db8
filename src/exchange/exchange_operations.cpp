/*
 * Gathers entries for an export, plans an import against the groups as loaded, and words the
 * results. The planner takes one contact at a time: it stores the lines of a usable entry once,
 * adds a row for each group the entry goes to, marks duplicates and counts checked entries against
 * the limits of the files. Rows point into the stored lines by offset, so both must grow together
 * and in the same order. The first limit passed ends the planning. Finishing gives the plan away,
 * so it must be the last call on a planner.
 */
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
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <vector>

namespace karteko {
namespace {

// Only a name smaller than the one before it breaks the order; equal neighbours are fine, and so
// are lists of none or one.
bool inNameOrder(const QList<AddressRecord> &records)
{
    for (qsizetype i = 1; i < records.size(); ++i)
        if (nameLess(records[i].name(), records[i - 1].name()))
            return false;
    return true;
}

// The entries of a group, by the bytes of their ten stored lines: a set of
// positions (an existing entry, or a row of the plan) kept by a hash of those
// bytes, eight bytes a place (the position and a part of its hash, so that a
// probe compares bytes only where the parts match and growing hashes nothing
// again), so that a million entries cost a few MiB.
class EntrySet
{
public:
    using Bytes = std::function<QByteArrayView(qint64 position)>;

    // Words are read in the machine's byte order, so a hash is good for the running program only
    // and must not be stored.
    static quint64 hashOf(QByteArrayView entry)
    {
        constexpr quint64 Mix = 0x9E3779B97F4A7C15ULL;
        // The size goes in first because the tail is padded with zeros: "a" and "a\0" would
        // otherwise hash alike.
        quint64 h = Mix ^ quint64(entry.size());
        qsizetype i = 0;
        // Whole words of eight bytes, copied with memcpy since an entry may start at any address.
        for (; i + 8 <= entry.size(); i += 8) {
            quint64 word;
            std::memcpy(&word, entry.data() + i, 8);
            h = (h ^ word) * Mix;
            h ^= h >> 29;
        }
        quint64 tail = 0;
        // The 0 to 7 bytes left over: an entry of 20 bytes gives two words and a tail of 4.
        std::memcpy(&tail, entry.data() + i, size_t(entry.size() - i));
        h = (h ^ tail) * Mix;
        // The set keeps only the top 24 bits of a hash; these last steps carry differences in the
        // lower bits up into them.
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ULL;
        return h ^ (h >> 32);
    }

    // `hash` must be hashOf(entry), and `bytesOf` must still give the bytes of each position
    // inserted, since a matching tag alone proves nothing.
    bool contains(QByteArrayView entry, quint64 hash, const Bytes &bytesOf) const
    {
        // With no slots the mask in slotOf would be all ones and the first look would lie outside
        // the table.
        if (m_slots.empty())
            return false;
        const quint64 tag = hash >> TagShift;
        // Goes on slot by slot, from the last back to the first, until an empty one. Insertion
        // keeps at least half of the slots empty, so the search ends.
        for (size_t i = slotOf(hash);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i] == Empty)
                return false;
            if ((m_slots[i] >> PositionBits) == tag && bytesOf(positionIn(m_slots[i])) == entry)
                return true;
        }
    }
    // Does not look for an equal entry; callers ask contains() first, or the entry would take a
    // second slot.
    void insert(quint64 hash, qint64 position)
    {
        // Of 16 slots at most 8 are filled; the ninth insertion makes it 32 first.
        if ((m_used + 1) * 2 > m_slots.size())
            grow();
        // Shifting down and up again clears the low 40 bits for the position; the mask keeps the
        // sign bits of a negative position out of the tag.
        place(hash >> TagShift << PositionBits | (quint64(position) & PositionMask));
        ++m_used;
    }

private:
    // A slot: the top 24 bits of the hash above the position (two's
    // complement in its 40 bits); those hash bits also choose the slot, so
    // that a slot is placed again without its hash when the table grows.
    static constexpr int PositionBits = 40;
    static constexpr int TagShift = PositionBits;
    static constexpr quint64 PositionMask = (quint64(1) << PositionBits) - 1;
    static constexpr quint64 Empty = ~quint64(0);

    // When the top one of the 40 bits is set, the upper 24 are filled with ones again:
    // 0xFFFFFFFFFE comes back as -2.
    static qint64 positionIn(quint64 slot)
    {
        const quint64 bits = slot & PositionMask;
        return bits >> (PositionBits - 1) ? qint64(bits | ~PositionMask) : qint64(bits);
    }
    size_t slotOf(quint64 hash) const { return size_t(hash >> TagShift) & (m_slots.size() - 1); }
    // Takes the first empty slot from the tag's own place on; there must be one.
    void place(quint64 slot)
    {
        size_t i = size_t(slot >> PositionBits) & (m_slots.size() - 1);
        while (m_slots[i] != Empty)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    }
    // Sizes start at 16 and double, so they stay powers of two, as the masks require. After the
    // swap `old` holds the former slots, which are placed again by their tags; the number in use
    // does not change.
    void grow()
    {
        std::vector<quint64> old(std::max<size_t>(16, m_slots.size() * 2), Empty);
        old.swap(m_slots);
        for (quint64 slot : old)
            if (slot != Empty)
                place(slot);
    }

    std::vector<quint64> m_slots;
    size_t m_used = 0;
};

} // namespace

// An unread group empties the items gathered so far, so a failed export hands back no part of
// itself. Items from a group hold its table and a position in it, with their own record left
// blank.
ExportRead exportItems(const Disk &disk, const GroupCatalogue &catalogue, ExportScope scope, int group,
                       const AddressRecord *entry)
{
    ExportRead read;
    auto take = [&](int k, const QString &name, const QString &home) {
        OutputGroupTable groupRead = readGroupTableForOutput(disk, catalogue, k);
        if (groupRead.unread) {
            read.items.clear();
            read.unread = groupRead.unread;
            return false;
        }
        // A group with neither a table nor a failure adds nothing, and the export goes on.
        if (!groupRead.table)
            return true;
        const qsizetype count = groupRead.table->count();
        read.items.reserve(read.items.size() + count);
        for (qsizetype i = 0; i < count; ++i)
            read.items.append({AddressRecord(), name, home, groupRead.table, i});
        return true;
    };
    // Group numbers start at 1 and catalogue entries at 0, so group 3 is entries[2]; a number
    // outside the catalogue gives no name.
    const QString home = group > 0 && group <= catalogue.count() ? catalogue.entries[group - 1].name : QString();
    switch (scope) {
    case ExportScope::Entry:
        if (entry)
            read.items.append({*entry, QString(), home});
        break;
    case ExportScope::Group:
        // The result can be ignored: a failure is already noted in `read`.
        take(group, QString(), home);
        break;
    case ExportScope::AllGroups:
        // A catalogue that could not be read keeps the loop from starting. Otherwise it runs from
        // group 0 through the last one and stops at the first group that fails.
        read.unread = unreadCatalogue(catalogue);
        for (int k = 0; k <= catalogue.count() && !read.unread; ++k) {
            const QString name = k == 0 ? QString() : catalogue.entries[k - 1].name;
            take(k, name, name);
        }
        break;
    }
    return read;
}

// Counts rows, not contacts: a contact that goes to two groups is counted for each.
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
    // Stored lines have no index, so line j is reached by taking the j lines before it; this still
    // decodes only one, where record() decodes them all.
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
    // Should the stored lines end early, the remaining lines of the record keep their default
    // value.
    for (int j = 0; j < LinesPerEntry && pos < stored.size(); ++j) {
        QByteArrayView line;
        pos = takeStoredLine(stored.constData(), stored.size(), pos, line);
        record.lines[size_t(j)] = decodeStoredText(line);
    }
    return record;
}

struct ImportPlanner::Private
{
    // Both are held by reference and must outlive the planner.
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
    // states[g] belongs to plan.groups[g]; addGroup extends both.
    std::vector<GroupState> states;
    qint64 catalogueBytes = 0;
    qsizetype catalogueLines = 0;
    qsizetype groupCount = 0;
    qsizetype openOffset = -1; // where the entry being added starts, until its row is added

    // The totals begin with the catalogue as loaded, at two lines a group, and count() raises them
    // to what it would be after the import. A catalogue that was not read starts at 0 bytes.
    Private(const Disk &d, const GroupCatalogue &c, const ImportTarget &t)
        : disk(d), catalogue(c), target(t), catalogueBytes(c.stamp.state == FileState::Read ? c.stamp.size : 0),
          catalogueLines(c.count() * 2), groupCount(c.count())
    {
    }

    QByteArrayView bytesOf(int g, qint64 position) const
    {
        // Negative positions are entries already in the group, -1 the first and -2 the second, so
        // that row 0 stays distinct from entry 0.
        if (position < 0)
            return plan.groups[g].existing.storedEntry(-position - 1);
        // A row's entry ends where the next entry starts, without a look for
        // its line ends; the rows of one entry in several groups share its
        // lines, and the entry being added ends where the stored lines end.
        const qsizetype start = plan.rows[position].offset;
        // With rows at 0, 0 and 120, both rows of the first entry end at 120.
        qsizetype next = position + 1;
        while (next < plan.rows.size() && plan.rows[next].offset == start)
            ++next;
        // While an entry is being added, its lines are stored before its row exists. If the last
        // row starts at 120 and the new lines at 300, that row must end at 300; taken to the end
        // of the stored lines it would swallow the new entry and match nothing.
        const qsizetype end = next < plan.rows.size()                 ? plan.rows[next].offset
                              : openOffset >= 0 && start < openOffset ? openOffset
                                                                      : plan.stored.size();
        return QByteArrayView(plan.stored).sliced(start, end - start);
    }

    // Puts the group's own entries into its set, so that contacts it already holds come out as
    // duplicates. The group has to be in the plan before that, because bytesOf finds it there by
    // number.
    int addGroup(ImportGroup group)
    {
        GroupState state;
        const int g = int(plan.groups.size());
        // Both are read before the group is moved from.
        state.listed = group.catalogueIndex >= 0;
        state.entries = group.existing.count();
        plan.groups.append(std::move(group));
        const CurrentGroupTable &table = plan.groups.last().existing;
        table.index();
        const EntrySet::Bytes bytes = [this, g](qint64 p) { return bytesOf(g, p); };
        for (qsizetype i = 0; i < table.count(); ++i) {
            const QByteArrayView entry = table.storedEntry(i);
            // An entry that the file holds twice counts twice in bytes, as both stay in the file,
            // but enters the set once.
            state.bytes += entry.size();
            const quint64 hash = EntrySet::hashOf(entry);
            if (!state.seen.contains(entry, hash, bytes))
                state.seen.insert(hash, -i - 1);
        }
        states.push_back(std::move(state));
        return g;
    }
    int existingGroup(int k)
    {
        // A group is loaded once; later contacts get the same plan group and so meet the entries
        // added before them.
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
        // The catalogue is asked first, so a name it already has leads to that group instead of a
        // second one of the same name.
        const int k = groupNamed(catalogue, name);
        if (k > 0)
            return existingGroup(k);
        if (const auto it = byNewName.constFind(name); it != byNewName.cend())
            return *it;
        // A new group starts without entries, and the index -1 marks it as still to be made.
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
        // A new group's name goes before the chosen number, and if the catalogue already has that
        // name, its group is used.
        return target.newGroupName.isEmpty() ? existingGroup(target.group) : namedGroup(target.newGroupName);
    }

    // Counts a checked entry of `size` bytes into group g; the limit it passes, if any.
    ImportLimit::Kind count(int g, qsizetype size)
    {
        // The totals are raised before they are compared, so they include the entry that passes a
        // limit. Reaching a limit exactly is allowed.
        GroupState &state = states[size_t(g)];
        // A new group costs its place in the catalogue only once, with its first checked entry.
        if (!state.listed) {
            state.listed = true;
            ++groupCount;
            catalogueLines += 2;
            // Two lines, the name and a file name, each with two bytes more: a name of 4
            // characters and a file name of 12 add 4 + 2 + 12 + 2 = 20.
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
        // At ten lines an entry and a limit of 4,000,000 lines, 400,000 entries fit and the next
        // one passes it.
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

// Defined here, where Private is complete: unique_ptr cannot delete a type that is only declared.
ImportPlanner::~ImportPlanner() = default;

// False means that a limit was passed, and each later call returns false as well. A contact that
// yields no entry is counted as skipped and returns true, so the caller goes on.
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
    // Storing can fail after some lines are in. They are taken back, since bytes without a row
    // would be read as part of the entry before them.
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
    // One hash serves all the groups. `stored` is a view into the plan's lines, so nothing may be
    // added to them until the rows are in.
    const quint64 hash = EntrySet::hashOf(stored);
    auto addRow = [&](int g) {
        ImportRow row;
        row.offset = offset;
        row.target = g;
        row.shortened = entry->shortened;
        row.replaced = entry->replaced;
        const EntrySet::Bytes bytes = [this, g](qint64 p) { return d->bytesOf(g, p); };
        // The reference is taken only after the group has been found or added, because adding one
        // can move the states.
        EntrySet &seen = d->states[size_t(g)].seen;
        // Needed until the row is appended; from then on the row's own offset tells where the
        // entry before it ends.
        d->openOffset = offset;
        // A duplicate still gets a row, unchecked, but enters neither the set nor the totals.
        row.duplicate = seen.contains(stored, hash, bytes);
        row.checked = !row.duplicate;
        plan.rows.append(row);
        d->openOffset = -1;
        if (row.duplicate)
            return true;
        // The position is that of the row just appended, which is why the row has to go in first.
        seen.insert(hash, plan.rows.size() - 1);
        const ImportLimit::Kind passed = d->count(g, stored.size());
        if (passed == ImportLimit::Kind::None)
            return true;
        // The row that passed the limit stays in the plan, and the limit names its group.
        plan.limit = {passed, g};
        return false;
    };
    if (!d->target.fileGroups || entry->groups.isEmpty())
        return addRow(d->fallback());
    // A contact that names the same group twice gets two rows there, the second one a duplicate of
    // the first.
    for (const QString &group : std::as_const(entry->groups))
        if (!addRow(d->namedGroup(group)))
            return false;
    return true;
}

ImportPlan ImportPlanner::finish()
{
    // Moves the plan out, which leaves the planner without usable contents.
    return std::move(d->plan);
}

ImportPlan planImport(const Disk &disk, const GroupCatalogue &catalogue, const QList<Contact> &contacts,
                      const ImportTarget &target, const ReadProgress &progress)
{
    ImportPlanner planner(disk, catalogue, target);
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        // Asked at the first contact and after every 1024: for 3000 contacts at 0, 1024 and 2048.
        // A refusal returns the rows planned so far, marked as cancelled.
        if (progress && i % 1024 == 0 && !progress(i, contacts.size())) {
            ImportPlan cancelled = planner.finish();
            cancelled.cancelled = true;
            return cancelled;
        }
        // Only a limit stops the planning here; the plan that is returned carries it.
        if (!planner.add(contacts[i]))
            break;
    }
    return planner.finish();
}
// Added to Berg and Maier, a second Maier and an Adam give Adam, Berg, the old Maier, the new
// Maier.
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
    // Has to be the stable sort: new entries of the same name keep the order in which they came.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AddressRecord &a, const AddressRecord &b) { return nameLess(a.name(), b.name()); });
    QList<AddressRecord> merged;
    merged.reserve(records.size() + sorted.size());
    // On equal names std::merge takes from its first range, so the group's own records must be
    // that range. Both lists belong to this function, so moving records out of them leaves the
    // caller's untouched.
    std::merge(std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()),
               std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()),
               std::back_inserter(merged),
               [](const AddressRecord &a, const AddressRecord &b) { return nameLess(a.name(), b.name()); });
    return merged;
}

// The numbers are written out in the sentences and must be changed together with the limits that
// count() compares against. No limit gives an empty text.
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
    // Quotes each name: A and B become "A", "B".
    auto names = [](const QStringList &groups) { return u'"' + groups.join(QStringLiteral("\", \"")) + u'"'; };
    QString text = tr("The import could not be finished. Another program changed some files meanwhile, and they "
                      "were not written over.");
    // The number of groups only chooses between singular and plural, as these texts have no %n;
    // the names are filled in afterwards. An empty list adds no sentence.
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
    // No file name stands for the data folder as a whole, a negative group for the list of groups;
    // groupName is used only in the remaining case.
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
    // The macros repeat the context as a literal, since the tool that collects texts for
    // translation reads the source; the variable serves the lookup at run time.
    const char *const context = "karteko::Exchange";
    // Zeros are told too: 3 entries, 2 checked, 1 duplicate and 1 skipped read "3 entries, 2
    // checked, 1 duplicate, 0 shortened, 0 with characters replaced, 1 skipped".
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
    // The first five numbers count rows, one for each group an entry goes to; the last counts
    // contacts, which have no row when skipped.
    return counts(plan.rows.size(), plan.checkedCount(), plan.count(&ImportRow::duplicate),
                  plan.count(&ImportRow::shortened), plan.count(&ImportRow::replaced), plan.skipped);
}

QString ImportTexts::imported(qsizetype entries)
{
    // Only 1 takes the singular in English, so none reads "0 entries imported."
    return countText("karteko::Exchange", "%n entry imported.",
                     QT_TRANSLATE_N_NOOP("karteko::Exchange", "%n entries imported."), entries);
}

} // namespace karteko
