/*
 * Tells what stands at a path, creates a folder there and enters it, through Qt's file classes.
 */
#include "commandline/data_folder.h"

#include <QDir>
#include <QFileInfo>

namespace karteko {

FolderState folderState(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return FolderState::Folder;
    // exists() follows links, so only isSymLink() tells a dangling link from a free name.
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

} // namespace karteko
