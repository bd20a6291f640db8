/*
 * Walks the groups in number order, one data file at a time, and stops at the first match. Both
 * walks share searchGroup() and differ in where they start and in the walk kind given to
 * SearchWords.
 */
#include "search/search_walk.h"

#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"

namespace karteko {
namespace {

// The first matching entry of group `group` at or after `firstTested`, or -1;
// a file that cannot be read, or whose name is not a data file name, has none.
qsizetype searchGroup(const Disk &disk, const GroupCatalogue &catalogue, int group, qsizetype firstTested,
                      const SearchWords &words)
{
    // The name is empty for a user group whose catalogue entry does not have the form of a group
    // file name, so it is checked before the disk is asked.
    const QString name = ownDataFile(catalogue, group);
    if (!isDataFileName(name))
        return -1;
    std::optional<QByteArray> bytes = disk.read(name);
    if (!bytes)
        return -1;
    return findInStoredGroup(std::move(*bytes), firstTested, words);
}

} // namespace

std::optional<SearchHit> FindFirst(const Disk &disk, const GroupCatalogue &catalogue, const SearchState &search)
{
    const SearchWords words(search, SearchWalk::FindFirst);
    const int groups = int(catalogue.count());
    // The bound is inclusive because group 0 is not in the catalogue: three user groups make the
    // numbers 0 to 3.
    for (int group = 0; group <= groups; ++group) {
        const qsizetype entry = searchGroup(disk, catalogue, group, 0, words);
        if (entry >= 0)
            return SearchHit{group, entry};
    }
    return std::nullopt;
}

std::optional<SearchHit> FindNext(const Disk &disk, const GroupCatalogue &catalogue, const SearchState &search,
                                  int shownGroup, qsizetype selected)
{
    const SearchWords words(search, SearchWalk::FindNext);
    const int groups = int(catalogue.count());
    // A group number outside the catalogue starts the walk at the built-in group.
    if (shownGroup < 0 || shownGroup > groups)
        shownGroup = 0;
    for (int group = shownGroup; group <= groups; ++group) {
        // Only the shown group is entered part-way: with group 2 shown and entry 4 selected, group
        // 2 is tested from entry 5 and group 3 from entry 0.
        const qsizetype first = group == shownGroup && selected >= 0 ? selected + 1 : 0;
        const qsizetype entry = searchGroup(disk, catalogue, group, first, words);
        if (entry >= 0)
            return SearchHit{group, entry};
    }
    return std::nullopt;
}

} // namespace karteko
