#include "storage/disk.h"

#include "storage/folder_key.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace karteko {
namespace {

bool isBareName(const QString &name)
{
    return !name.contains(u'/');
}

// The rename of a save is durable only once the folder that holds the name
// has reached the disk too.
bool syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Copies of the program on one folder take turns from the look at a file to
// the rename of its save, so that no other save slips in between and is
// written over unseen. The turn is a lock on a file outside the folder, let go
// by the system when a copy dies. A copy waits for it as long as another holds
// it, telling `waiting` (which may give up) every few milliseconds; without
// one it sleeps in the lock. A turn that cannot be had is never taken as one.
class SaveTurn
{
public:
    explicit SaveTurn(SaveWaiting *waiting)
    {
        const QByteArray path = QFile::encodeName(folderLockPath(QDir::currentPath(), u"save"));
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        if (!take(waiting)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SaveTurn()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing lets the lock go
    }
    SaveTurn(const SaveTurn &) = delete;
    SaveTurn &operator=(const SaveTurn &) = delete;

    bool taken() const { return m_fd >= 0; }

private:
    bool take(SaveWaiting *waiting)
    {
        if (!waiting) {
            while (::flock(m_fd, LOCK_EX) != 0)
                if (errno != EINTR)
                    return false;
            return true;
        }
        QElapsedTimer waited;
        waited.start();
        bool told = false;
        bool taken = false;
        while (true) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                taken = true;
                break;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            told = true;
            if (!waiting->keepWaiting(waited.elapsed()))
                break;
            QThread::msleep(10);
        }
        if (told)
            waiting->waitEnded();
        return taken;
    }

    int m_fd = -1;
};

// One pass over a file's bytes, eight at a time: a hash for its stamp and the
// number of its line ends. A read pays for both on every load and before
// every save, so they share the walk and keep up with the page cache.
struct Summary
{
    quint64 hash;
    qsizetype lineEnds;
};

Summary summarize(QByteArrayView bytes)
{
    constexpr quint64 Mix = 0x9E3779B97F4A7C15ULL;
    constexpr quint64 Newlines = 0x0A0A0A0A0A0A0A0AULL;
    constexpr quint64 Low7 = 0x7F7F7F7F7F7F7F7FULL;
    auto lineEndsIn = [&](quint64 word) {
        const quint64 x = word ^ Newlines;                            // a zero byte where a line end was
        const quint64 marks = ~(((x & Low7) + Low7) | x | Low7) >> 7; // a 1 in each such byte
        return qsizetype((marks * 0x0101010101010101ULL) >> 56);
    };
    auto step = [&](quint64 lane, quint64 word) {
        lane = (lane ^ word) * Mix;
        return lane ^ (lane >> 29);
    };
    quint64 lanes[4] = {Mix, Mix << 1, Mix << 2, Mix << 3};
    qsizetype lineEnds = 0;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        quint64 words[4];
        std::memcpy(words, data + i, sizeof words);
        for (int k = 0; k < 4; ++k) {
            lanes[k] = step(lanes[k], words[k]);
            lineEnds += lineEndsIn(words[k]);
        }
    }
    quint64 tail = 0;
    for (int shift = 0; i < size; ++i, shift += 8) {
        if (data[i] == '\n')
            ++lineEnds;
        tail |= quint64(uchar(data[i])) << (shift % 64);
        if (shift % 64 == 56)
            lanes[0] = step(lanes[0], std::exchange(tail, 0));
    }
    quint64 hash = step(lanes[0], tail ^ quint64(size));
    for (int k = 1; k < 4; ++k)
        hash = step(hash, lanes[k]);
    return {hash, lineEnds};
}

} // namespace

FileStamp FileStamp::of(const QByteArray &bytes)
{
    return {FileState::Read, bytes.size(), size_t(summarize(bytes).hash)};
}

std::optional<QString> ownFilePath(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    if (!isBareName(name))
        return name;
    const QFileInfo info(name);
    if (!info.isSymLink()) {
        if (!info.exists())
            return name;
        return info.isFile() ? std::optional<QString>(name) : std::nullopt;
    }
    // A link: followed only to a regular file inside the working folder.
    const QString target = info.canonicalFilePath(); // empty for a link to nothing
    if (target.isEmpty())
        return std::nullopt;
    QString folder = QDir::current().canonicalPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!target.startsWith(folder) || !QFileInfo(target).isFile())
        return std::nullopt;
    return target;
}

FileRead Disk::readFile(const QString &name, ReadLimit limit) const
{
    FileRead result;
    const std::optional<QString> path = ownFilePath(name);
    if (!path) {
        result.stamp.state = FileState::NotOwned;
        return result;
    }
    const QFileInfo info(*path);
    if (!info.exists() && !info.isSymLink())
        return result; // absent
    if (!info.isFile()) {
        result.stamp.state = FileState::NotOwned;
        return result;
    }
    if (info.size() > limit.bytes) {
        result.stamp.state = FileState::TooLarge;
        return result;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.stamp.state = FileState::Unreadable;
        return result;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.stamp.state = FileState::Unreadable;
        return result;
    }
    const Summary summary = summarize(bytes);
    if (bytes.size() > limit.bytes || summary.lineEnds > limit.lines) {
        result.stamp.state = FileState::TooLarge;
        return result;
    }
    result.stamp = {FileState::Read, bytes.size(), size_t(summary.hash)};
    result.bytes = std::move(bytes);
    return result;
}

std::optional<QByteArray> Disk::read(const QString &name) const
{
    FileRead file = readFile(name);
    if (!file.ok())
        return std::nullopt;
    return std::move(file.bytes);
}

bool Disk::save(const QString &name, const QByteArray &bytes)
{
    const std::optional<QString> path = ownFilePath(name);
    if (!path || QFileInfo(*path).isDir())
        return false;
    QSaveFile file(*path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The bytes may still sit in Qt's buffer after write(), and commit() can
    // then report success although they never reached the disk (a full disk
    // leaves an empty file). So each step is checked before the rename: the
    // buffer written out, then the file synced to the disk.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError ||
        ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // From here on the file holds the new content, whatever the folder's sync
    // says: a failure is told as a failed save that left it in place.
    if (!syncFolderOf(*path)) {
        m_inPlace = true;
        return false;
    }
    return true;
}

SaveOutcome Disk::saveOver(const QString &name, const QByteArray &bytes, FileStamp &stamp, ReadLimit limit)
{
    if (!stamp.writable())
        return SaveOutcome::CannotWrite;
    const SaveTurn turn(m_waiting);
    if (!turn.taken())
        return SaveOutcome::CannotWrite;
    const FileRead now = readFile(name, limit);
    if (!now.stamp.writable())
        return SaveOutcome::CannotWrite;
    if (now.stamp != stamp)
        return SaveOutcome::ChangedOnDisk;
    m_inPlace = false;
    if (!save(name, bytes)) {
        if (!std::exchange(m_inPlace, false))
            return SaveOutcome::CannotWrite;
        stamp = FileStamp::of(bytes);
        return SaveOutcome::NotDurable;
    }
    stamp = FileStamp::of(bytes);
    return SaveOutcome::Saved;
}

bool Disk::remove(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(name);
}

bool Disk::exists(const QString &name) const
{
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
}

} // namespace karteko
