#include "mainwindow/folder_lock.h"

#include "storage/folder_key.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karteko {

namespace {

// The same file (device and inode) behind two descriptions of it.
bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QString FolderLock::lockFilePath(const QString &folder)
{
    return folderLockPath(folder);
}

FolderLock::FolderLock(const QString &folder) : m_path(QFile::encodeName(lockFilePath(folder)))
{
    // The holder removes the file when it lets go. A copy that opened the
    // file just before that would lock a name no longer in the folder, so a
    // lock counts only while the path still names the file locked; else the
    // next file under that name is tried.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return; // no lock can be made: the program runs as it would alone
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            m_heldElsewhere = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        struct stat locked = {};
        struct stat named = {};
        if (::fstat(fd, &locked) == 0 && ::stat(m_path.constData(), &named) == 0 && sameFile(locked, named)) {
            m_fd = fd;
            return;
        }
        ::close(fd);
    }
}

FolderLock::~FolderLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no other copy can lock the old file
    // after the name is gone.
    ::unlink(m_path.constData());
    ::close(m_fd);
}

} // namespace karteko
