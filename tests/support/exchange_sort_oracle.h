// The exchange sort written out literally, to check the fast one against.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace karteko::test {

// Sorts items by key exactly as the nested exchange loops do; returns where
// the item that started at `tracked` ended.
template <typename T, typename Key> qsizetype literalExchangeSort(QList<T> &items, Key key, qsizetype tracked = -1)
{
    for (qsizetype v = 0; v + 1 < items.size(); ++v)
        for (qsizetype w = v + 1; w < items.size(); ++w)
            if (QString::compare(key(items[v]), key(items[w]), Qt::CaseSensitive) > 0) {
                if (tracked == v)
                    tracked = w;
                else if (tracked == w)
                    tracked = v;
                std::swap(items[v], items[w]);
            }
    return tracked;
}

} // namespace karteko::test
