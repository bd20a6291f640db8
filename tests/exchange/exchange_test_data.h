// Random entries for the exchange tests: storable characters with accents and
// every character the formats must escape.
#pragma once

#include "storage/address_record.h"

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>

namespace karteko::test {

inline QString randomLine(QRandomGenerator &random, int length)
{
    static const QString pool =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789      &,;:\\\"^'.-/()"
                       "áéíóöőúüűÁÉÍÓÖŐÚÜŰčďľňŕšťžýäôČĎĽŇŔŠŤŽÝÄÔß§");
    QString line;
    for (int i = 0; i < length; ++i)
        line.append(pool[random.bounded(int(pool.size()))]);
    return line;
}

// Distinct entries: some with an empty name, some with empty lines between
// lines, some with ten full 50-character lines; none wholly empty.
inline QList<AddressRecord> randomEntries(QRandomGenerator &random, int count)
{
    QList<AddressRecord> entries;
    QSet<QString> seen;
    while (entries.size() < count) {
        AddressRecord record;
        const int kind = random.bounded(8);
        if (kind == 0) {
            for (QString &line : record.lines)
                line = randomLine(random, 50);
        } else {
            record.lines[0] = kind == 1 ? QString() : randomLine(random, 1 + random.bounded(50));
            const int used = random.bounded(10);
            for (int i = 1; i <= used; ++i)
                record.lines[size_t(i)] =
                    random.bounded(4) == 0 ? QString() : randomLine(random, 1 + random.bounded(50));
            if (kind == 1 && record.lines[1].isEmpty())
                record.lines[1] = randomLine(random, 10);
        }
        QString key;
        for (const QString &line : record.lines)
            key += line + u'\n';
        if (!seen.contains(key)) {
            seen.insert(key);
            entries.append(record);
        }
    }
    return entries;
}

} // namespace karteko::test
