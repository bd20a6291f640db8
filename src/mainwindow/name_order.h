// Name order: the ordinal comparison of names, and the exchange sort that
// keeps groups and entries in that order.
#pragma once

#include <QString>

#include <algorithm>
#include <bit>
#include <vector>

namespace karteko {

// Character by character by code value, case-sensitive, no accent folding; a
// name that is the beginning of another comes first.
inline bool nameLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// The permutation that this exchange sort applies to n items:
//
//     for i in 0 .. n-2: for j in i+1 .. n-1: if item[j] < item[i]: swap(i, j)
//
// result[k] is the index of the item that ends at position k. Equal items end
// in exactly the order that sort leaves them in. Only a later item strictly
// smaller than the running minimum causes a swap, so each pass looks up those
// places in a tree of range minima instead of comparing with every item: the
// cost grows with the number of swaps, about n log n for nearly sorted input.
template <typename Less>
std::vector<qsizetype> exchangeSortPermutation(qsizetype n, Less less)
{
    std::vector<qsizetype> perm(static_cast<size_t>(n));
    for (qsizetype k = 0; k < n; ++k)
        perm[static_cast<size_t>(k)] = k;
    if (n < 2)
        return perm;

    // Leaf k holds the position k; inner nodes hold the position of the
    // smallest item below them (the leftmost of equals). Padding leaves hold -1.
    const size_t leaves = std::bit_ceil(static_cast<size_t>(n));
    std::vector<qsizetype> tree(2 * leaves, -1);
    auto smaller = [&](qsizetype a, qsizetype b) {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        return less(perm[size_t(b)], perm[size_t(a)]) ? b : a;
    };
    for (qsizetype k = 0; k < n; ++k)
        tree[leaves + size_t(k)] = k;
    for (size_t node = leaves - 1; node >= 1; --node)
        tree[node] = smaller(tree[2 * node], tree[2 * node + 1]);
    auto refresh = [&](qsizetype position) {
        for (size_t node = (leaves + size_t(position)) / 2; node >= 1; node /= 2)
            tree[node] = smaller(tree[2 * node], tree[2 * node + 1]);
    };
    // The first position after `after` whose item is smaller than `item`.
    auto firstSmallerAfter = [&](qsizetype after, qsizetype item) -> qsizetype {
        auto below = [&](size_t node) {
            const qsizetype position = tree[node];
            return position >= 0 && less(perm[size_t(position)], item);
        };
        // Walk up from the leaf after `after`, looking right for a subtree that
        // holds a smaller item, then walk down to its leftmost such leaf.
        size_t node = leaves + size_t(after) + 1;
        if (node >= 2 * leaves)
            return -1;
        for (;;) {
            if (below(node))
                break;
            while (node & 1) { // right child: climb until we can step right
                node /= 2;
                if (node <= 1)
                    return -1;
            }
            ++node;
        }
        while (node < leaves)
            node = below(2 * node) ? 2 * node : 2 * node + 1;
        return qsizetype(node - leaves);
    };

    for (qsizetype i = 0; i + 1 < n; ++i) {
        qsizetype running = perm[size_t(i)];
        qsizetype at = i;
        for (;;) {
            const qsizetype j = firstSmallerAfter(at, running);
            if (j < 0)
                break;
            std::swap(perm[size_t(j)], running);
            refresh(j);
            at = j;
        }
        perm[size_t(i)] = running;
        refresh(i);
    }
    return perm;
}

// Applies a permutation from exchangeSortPermutation to a list.
template <typename List>
List permuted(const List &items, const std::vector<qsizetype> &perm)
{
    List result;
    result.reserve(items.size());
    for (qsizetype from : perm)
        result.append(items[from]);
    return result;
}

} // namespace karteko
