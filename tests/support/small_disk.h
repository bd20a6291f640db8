// A small filesystem of its own (tmpfs), mounted for as long as the object
// lives and unmounted on every way out of a test. Mounting needs root; where
// it cannot be mounted, `mounted()` is false and `whyNot()` says why.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace karteko::test {

class SmallDisk
{
public:
    explicit SmallDisk(const QByteArray &size)
        : m_point(QDir::tempPath() + QStringLiteral("/karteko-small-disk-XXXXXX"))
    {
        if (!m_point.isValid()) {
            m_whyNot = QStringLiteral("no mount point could be made");
            return;
        }
        if (::geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting a small filesystem needs root");
            return;
        }
        const QByteArray options = "size=" + size + ",mode=0777";
        if (::mount("tmpfs", QFile::encodeName(m_point.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_whyNot = QStringLiteral("tmpfs could not be mounted: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }

    ~SmallDisk()
    {
        if (!m_mounted)
            return;
        // Never unmount under a test's working folder.
        if (QDir::currentPath().startsWith(m_point.path()))
            QDir::setCurrent(QDir::tempPath());
        const QByteArray point = QFile::encodeName(m_point.path());
        if (::umount2(point.constData(), 0) != 0)
            ::umount2(point.constData(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_point.path(); }
    QString filePath(const QString &name) const { return m_point.filePath(name); }

    // Fills what is left of the filesystem with a file of its own (growing it
    // when called again), so that the next byte written anywhere on it fails.
    // Returns the bytes it took.
    qint64 fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::Append | QIODevice::Unbuffered))
            return -1;
        const QByteArray block(4096, 'f');
        qint64 total = 0;
        for (qint64 written; (written = filler.write(block)) > 0;)
            total += written;
        // The last bytes of a page.
        for (qint64 written; (written = filler.write("f", 1)) > 0;)
            total += written;
        return total;
    }

private:
    QTemporaryDir m_point;
    QString m_whyNot;
    bool m_mounted = false;
};

} // namespace karteko::test
