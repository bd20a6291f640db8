// Which entry of the group each linked card belongs to now: the entry of the
// lines as of the last sync, else the entry that already holds the server's
// new lines, else the entry an edit of this program made of it, else an
// entry of the same name or the same address lines (an entry changed by
// another tool). An entry is paired with one card at most.
#pragma once

#include "storage/address_record.h"
#include "sync/sync_state.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace karteko {

// What this program's edits made of entries of a linked group, in order.
using Edits = QList<QPair<AddressRecord, AddressRecord>>; // before, after

class EntryPairer
{
public:
    explicit EntryPairer(const QList<AddressRecord> &records);

    // A free entry of exactly these lines, taken; -1 when none is free.
    int takeExact(const AddressRecord &lines);
    // A free entry of the same name, or of the same address lines, taken.
    int takeSimilar(const AddressRecord &lines);
    bool taken(int position) const { return m_taken[position]; }
    // The entry is no card's any more.
    void release(int position) { m_taken[position] = false; }

private:
    int takeFrom(QHash<QString, QList<int>> &index, const QString &key);

    QList<bool> m_taken;
    QHash<QString, QList<int>> m_byLines, m_byName, m_byAddress;
};

// For each card its entry's position, or -1 (deleted here). `theirLines`
// holds the server's new lines of a card changed there.
QList<int> pairCards(EntryPairer &pairer, const QList<LinkedCard> &cards,
                     const QList<std::optional<AddressRecord>> &theirLines, const Edits &edits);

} // namespace karteko
