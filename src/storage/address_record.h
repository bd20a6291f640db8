// One entry of a group, and the group that the main window shows.
#pragma once

#include "storage/disk.h"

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
// and the bare name of the data file they were read from and are saved to,
// with the stamp that every save over that file is checked against.
// The count is as wide as the list: a group is limited only by memory.
struct CurrentGroupTable
{
    QList<AddressRecord> records;
    QString fileName;
    FileStamp stamp; // what the program last read from or wrote to the file

    qsizetype count() const { return records.size(); }
};

} // namespace karteko
