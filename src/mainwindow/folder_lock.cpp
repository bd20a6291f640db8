#include "mainwindow/folder_lock.h"

#include "storage/folder_key.h"

#include <QLockFile>

namespace karteko {

QString FolderLock::lockFilePath(const QString &folder)
{
    return folderLockPath(folder);
}

FolderLock::FolderLock(const QString &folder) : m_lock(std::make_unique<QLockFile>(lockFilePath(folder)))
{
    // Held for the whole run: never stale by age, only when its owner is gone.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        m_heldElsewhere = m_lock->error() == QLockFile::LockFailedError;
}

FolderLock::~FolderLock() = default;

} // namespace karteko
