#include "sync/entry_pairing.h"

namespace karteko {
namespace {

QString joined(const AddressRecord &record, int from)
{
    QString key;
    for (int i = from; i < LinesPerEntry; ++i) {
        key += record.lines[size_t(i)];
        key += u'\n';
    }
    return key;
}

bool hasAddress(const AddressRecord &record)
{
    for (int i = 1; i < LinesPerEntry; ++i)
        if (!record.lines[size_t(i)].isEmpty())
            return true;
    return false;
}

// The lines the edits led to from `lines`, or none when no edit touched them.
std::optional<AddressRecord> edited(const AddressRecord &lines, const Edits &edits)
{
    std::optional<AddressRecord> now;
    AddressRecord current = lines;
    for (const auto &[before, after] : edits)
        if (before == current) {
            current = after;
            now = after;
        }
    return now;
}

} // namespace

EntryPairer::EntryPairer(const QList<AddressRecord> &records) : m_taken(records.size(), false)
{
    for (int p = 0; p < records.size(); ++p) {
        m_byLines[joined(records[p], 0)].append(p);
        m_byName[records[p].name()].append(p);
        if (hasAddress(records[p]))
            m_byAddress[joined(records[p], 1)].append(p);
    }
}

int EntryPairer::takeFrom(QHash<QString, QList<int>> &index, const QString &key)
{
    auto it = index.find(key);
    if (it == index.end())
        return -1;
    while (!it->isEmpty()) {
        const int p = it->takeFirst();
        if (!m_taken[p]) {
            m_taken[p] = true;
            return p;
        }
    }
    return -1;
}

int EntryPairer::takeExact(const AddressRecord &lines)
{
    return takeFrom(m_byLines, joined(lines, 0));
}

int EntryPairer::takeSimilar(const AddressRecord &lines)
{
    const int p = takeFrom(m_byName, lines.name());
    if (p >= 0 || !hasAddress(lines))
        return p;
    return takeFrom(m_byAddress, joined(lines, 1));
}

QList<int> pairCards(EntryPairer &pairer, const QList<LinkedCard> &cards,
                     const QList<std::optional<AddressRecord>> &theirLines, const Edits &edits)
{
    QList<int> entryOf(cards.size(), -1);
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (cards[i].hasEntry)
            entryOf[i] = pairer.takeExact(cards[i].lines);
    // Already the server's new lines: a sync that stopped after writing
    // here, or the same change made on both sides.
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (entryOf[i] < 0 && i < theirLines.size() && theirLines[i])
            entryOf[i] = pairer.takeExact(*theirLines[i]);
    // What this program's edits made of it.
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (entryOf[i] < 0 && cards[i].hasEntry)
            if (const std::optional<AddressRecord> now = edited(cards[i].lines, edits))
                entryOf[i] = pairer.takeExact(*now);
    // Changed by another tool: the same name, or the same address lines.
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (entryOf[i] < 0 && cards[i].hasEntry)
            entryOf[i] = pairer.takeSimilar(cards[i].lines);
    return entryOf;
}

} // namespace karteko
