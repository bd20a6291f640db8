// One entry of a group.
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

} // namespace karteko
