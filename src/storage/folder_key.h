// Where the program keeps its locks for a data folder: outside the folder, so
// that nothing appears among the data files.
#pragma once

#include <QString>
#include <QStringView>

namespace karteko {

// A file in the user's runtime folder (the temporary folder when there is
// none) named after a hash of the folder's canonical path, so that every
// path that leads to the folder names the same file: "karteko-HASH.lock",
// or "karteko-HASH.KIND.lock" for another kind of lock.
QString folderLockPath(const QString &folder, QStringView kind = {});

} // namespace karteko
