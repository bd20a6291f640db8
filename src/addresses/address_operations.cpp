#include "addresses/address_operations.h"

#include "mainwindow/name_order.h"

namespace karteko {

qsizetype insertionPosition(const QList<AddressRecord> &records, const QString &name)
{
    // The scan runs from the end even in a group that is not in order, so that
    // such a group gets the entry where the program has always put it.
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        if (!nameLess(name, records[i].name()))
            return i + 1;
    return 0;
}

AddedEntry addEntry(const QList<AddressRecord> &records, const AddressRecord &entry)
{
    AddedEntry result;
    result.position = insertionPosition(records, entry.name());
    result.records = records;
    result.records.insert(result.position, entry);
    return result;
}

ModifiedEntry modifyEntry(const QList<AddressRecord> &records, qsizetype position, const AddressRecord &entry)
{
    Q_ASSERT(position >= 0 && position < records.size());
    ModifiedEntry result;
    result.oldPosition = position;
    result.position = position;
    result.nameChanged = entry.name() != records[position].name();
    if (!result.nameChanged) {
        result.records = records;
        result.records[position] = entry;
        return result;
    }
    // The names as they are after the change, without copying the group first.
    auto nameOf = [&](qsizetype i) -> const QString & { return i == position ? entry.name() : records[i].name(); };
    const std::vector<qsizetype> perm = exchangeSortPermutation(
        records.size(), [&](qsizetype a, qsizetype b) { return nameLess(nameOf(a), nameOf(b)); });
    // Where the changed entry ended, and whether the other names kept their order.
    qsizetype expected = 0;
    result.records.reserve(records.size());
    for (qsizetype k = 0; k < qsizetype(perm.size()); ++k) {
        const qsizetype from = perm[size_t(k)];
        result.records.append(from == position ? entry : records[from]);
        if (from == position) {
            result.position = k;
            continue;
        }
        if (expected == position)
            ++expected;
        if (from != expected && nameOf(from) != nameOf(expected))
            result.otherNamesKeptOrder = false;
        ++expected;
    }
    return result;
}

DeletedEntry deleteEntry(const QList<AddressRecord> &records, qsizetype position)
{
    Q_ASSERT(position >= 0 && position < records.size());
    DeletedEntry result;
    result.records = records;
    result.records.removeAt(position);
    result.removed = position;
    result.selection = position - 1;
    return result;
}

} // namespace karteko
