// What the columns of a CSV file hold: this program's own layout, the
// columns the reader knows by their headings (the web contacts, mail program
// and office suite layouts), and the contact a row of them makes.
#pragma once

#include "exchange/contact.h"
#include "exchange/csv_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace karteko {

enum class Piece { Formatted, Street, Extended, PoBox, City, Code, Region, Country, Type, Label };

enum class Role { None, DisplayName, Prefix, First, Middle, Last, Suffix, Organisation, Labels, Address };

struct ColumnRole
{
    Role role = Role::None;
    int addressSlot = 0; // Address: 1 home, 2 work, 3 other, 10 + n web address n
    Piece piece = Piece::Street;
};

// The role of a column by its heading (case and blanks around ignored).
ColumnRole roleOf(const QString &header);
// This program's own layout, "Name", "Line 1" to "Line 9", "Group", as a map.
std::optional<ColumnMap> ownLayout(const QStringList &header);
// The contact of one row by a column map, or by the columns' roles.
Contact contactFromMap(const ColumnMap &map, const QStringList &row);
Contact contactFromRoles(const QList<ColumnRole> &roles, const QStringList &row);

} // namespace karteko
