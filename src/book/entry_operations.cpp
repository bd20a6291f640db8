#include "book/entry_operations.h"

#include "storage/name_order.h"
#include "storage/stored_text.h"

#include <algorithm>

namespace karteko {

qsizetype insertionPosition(const CurrentGroupTable &table, const QString &name)
{
    // The entry goes right after the last entry whose name sorts at or before
    // its own, found from the end: entries of equal names stay in the order
    // they were added, and a group out of order still gets one place.
    table.index();
    return insertionPlace(table.count(),
                          [&](qsizetype i) { return compareStoredText(table.storedLine(i, 0), name) <= 0; });
}

qsizetype insertionPosition(const QList<AddressRecord> &records, const QString &name)
{
    return insertionPlace(records.size(), [&](qsizetype i) { return !nameLess(name, records[i].name()); });
}

AddedEntry addEntry(const CurrentGroupTable &table, const AddressRecord &entry)
{
    AddedEntry result;
    result.position = insertionPosition(table, entry.name());
    result.table = table;
    result.storable = result.table.insert(result.position, entry);
    // A file the program would refuse to load is never written: the user's
    // entries would then show as an empty group.
    if (result.storable && (result.table.count() * LinesPerEntry > GroupFileLimit.lines ||
                            result.table.bytes().size() > GroupFileLimit.bytes)) {
        result.table = table;
        result.storable = false;
        result.tooLarge = true;
    }
    return result;
}

ModifiedEntry modifyEntry(const CurrentGroupTable &table, qsizetype position, const AddressRecord &entry)
{
    Q_ASSERT(position >= 0 && position < table.count());
    ModifiedEntry result;
    result.oldPosition = position;
    result.position = position;
    result.nameChanged = compareStoredText(table.storedLine(position, 0), entry.name()) != 0;
    result.table = table;
    result.storable = result.table.replace(position, entry);
    if (!result.storable || !result.nameChanged)
        return result;

    // The stored names as they are after the change, compared undecoded.
    const CurrentGroupTable &changed = result.table;
    const qsizetype n = changed.count();
    std::vector<QByteArrayView> names(static_cast<size_t>(n));
    // The first sixteen characters of each name as two numbers in name order,
    // so that most comparisons never reach the bytes.
    std::vector<std::pair<quint64, quint64>> keys(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        names[size_t(i)] = changed.storedLine(i, 0);
        keys[size_t(i)] = {storedSortKey(names[size_t(i)]), storedSortKey(names[size_t(i)], 8)};
    }
    auto less = [&](qsizetype a, qsizetype b) {
        const auto &x = keys[size_t(a)], &y = keys[size_t(b)];
        if (x != y)
            return x < y;
        // The first sixteen characters are equal (or one name ends early).
        const QByteArrayView p = names[size_t(a)], q = names[size_t(b)];
        if (p.size() <= 16 || q.size() <= 16)
            return p.size() < q.size();
        return compareStoredText(p.sliced(16), q.sliced(16)) < 0;
    };
    // Each name's rank in name order, from one sort of the entries; the
    // exchange sort's permutation then needs nothing but the ranks.
    std::vector<qsizetype> byName(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        byName[size_t(i)] = i;
    std::sort(byName.begin(), byName.end(), less);
    std::vector<quint32> rank(static_cast<size_t>(n));
    quint32 current = 0;
    for (qsizetype k = 0; k < n; ++k) {
        if (k > 0 && less(byName[size_t(k - 1)], byName[size_t(k)]))
            ++current;
        rank[size_t(byName[size_t(k)])] = current;
    }
    const std::vector<qsizetype> perm = exchangeSortPermutationOfRanks(rank);

    // Where the changed entry ended, and whether the other names kept their order.
    qsizetype expected = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const qsizetype from = perm[size_t(k)];
        if (from == position) {
            result.position = k;
            continue;
        }
        if (expected == position)
            ++expected;
        if (from != expected && compareStoredText(names[size_t(from)], names[size_t(expected)]) != 0)
            result.otherNamesKeptOrder = false;
        ++expected;
    }
    result.table.reorder(perm);
    return result;
}

DeletedEntry deleteEntry(const CurrentGroupTable &table, qsizetype position)
{
    Q_ASSERT(position >= 0 && position < table.count());
    DeletedEntry result;
    result.table = table;
    result.table.remove(position);
    result.removed = position;
    result.selection = position - 1;
    return result;
}

} // namespace karteko
