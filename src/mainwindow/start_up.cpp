#include "mainwindow/start_up.h"

#include "mainwindow/name_order.h"
#include "storage/disk.h"

namespace karteko {

void sortGroupsByName(QList<GroupEntry> &entries)
{
    const auto perm = exchangeSortPermutation(entries.size(), [&](qsizetype a, qsizetype b) {
        return nameLess(entries[a].name, entries[b].name);
    });
    entries = permuted(std::move(entries), perm);
}

GroupCatalogue loadSortedCatalogue(const Disk &disk)
{
    GroupCatalogue catalogue;
    catalogue.entries = readCatalogue(disk);
    sortGroupsByName(catalogue.entries);
    return catalogue;
}

} // namespace karteko
