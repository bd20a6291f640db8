/*
 * Moves the entries out of the read result, keeps its stamp with them and sorts them in place by
 * name.
 */
#include "mainwindow/start_up.h"

#include "storage/disk.h"
#include "storage/name_order.h"

namespace karteko {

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
