/*
 * Puts groups into the order the exchange sort would leave them in, and loads the catalogue in
 * that order. The sort works on indices: a comparison feeds exchangeSortPermutation, and the
 * entries move once, when the permutation is known. Loading hands out the file order, if asked
 * for, before it sorts.
 */
#include "storage/name_order.h"

#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace karteko {

qsizetype sortGroupsByName(QList<GroupEntry> &entries, qsizetype tracked)
{
    // The first sixteen characters of each name as four numbers in name
    // order, so that most comparisons never reach the strings.
    constexpr qsizetype Keyed = 16;
    using Key = std::array<quint64, Keyed / 4>;
    std::vector<Key> keys(size_t(entries.size()));
    for (qsizetype e = 0; e < entries.size(); ++e) {
        const QString &name = entries[e].name;
        // Places past the end of a name count as 0, so a shorter name comes first: "Ab" gives
        // 0x0041006200000000 and three zeros.
        for (qsizetype i = 0; i < Keyed; ++i)
            keys[size_t(e)][size_t(i / 4)] =
                keys[size_t(e)][size_t(i / 4)] << 16 | (i < name.size() ? name[i].unicode() : 0);
    }
    const auto perm = exchangeSortPermutation(entries.size(), [&](qsizetype a, qsizetype b) {
        const Key &x = keys[size_t(a)], &y = keys[size_t(b)];
        for (size_t k = 0; k < x.size(); ++k)
            if (x[k] != y[k])
                return x[k] < y[k];
        const QString &p = entries[a].name, &q = entries[b].name;
        if (p.size() <= Keyed || q.size() <= Keyed) // equal but for where one of them ends
            return p.size() < q.size();
        return QStringView(p).sliced(Keyed).compare(QStringView(q).sliced(Keyed), Qt::CaseSensitive) < 0;
    });
    entries = permuted(std::move(entries), perm);
    // perm[k] is an old index, so where `tracked` stands in it is its new position: with {2, 0,
    // 1}, entry 0 ends at 1.
    const auto at = std::find(perm.begin(), perm.end(), tracked);
    return at == perm.end() ? -1 : qsizetype(at - perm.begin());
}

GroupCatalogue loadSortedCatalogue(const Disk &disk, CatalogueRead *asStored)
{
    GroupCatalogue catalogue;
    FileRead file = disk.readFile(CatalogueFileName, CatalogueLimit);
    catalogue.stamp = file.stamp;
    if (file.ok())
        catalogue.entries = decodeCatalogue(file.bytes);
    // Has to precede the sort, which would lose the file order; the bytes are moved out because
    // nothing reads them afterwards.
    if (asStored)
        *asStored = {catalogue.entries, file.stamp, std::move(file.bytes)};
    sortGroupsByName(catalogue.entries);
    return catalogue;
}

} // namespace karteko
