#include "storage/disk.h"

#include "storage/folder_key.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif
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

// One pass over a file's bytes, sixteen at a time: a hash for its stamp, the
// number of its line ends, the running count of line ends at the end of each
// block of LineCountBlock bytes, and whether every line end has its CR. A
// read pays for all of them on every load and before every save, and a group's
// table is built from them, so they share the walk and keep up with the page
// cache.
struct Summary
{
    quint64 hash;
    qsizetype lineEnds;
    bool crlf;
};

quint64 mix(quint64 x)
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ULL;
    return x ^ (x >> 33);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KARTEKO_SUMMARY_AVX2 1
// The same pass, thirty-two bytes at a time, where the processor has AVX2 (the
// hash differs from the other pass's, but one process always takes the same).
__attribute__((target("avx2"))) Summary summarizeAvx2(QByteArrayView bytes, std::vector<quint32> *blocks)
{
    static_assert(LineCountBlock % 32 == 0 && LineCountBlock / 32 < 256);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    if (blocks) {
        blocks->clear();
        blocks->reserve(size_t(size / LineCountBlock + 1));
    }
    quint64 total = 0;
    bool bare = false;
    bool crBefore = false;
    quint64 tailHash = 0x9E3779B97F4A7C15ULL;
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r'), zero = _mm256_setzero_si256();
    __m256i sumA = zero, sumB = zero, lone = zero;
    __m256i key = _mm256_set_epi64x(qint64(0x2545F4914F6CDD1DULL), qint64(0x9E3779B97F4A7C15ULL),
                                    qint64(0xBF58476D1CE4E5B9ULL), qint64(0x94D049BB133111EBULL));
    const __m256i step = _mm256_set1_epi64x(qint64(0x632BE59BD9B4E019ULL));
    auto oneByte = [&](qsizetype k) {
        const bool isEnd = p[k] == '\n';
        total += isEnd;
        bare = bare || (isEnd && !crBefore);
        crBefore = p[k] == '\r';
        tailHash = (tailHash ^ p[k]) * 0x100000001B3ULL;
    };
    qsizetype k = 0;
    for (qsizetype block = 0; block < size; block += LineCountBlock) {
        const qsizetype end = std::min(size, block + LineCountBlock);
        for (; k < std::min<qsizetype>(end, 32); ++k) // the chunks below look one byte back
            oneByte(k);
        const qsizetype whole = block + ((end - block) & ~qsizetype(31));
        __m256i lanes = zero;
        for (; k < whole; k += 32) {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + k));
            const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + k - 1));
            const __m256i x = _mm256_xor_si256(d, key);
            sumA = _mm256_add_epi64(sumA, _mm256_mul_epu32(x, _mm256_srli_epi64(x, 32)));
            sumB = _mm256_add_epi64(sumB, _mm256_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2)));
            key = _mm256_add_epi64(key, step);
            const __m256i isEnd = _mm256_cmpeq_epi8(d, lf);
            lanes = _mm256_sub_epi8(lanes, isEnd);
            lone = _mm256_or_si256(lone, _mm256_andnot_si256(_mm256_cmpeq_epi8(before, cr), isEnd));
        }
        const __m256i sums = _mm256_sad_epu8(lanes, zero);
        quint64 four[4];
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(four), sums);
        total += four[0] + four[1] + four[2] + four[3];
        if (k < end && k > 0)
            crBefore = p[k - 1] == '\r';
        for (; k < end; ++k)
            oneByte(k);
        if (blocks)
            blocks->push_back(quint32(total));
    }
    bare = bare || _mm256_movemask_epi8(lone) != 0;
    quint64 a[4], b[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(a), sumA);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(b), sumB);
    for (int i = 0; i < 4; ++i)
        tailHash = mix(tailHash ^ a[i]) ^ mix(b[i] + quint64(i));
    return {mix(tailHash ^ quint64(size)), qsizetype(total), !bare};
}
#endif

Summary summarize(QByteArrayView bytes, std::vector<quint32> *blocks = nullptr)
{
#ifdef KARTEKO_SUMMARY_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return summarizeAvx2(bytes, blocks);
#endif
    static_assert(LineCountBlock % 16 == 0);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    if (blocks) {
        blocks->clear();
        blocks->reserve(size_t(size / LineCountBlock + 1));
    }
    quint64 total = 0;
    bool bare = false;
    bool crBefore = false; // the byte before the current one is a CR
    quint64 tailHash = 0x9E3779B97F4A7C15ULL;
    qsizetype k = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    // Two sums of the bytes mixed with a key that changes with the position,
    // so that a change anywhere (a piece moved included) changes the hash.
    __m128i sumA = _mm_setzero_si128(), sumB = _mm_setzero_si128();
    __m128i key = _mm_set_epi64x(qint64(0x2545F4914F6CDD1DULL), qint64(0x9E3779B97F4A7C15ULL));
    const __m128i step = _mm_set_epi64x(qint64(0x632BE59BD9B4E019ULL), qint64(0x94D049BB133111EBULL));
    __m128i lone = _mm_setzero_si128();  // line ends without their CR
    __m128i carry = _mm_setzero_si128(); // lane 0: the chunk before ended in a CR
#endif
    for (qsizetype block = 0; block < size; block += LineCountBlock) {
        const qsizetype end = std::min(size, block + LineCountBlock);
#ifdef __SSE2__
        const qsizetype whole = block + ((end - block) & ~qsizetype(15));
        while (k < whole) {
            // Line ends counted per byte lane, summed before a lane could pass 255.
            __m128i lanes = _mm_setzero_si128();
            const qsizetype stop = std::min(whole, k + 128 * 16);
            for (; k < stop; k += 16) {
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
                const __m128i x = _mm_xor_si128(d, key);
                sumA = _mm_add_epi64(sumA, _mm_mul_epu32(x, _mm_srli_epi64(x, 32)));
                sumB = _mm_add_epi64(sumB, _mm_shuffle_epi32(x, _MM_SHUFFLE(1, 0, 3, 2)));
                key = _mm_add_epi64(key, step);
                const __m128i isEnd = _mm_cmpeq_epi8(d, lf);
                const __m128i isCr = _mm_cmpeq_epi8(d, cr);
                lanes = _mm_sub_epi8(lanes, isEnd);
                lone = _mm_or_si128(lone, _mm_andnot_si128(_mm_or_si128(_mm_slli_si128(isCr, 1), carry), isEnd));
                carry = _mm_srli_si128(isCr, 15);
            }
            const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
            total += quint64(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        }
        if (k < end)
            crBefore = _mm_cvtsi128_si32(carry) != 0;
#endif
        // The rest of the last block a byte at a time (every byte where the
        // processor has no SSE2).
        for (; k < end; ++k) {
            const bool isEnd = p[k] == '\n';
            total += isEnd;
            bare = bare || (isEnd && !crBefore);
            crBefore = p[k] == '\r';
            tailHash = (tailHash ^ p[k]) * 0x100000001B3ULL;
        }
        if (blocks)
            blocks->push_back(quint32(total));
    }
#ifdef __SSE2__
    bare = bare || _mm_movemask_epi8(lone) != 0;
    quint64 a[2], b[2];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(a), sumA);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(b), sumB);
    tailHash = mix(tailHash ^ a[0]) ^ mix(a[1] + 1) ^ mix(b[0] + 2) ^ mix(b[1] + 3);
#endif
    return {mix(tailHash ^ quint64(size)), qsizetype(total), !bare};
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
    const Summary summary = summarize(bytes, &result.blockLines);
    if (bytes.size() > limit.bytes || summary.lineEnds > limit.lines) {
        result.stamp.state = FileState::TooLarge;
        result.blockLines.clear();
        return result;
    }
    result.stamp = {FileState::Read, bytes.size(), size_t(summary.hash)};
    result.crlf = summary.crlf;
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
