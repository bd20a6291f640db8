// The find-first and find-next walks over the data files of all groups. They
// read every file afresh through the disk and compare the stored bytes as
// they are (encoded, in the code page), with a to z folded to capitals.
#pragma once

#include "common/entry_match.h"
#include "common/search_state.h"

#include <optional>

namespace karteko {

class Disk;
struct GroupCatalogue;

// Where a walk found an entry: the group (0 the built-in group, k user group
// k) and the entry's place in its file, counted from 0.
struct SearchHit
{
    int group = 0;
    qsizetype entry = 0;
    bool operator==(const SearchHit &) const = default;
};

// From the first entry of the built-in group through the user groups in
// catalogue order. Files that are missing, unreadable or not named as the
// program's data files are passed over.
std::optional<SearchHit> FindFirst(const Disk &disk, const GroupCatalogue &catalogue, const SearchState &search);

// From the entry after `selected` in the shown group on through the later
// groups; never wraps around. With nothing selected (-1) the shown group is
// searched from its first entry.
std::optional<SearchHit> FindNext(const Disk &disk, const GroupCatalogue &catalogue, const SearchState &search,
                                  int shownGroup, qsizetype selected);

} // namespace karteko
