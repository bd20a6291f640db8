// A large group with realistic lines, in one of several versions.
#pragma once

#include "storage/address_record.h"

#include <QStringList>

namespace karteko::test {

// Only the last line depends on version, so two versions of equal length differ in every record
// yet keep names, addresses and order.
inline QList<AddressRecord> largeGroup(int version, int entries = 3000)
{
    static const QStringList surnames{"Kovács", "Nagy",  "Szabó",  "Tóth",    "Horváth",
                                      "Kiss",   "Novák", "Čierny", "Šimková", "Ďurica"};
    static const QStringList streets{"Fő utca", "Kossuth tér", "Hlavná", "Štúrova", "Dózsa György út"};
    QList<AddressRecord> records;
    records.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        AddressRecord record;
        // The quotient keeps names unique: with ten surnames, i = 23 gives "Tóth 2". Records
        // therefore do not come out sorted by name.
        record.lines[0] = surnames[i % surnames.size()] + QStringLiteral(" %1").arg(i / surnames.size());
        record.lines[1] = streets[i % streets.size()] + QStringLiteral(" %1.").arg(i % 97 + 1);
        // Runs from 1000 to 9999, then starts again at i = 9000.
        record.lines[2] = QStringLiteral("%1 Város").arg(1000 + i % 9000);
        record.lines[3] = QStringLiteral("version %1").arg(version);
        records.append(record);
    }
    return records;
}

} // namespace karteko::test
