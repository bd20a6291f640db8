// Name order: the ordinal comparison of names, and the exchange sort that
// keeps groups and entries in that order.
#pragma once

#include <QString>

#include <algorithm>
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
// result[k] is the index of the item that ends at position k. The sort makes
// about n*n/4 swaps on shuffled input, so it is not run: its result is worked
// out instead. Items of different keys end in key order; only the order of
// equal items needs care. Pass i carries a running item from position i and
// swaps it with every later item strictly smaller than it. Watched from one
// key v, with x for any smaller item and larger items ignored (they never
// move a v item or decide where one lands): the first v item moves only when
// no x stands before it, and then lands on the first x after it, jumping over
// the v items next to it; a pass that starts on an x moves no v item. So the v
// items form a run that, for each x it meets, turns by one (its first item
// goes to its end), and gathers the next v items as it reaches them:
//
//     run = []; for each v item in input order: append it, then turn the run
//     once per x between it and the next v item (or the end).
//
// The x counts come from a tree of counts over input positions holding the
// items of smaller keys. Cost: a stable sort (linear for nearly sorted input)
// and n log n more steps, plus the size of each run of equal keys for every
// turn (small for real names).
template <typename Less>
std::vector<qsizetype> exchangeSortPermutation(qsizetype n, Less less)
{
    // A stable sort that is quick on nearly sorted input (after one change):
    // the ascending runs of the input are merged pairwise.
    std::vector<qsizetype> order(static_cast<size_t>(n));
    std::vector<size_t> runs{0};
    for (qsizetype k = 0; k < n; ++k) {
        order[size_t(k)] = k;
        if (k > 0 && less(k, k - 1))
            runs.push_back(size_t(k));
    }
    runs.push_back(size_t(n));
    const auto byKey = [&](qsizetype a, qsizetype b) { return less(a, b); };
    while (runs.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t r = 0; r + 2 < runs.size(); r += 2) {
            std::inplace_merge(order.begin() + qsizetype(runs[r]), order.begin() + qsizetype(runs[r + 1]),
                               order.begin() + qsizetype(runs[r + 2]), byKey);
            merged.push_back(runs[r + 2]);
        }
        if (runs.size() % 2 == 0) // an odd number of runs: the last one waits
            merged.push_back(runs.back());
        runs = std::move(merged);
    }

    // Counts of smaller items placed so far, by input position (Fenwick tree).
    std::vector<qsizetype> counts(size_t(n) + 1, 0);
    auto place = [&](qsizetype position) {
        for (size_t i = size_t(position) + 1; i <= size_t(n); i += i & (~i + 1))
            ++counts[i];
    };
    auto placedBefore = [&](qsizetype position) { // in [0, position)
        qsizetype sum = 0;
        for (size_t i = size_t(position); i > 0; i -= i & (~i + 1))
            sum += counts[i];
        return sum;
    };

    std::vector<qsizetype> result;
    result.reserve(size_t(n));
    std::vector<qsizetype> run;
    for (qsizetype first = 0; first < n;) {
        qsizetype end = first + 1;
        while (end < n && !less(order[size_t(first)], order[size_t(end)]))
            ++end;
        if (end - first == 1) {
            result.push_back(order[size_t(first)]);
        } else {
            run.clear();
            for (qsizetype k = first; k < end; ++k) {
                const qsizetype position = order[size_t(k)];
                const qsizetype next = k + 1 < end ? order[size_t(k) + 1] : n;
                run.push_back(position);
                const auto turns = size_t((placedBefore(next) - placedBefore(position + 1)) % qsizetype(run.size()));
                std::rotate(run.begin(), run.begin() + qsizetype(turns), run.end());
            }
            result.insert(result.end(), run.begin(), run.end());
        }
        for (qsizetype k = first; k < end; ++k)
            place(order[size_t(k)]);
        first = end;
    }
    return result;
}

// Applies a permutation from exchangeSortPermutation to a list. Pass the list
// by move where it is not needed afterwards: its items are then moved, not
// copied.
template <typename List>
List permuted(List items, const std::vector<qsizetype> &perm)
{
    List result;
    result.reserve(items.size());
    for (qsizetype from : perm)
        result.append(std::move(items[from]));
    return result;
}

} // namespace karteko
