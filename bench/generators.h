// Deterministic data for the benchmarks: a large group with Central European
// names and addresses, and the largest catalogue the program allows.
#pragma once

#include "storage/address_record.h"
#include "storage/catalogue_file.h"

#include <QString>

namespace karteko::bench {

// n entries in name order (as the program keeps them), with many equal
// surnames, accented letters and digits.
QList<AddressRecord> centralEuropeanGroup(int entries, unsigned salt = 1);

// Group names in creation order (not sorted), each with its own data file.
QList<GroupEntry> createdGroups(int groups);

// Writes, into the current folder, a built-in group of `builtInEntries` and
// `groups` user groups of `entriesPerGroup` entries, with the catalogue in
// creation order.
void writeData(int builtInEntries, int groups, int entriesPerGroup);

} // namespace karteko::bench
