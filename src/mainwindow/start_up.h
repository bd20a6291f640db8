// Start-up work that needs no window: the catalogue read and sorted.
#pragma once

#include "storage/catalogue_file.h"

namespace karteko {

class Disk;

// The catalogue from disk in name order (the order of the exchange sort,
// equal names included), with what reading it found.
GroupCatalogue loadSortedCatalogue(const Disk &disk);

} // namespace karteko
