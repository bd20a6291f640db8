/*
 * Looks at a path, creates it or makes it the working folder, and reports the outcome as a state,
 * a bool or a line of text. enterCommandFolder combines folderState and enterFolder and creates
 * nothing.
 */
#include "commandline/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace karteko {

FolderState folderState(const QString &path)
{
    struct stat st;
    // QFileInfo would show both of these failures as a path that does not exist, so errno is read
    // first.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 && (errno == ELOOP || errno == EACCES))
        return FolderState::Unreachable;
    const QFileInfo info(path);
    if (info.isDir())
        return FolderState::Folder;
    // exists() follows links, so without isSymLink() a dangling link would count as Missing.
    if (!info.exists() && !info.isSymLink())
        return FolderState::Missing;
    return FolderState::NotAFolder;
}

bool createFolder(const QString &path)
{
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

bool enterFolder(const QString &path)
{
    return QDir::setCurrent(path);
}

QString enterCommandFolder(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (folderState(path)) {
    case FolderState::Missing:
        return QStringLiteral("the data folder %1 does not exist.").arg(shown);
    case FolderState::NotAFolder:
        return QStringLiteral("the data folder %1 is not a folder.").arg(shown);
    case FolderState::Unreachable:
        break;
    case FolderState::Folder:
        if (enterFolder(path))
            return {};
        break;
    }
    return QStringLiteral("the data folder %1 cannot be opened.").arg(shown);
}

} // namespace karteko
