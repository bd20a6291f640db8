// The names of the program's own files in the working directory.
#pragma once

#include <QString>
#include <QStringView>

namespace karteko {

inline const QString CatalogueFileName = QStringLiteral("address.dat");
inline const QString BuiltInGroupFileName = QStringLiteral("addr0000.dat");

inline constexpr int MaxUserGroups = 9999;

// "addr" + four decimal digits + ".dat", lower case, a bare name.
bool isDataFileName(QStringView name);

// A data file name that a user group may own: the pattern above with a number
// from 1 to 9999 (0000 belongs to the built-in group).
bool isUserGroupFileName(QStringView name);

// The group number carried in characters 5 to 8, or -1 when the name is not
// of the data file pattern.
int groupNumberOf(QStringView name);

// "addr" + the number zero-padded to four digits + ".dat".
QString userGroupFileName(int number);

} // namespace karteko
