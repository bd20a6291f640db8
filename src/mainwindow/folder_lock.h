// Tells a second copy of the program started on the same data folder that
// another one is at work there.
#pragma once

#include <QString>

namespace karteko {

// Held for as long as the program runs on a folder. The lock is an flock on
// a file outside the data folder (in the user's runtime folder, or the
// temporary folder when there is none), named after a hash of the folder's
// canonical path, so that nothing appears among the data files. Taking it
// writes nothing to the disk, and the system lets it go when its holder dies,
// so a copy that was killed never blocks the next one.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Another running copy holds the folder.
    bool heldElsewhere() const { return m_heldElsewhere; }

    // The lock file for a folder.
    static QString lockFilePath(const QString &folder);

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_heldElsewhere = false;
};

} // namespace karteko
