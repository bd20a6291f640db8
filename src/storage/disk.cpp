#include "storage/disk.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace karteko {

std::optional<QByteArray> Disk::read(const QString &name) const
{
    const QFileInfo info(name);
    if (!info.isFile())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool Disk::save(const QString &name, const QByteArray &bytes)
{
    if (QFileInfo(name).isDir())
        return false;
    QSaveFile file(name);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool Disk::remove(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    return QFile::remove(name);
}

bool Disk::exists(const QString &name) const { return QFileInfo(name).isFile(); }

} // namespace karteko
