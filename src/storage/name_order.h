// Name order: the ordinal comparison of names, the exchange sort that keeps
// groups and entries in that order, and the groups sorted by it (the
// catalogue read from disk among them).
#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

namespace karteko {

class Disk;
struct CatalogueRead;
struct GroupCatalogue;
struct GroupEntry;

// Character by character by code value, case-sensitive, no accent folding; a
// name that is the beginning of another comes first.
inline bool nameLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

namespace detail {

// A sequence that grows at its end and turns (its first k items move to its
// end) in log n steps each: a tree ordered by position, balanced by random
// priorities (an implicit treap).
class TurningRun
{
public:
    void clear()
    {
        m_nodes.clear();
        m_root = -1;
    }
    qsizetype size() const { return m_root < 0 ? 0 : m_nodes[size_t(m_root)].size; }
    void append(qsizetype value)
    {
        m_seed = m_seed * 6364136223846793005ULL + 1442695040888963407ULL;
        m_nodes.push_back({value, quint32(m_seed >> 33), -1, -1, 1});
        m_root = merge(m_root, int(m_nodes.size() - 1));
    }
    void turn(qsizetype k)
    {
        if (k <= 0 || k >= size())
            return;
        int first = -1, rest = -1;
        split(m_root, k, first, rest);
        m_root = merge(rest, first);
    }
    // The items in order, appended to `out`.
    void appendTo(std::vector<qsizetype> &out) const
    {
        std::vector<int> path;
        int node = m_root;
        while (node >= 0 || !path.empty()) {
            while (node >= 0) {
                path.push_back(node);
                node = m_nodes[size_t(node)].left;
            }
            node = path.back();
            path.pop_back();
            out.push_back(m_nodes[size_t(node)].value);
            node = m_nodes[size_t(node)].right;
        }
    }

private:
    struct Node
    {
        qsizetype value;
        quint32 priority;
        int left, right;
        qsizetype size;
    };
    qsizetype sizeOf(int node) const { return node < 0 ? 0 : m_nodes[size_t(node)].size; }
    void update(int node)
    {
        Node &x = m_nodes[size_t(node)];
        x.size = 1 + sizeOf(x.left) + sizeOf(x.right);
    }
    // The first k items of the tree to `first`, the others to `rest`.
    void split(int node, qsizetype k, int &first, int &rest)
    {
        if (node < 0) {
            first = rest = -1;
            return;
        }
        Node &x = m_nodes[size_t(node)];
        if (sizeOf(x.left) < k) {
            split(x.right, k - sizeOf(x.left) - 1, m_nodes[size_t(node)].right, rest);
            first = node;
        } else {
            split(x.left, k, first, m_nodes[size_t(node)].left);
            rest = node;
        }
        update(node);
    }
    int merge(int a, int b)
    {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (m_nodes[size_t(a)].priority > m_nodes[size_t(b)].priority) {
            const int right = merge(m_nodes[size_t(a)].right, b);
            m_nodes[size_t(a)].right = right;
            update(a);
            return a;
        }
        const int left = merge(a, m_nodes[size_t(b)].left);
        m_nodes[size_t(b)].left = left;
        update(b);
        return b;
    }

    std::vector<Node> m_nodes;
    int m_root = -1;
    quint64 m_seed = 0x9E3779B97F4A7C15ULL;
};

// Where the exchange sort puts each item, given the items in stable name
// order (`order`) and whether two items have equal names.
template <typename Equal> std::vector<qsizetype> exchangeOrder(const std::vector<qsizetype> &order, Equal equal)
{
    const auto n = qsizetype(order.size());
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
    detail::TurningRun run;
    for (qsizetype first = 0; first < n;) {
        qsizetype end = first + 1;
        while (end < n && equal(order[size_t(first)], order[size_t(end)]))
            ++end;
        if (end - first == 1) {
            result.push_back(order[size_t(first)]);
        } else {
            run.clear();
            for (qsizetype k = first; k < end; ++k) {
                const qsizetype position = order[size_t(k)];
                const qsizetype next = k + 1 < end ? order[size_t(k) + 1] : n;
                run.append(position);
                run.turn((placedBefore(next) - placedBefore(position + 1)) % run.size());
            }
            run.appendTo(result);
        }
        for (qsizetype k = first; k < end; ++k)
            place(order[size_t(k)]);
        first = end;
    }
    return result;
}

} // namespace detail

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
// and n log n more steps: the run is kept in a tree that turns and grows in
// log n steps, so long runs of equal names cost no more than short ones.
template <typename Less> std::vector<qsizetype> exchangeSortPermutation(qsizetype n, Less less)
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
    std::vector<qsizetype> merging(order.size());
    while (runs.size() > 2) {
        std::vector<size_t> merged{0};
        size_t r = 0;
        for (; r + 2 < runs.size(); r += 2) {
            std::merge(order.begin() + qsizetype(runs[r]), order.begin() + qsizetype(runs[r + 1]),
                       order.begin() + qsizetype(runs[r + 1]), order.begin() + qsizetype(runs[r + 2]),
                       merging.begin() + qsizetype(runs[r]), byKey);
            merged.push_back(runs[r + 2]);
        }
        if (r + 1 < runs.size()) { // an odd number of runs: the last one waits
            std::copy(order.begin() + qsizetype(runs[r]), order.end(), merging.begin() + qsizetype(runs[r]));
            merged.push_back(runs.back());
        }
        order.swap(merging);
        runs = std::move(merged);
    }

    return detail::exchangeOrder(order, [&](qsizetype a, qsizetype b) { return !less(a, b); });
}

// The same permutation for items given by their rank in name order (equal
// names, equal ranks; ranks from 0 to n - 1): the stable sort is a count.
inline std::vector<qsizetype> exchangeSortPermutationOfRanks(const std::vector<quint32> &rank)
{
    const size_t n = rank.size();
    std::vector<qsizetype> starts(n + 1, 0);
    for (quint32 r : rank)
        ++starts[size_t(r) + 1];
    for (size_t r = 1; r <= n; ++r)
        starts[r] += starts[r - 1];
    std::vector<qsizetype> order(n);
    for (size_t k = 0; k < n; ++k)
        order[size_t(starts[rank[k]]++)] = qsizetype(k);
    return detail::exchangeOrder(order, [&](qsizetype a, qsizetype b) { return rank[size_t(a)] == rank[size_t(b)]; });
}

// Applies a permutation from exchangeSortPermutation to a list. Pass the list
// by move where it is not needed afterwards: its items are then moved, not
// copied.
template <typename List> List permuted(List items, const std::vector<qsizetype> &perm)
{
    List result;
    result.reserve(items.size());
    for (qsizetype from : perm)
        result.append(std::move(items[from]));
    return result;
}

// Sorts catalogue entries by name in place, as the exchange sort does, and
// returns where the entry that stood at `tracked` ended (-1 for none).
qsizetype sortGroupsByName(QList<GroupEntry> &entries, qsizetype tracked = -1);

// The one reader of the catalogue: its groups in name order, the Groups
// menu's (the order of the exchange sort, equal names included), with what
// reading it found; `asStored`, when given, receives the file as it stands
// (its bytes and its groups in file order).
GroupCatalogue loadSortedCatalogue(const Disk &disk, CatalogueRead *asStored = nullptr);

} // namespace karteko
