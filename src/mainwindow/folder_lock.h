// Tells a second copy of the program started on the same data folder that
// another one is at work there.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace karteko {

// Held for as long as the program runs on a folder. The lock file lies
// outside the data folder (in the user's runtime folder, or the temporary
// folder when there is none), named after a hash of the folder's canonical
// path, so that nothing appears among the data files. A lock left by a copy
// that ended without releasing it is taken over.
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
    std::unique_ptr<QLockFile> m_lock;
    bool m_heldElsewhere = false;
};

} // namespace karteko
