/*
 * Derives a lock file's path from a folder's path by hashing it and picking a place for the file.
 */
#include "storage/folder_key.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace karteko {

QString folderLockPath(const QString &folder, QStringView kind)
{
    QString canonical = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist; unreplaced, it would give
    // every such folder the same key.
    if (canonical.isEmpty())
        canonical = QFileInfo(folder).absoluteFilePath();
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    QString place = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (place.isEmpty() || !QFileInfo(place).isDir())
        place = QDir::tempPath();
    QString name = QStringLiteral("karteko-") + QString::fromLatin1(key);
    if (!kind.isEmpty())
        name += u'.' + kind.toString();
    return QDir(place).filePath(name + QStringLiteral(".lock"));
}

} // namespace karteko
