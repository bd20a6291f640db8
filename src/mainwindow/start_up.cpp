#include "mainwindow/start_up.h"

#include "mainwindow/name_order.h"
#include "storage/disk.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace karteko {

qsizetype sortGroupsByName(QList<GroupEntry> &entries, qsizetype tracked)
{
    // The first eight characters of each name as two numbers in name order,
    // so that most comparisons never reach the strings.
    auto keyOf = [](const QString &name, qsizetype from) {
        quint64 key = 0;
        for (qsizetype i = from; i < from + 4; ++i)
            key = key << 16 | (i < name.size() ? name[i].unicode() : 0);
        return key;
    };
    std::vector<std::pair<quint64, quint64>> keys;
    keys.reserve(size_t(entries.size()));
    for (const GroupEntry &entry : std::as_const(entries))
        keys.emplace_back(keyOf(entry.name, 0), keyOf(entry.name, 4));
    const auto perm = exchangeSortPermutation(entries.size(), [&](qsizetype a, qsizetype b) {
        const auto &x = keys[size_t(a)], &y = keys[size_t(b)];
        if (x != y)
            return x < y;
        const QString &p = entries[a].name, &q = entries[b].name;
        if (p.size() <= 8 || q.size() <= 8) // equal but for where one of them ends
            return p.size() < q.size();
        return QStringView(p).sliced(8).compare(QStringView(q).sliced(8), Qt::CaseSensitive) < 0;
    });
    entries = permuted(std::move(entries), perm);
    const auto at = std::find(perm.begin(), perm.end(), tracked);
    return at == perm.end() ? -1 : qsizetype(at - perm.begin());
}

GroupCatalogue loadSortedCatalogue(const Disk &disk)
{
    GroupCatalogue catalogue;
    catalogue.entries = readCatalogue(disk);
    sortGroupsByName(catalogue.entries);
    return catalogue;
}

} // namespace karteko
