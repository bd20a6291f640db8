// One entry of a group, and the group that the main window shows.
#pragma once

#include <QList>
#include <QString>

#include <array>

namespace karteko {

inline constexpr int LinesPerEntry = 10;

// Line 0 is the name, lines 1 to 9 the address; an unused line is empty.
struct AddressRecord
{
    std::array<QString, LinesPerEntry> lines;

    const QString &name() const { return lines[0]; }
    bool operator==(const AddressRecord &) const = default;
};

// The shown group: its entries in file order (list position p is records[p])
// and the bare name of the data file they were read from and are saved to.
// The count is as wide as the list: a group is limited only by memory.
struct CurrentGroupTable
{
    QList<AddressRecord> records;
    QString fileName;

    qsizetype count() const { return records.size(); }
};

} // namespace karteko
