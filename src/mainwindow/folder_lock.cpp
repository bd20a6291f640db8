#include "mainwindow/folder_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace karteko {

QString FolderLock::lockFilePath(const QString &folder)
{
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(folder).absoluteFilePath();
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    QString place = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (place.isEmpty() || !QFileInfo(place).isDir())
        place = QDir::tempPath();
    return QDir(place).filePath(QStringLiteral("karteko-%1.lock").arg(QString::fromLatin1(key)));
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
