#include "mainwindow/start_up.h"

#include "mainwindow/name_order.h"
#include "storage/disk.h"

#include <algorithm>

namespace karteko {

qsizetype sortGroupsByName(QList<GroupEntry> &entries, qsizetype tracked)
{
    const auto perm = exchangeSortPermutation(entries.size(), [&](qsizetype a, qsizetype b) {
        return nameLess(entries[a].name, entries[b].name);
    });
    entries = permuted(std::move(entries), perm);
    const auto at = std::find(perm.begin(), perm.end(), tracked);
    return at == perm.end() ? -1 : qsizetype(at - perm.begin());
}

GroupCatalogue loadSortedCatalogue(const Disk &disk)
{
    CatalogueRead read = loadCatalogue(disk);
    GroupCatalogue catalogue;
    catalogue.entries = std::move(read.entries);
    catalogue.stamp = read.stamp;
    sortGroupsByName(catalogue.entries);
    return catalogue;
}

} // namespace karteko
