/*
 * Turns a path or a block of bytes into contacts, entries into file bytes, and failures into
 * sentences. The path reader opens and bounds the file, then hands its bytes to the byte reader,
 * which turns away blank and binary input and picks the vCard or the CSV reader by content; the
 * name serves there only to refuse a supposed vCard. Nothing is shared between calls: each outcome
 * carries its own problem, worded later on request. The look at why a write failed belongs after
 * the failure, since it examines the folder as it is then.
 */
#include "exchange/exchange_files.h"

#include "exchange/vcard_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace karteko {
namespace {

// True for no bytes at all as well. UTF-16 bytes with their mark are not blank here, since the
// mark itself is not.
bool onlyBlanks(QByteArrayView bytes)
{
    for (char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

bool utf16Bom(QByteArrayView bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// UTF-16 bytes after their byte-order mark (either order) as UTF-8; a lone
// surrogate reads as U+FFFD, which the rule makes "?".
QByteArray utf8OfUtf16(QByteArrayView bytes)
{
    // Stateless tells the decoder that these bytes are all there is, so it carries nothing over to
    // a later call.
    QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    // The mark must have been checked by the caller: sliced(2) needs at least two bytes.
    return QString(decoder.decode(bytes.sliced(2))).toUtf8();
}

// Control bytes that no text file holds, in the first line of a file.
bool binaryStart(QByteArrayView bytes)
{
    // The look ends at the first line feed or after 4096 bytes: "ab\x01" is binary, "ab\n\x01" is
    // not.
    const qsizetype end = std::min<qsizetype>(bytes.size(), 4096);
    for (qsizetype i = 0; i < end; ++i) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would pass for control bytes.
        const auto c = uchar(bytes[i]);
        if (c == '\n')
            return false;
        if (c < 0x20 && c != '\t' && c != '\r')
            return true;
        if (c == 0x7F)
            return true;
    }
    return false;
}

} // namespace

ReadOutcome readExchangeBytes(QByteArrayView bytes, const QString &fileName, const ColumnMap *map,
                              const ReadProgress &progress, const ContactSink &sink)
{
    ReadOutcome outcome;
    // `content` serves the tests only; the readers are given `bytes` with any mark still in front.
    QByteArrayView content = bytes;
    if (content.startsWith("\xEF\xBB\xBF"))
        content = content.sliced(3);
    // A file that holds nothing but the UTF-8 mark ends here too, its content being empty.
    if (content.isEmpty() || onlyBlanks(content)) {
        outcome.problem = ReadProblem::Empty;
        return outcome;
    }
    // UTF-16 is exempt because its ASCII characters hold a zero byte each ("A" is 41 00 in
    // little-endian order). Elsewhere a zero byte counts anywhere in the file, other control bytes
    // only in the first line.
    if (!utf16Bom(bytes) && (bytes.contains('\0') || binaryStart(content))) {
        outcome.problem = ReadProblem::Binary;
        return outcome;
    }
    if (utf16Bom(bytes)) {
        // A vCard in UTF-16 is read as the same text in UTF-8; a CSV file's
        // reader decodes UTF-16 itself.
        const QByteArray narrow = utf8OfUtf16(bytes);
        // `narrow` lives only until this block is left, so the outcome may not keep views of it.
        // Text that is no vCard falls through to the CSV reader.
        if (looksLikeVCard(narrow))
            return readVCards(narrow, progress, sink);
    } else if (looksLikeVCard(bytes)) {
        return readVCards(bytes, progress, sink);
    }
    // By now the content does not look like vCard, so the name can only refuse: "a.vcf" stops
    // here, "a.txt" goes on as CSV.
    if (exchangeKindOfName(fileName) == ExchangeKind::VCard) {
        outcome.problem = ReadProblem::NotVCard;
        return outcome;
    }
    return readCsv(bytes, map, progress, sink);
}

ReadOutcome readExchangeFile(const QString &path, const ColumnMap *map, const ReadProgress &progress,
                             const ContactSink &sink)
{
    ReadOutcome outcome;
    // Opened without waiting (a FIFO with no writer would block the open),
    // then looked at through the open file, so that what is read is what was
    // looked at.
    const QByteArray name = QFile::encodeName(path);
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, and O_NOCTTY keeps a
    // terminal from becoming the controlling one before its type is checked.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is read before stat can change it. ENOTDIR means that a part of the path is not a
        // folder, as in "a.csv/b", so no such file exists either.
        outcome.problem = errno == ENOENT || errno == ENOTDIR ? ReadProblem::Missing : ReadProblem::Unreadable;
        struct stat info;
        // Some things that are not regular files fail to open at all, a socket for one; a look by
        // name then gives the more telling problem.
        if (outcome.problem == ReadProblem::Unreadable && ::stat(name.constData(), &info) == 0 &&
            !S_ISREG(info.st_mode))
            outcome.problem = ReadProblem::NotRegular;
        return outcome;
    }
    struct stat info;
    // A folder opens for reading without an error, so it is turned away here. Until QFile owns the
    // descriptor, each early return has to close it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        outcome.problem = ReadProblem::NotRegular;
        return outcome;
    }
    // A file of exactly the limit still passes.
    if (info.st_size > MaxExchangeFileSize) {
        ::close(fd);
        outcome.problem = ReadProblem::TooLarge;
        return outcome;
    }
    // After a successful open, `file` closes the descriptor when it goes out of scope.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        outcome.problem = ReadProblem::Unreadable;
        return outcome;
    }
    // As many bytes as the file has, and what it gained meanwhile, up to one
    // byte past the limit: a file that grew past it is refused like one that
    // was too large. (Asking for the limit at once would take a gigabyte of
    // address space for any file.)
    QByteArray bytes = file.read(std::min<qint64>(info.st_size, MaxExchangeFileSize) + 1);
    // A file of 10 bytes is asked for 11 and gives 10; the next read gives none and ends the loop.
    // One that reports size 0 yet has content, as under /proc, is gathered here block by block.
    while (file.error() == QFileDevice::NoError && bytes.size() <= MaxExchangeFileSize) {
        // The sum stays at or below the limit plus one, and the loop's condition leaves at least
        // one byte to ask for.
        const QByteArray more = file.read(std::min<qint64>(qint64(1) << 20, MaxExchangeFileSize + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    // An empty read means the end or an error alike; without this test a file cut short by an
    // error would be read as whole.
    if (file.error() != QFileDevice::NoError) {
        outcome.problem = ReadProblem::Unreadable;
        return outcome;
    }
    if (bytes.size() > MaxExchangeFileSize) {
        outcome.problem = ReadProblem::TooLarge;
        return outcome;
    }
    return readExchangeBytes(bytes, path, map, progress, sink);
}

// withGroups reaches the CSV writer only. The switch has no default, so a compiler can warn of a
// format without a case.
QByteArray exportBytes(const QList<ExportItem> &items, ExchangeFormat format, bool withGroups)
{
    switch (format) {
    case ExchangeFormat::VCard4:
        return writeVCards(items, VCardVersion::V4);
    case ExchangeFormat::VCard3:
        return writeVCards(items, VCardVersion::V3);
    case ExchangeFormat::CsvComma:
        return writeCsv(items, u',', withGroups);
    case ExchangeFormat::CsvSemicolon:
        return writeCsv(items, u';', withGroups);
    }
    return {};
}

ExchangeKind exchangeKindOfName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"vcf" || suffix == u"vcard")
        return ExchangeKind::VCard;
    if (suffix == u"csv")
        return ExchangeKind::Csv;
    return ExchangeKind::None;
}

// The name alone leads to neither vCard 3.0 nor CSV with semicolons; those have to be asked for by
// format.
std::optional<ExchangeFormat> formatForFileName(const QString &fileName)
{
    switch (exchangeKindOfName(fileName)) {
    case ExchangeKind::VCard:
        return ExchangeFormat::VCard4;
    case ExchangeKind::Csv:
        return ExchangeFormat::CsvComma;
    case ExchangeKind::None:
        break;
    }
    return std::nullopt;
}

// The first cause that applies is told, so the order counts: the folder must exist before its disk
// can be asked, and a full disk is told before a missing permission.
WriteProblem whyNotWritten(const QString &path, qint64 bytes)
{
    // A bare name lies in the working folder, which may have been removed
    // under the program (it is then still there, with no name).
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    struct stat info;
    if (::stat(folder.constData(), &info) != 0 || info.st_nlink == 0)
        return WriteProblem::FolderGone;
    struct statvfs disk;
    if (::statvfs(folder.constData(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY)
            return WriteProblem::ReadOnly;
        // The file's bytes and a little for the folder's own bookkeeping.
        const qint64 room = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        // 1,000,000 bytes need room for 1,065,536.
        if (room < bytes + 64 * 1024)
            return WriteProblem::DiskFull;
    }
    // Making a file in a folder takes both write and search permission. Failures other than EACCES
    // stay unknown.
    if (::access(folder.constData(), W_OK | X_OK) != 0 && errno == EACCES)
        return WriteProblem::NotAllowed;
    return WriteProblem::Unknown;
}

QString ExchangeTexts::notWritten(const QString &file, WriteProblem why)
{
    switch (why) {
    case WriteProblem::FolderGone:
        return tr("%1 cannot be written: its folder no longer exists.").arg(file);
    case WriteProblem::DiskFull:
        return tr("%1 cannot be written: the disk is full.").arg(file);
    case WriteProblem::ReadOnly:
        return tr("%1 cannot be written: the disk is read-only.").arg(file);
    case WriteProblem::NotAllowed:
        return tr("%1 cannot be written: its folder may not be written.").arg(file);
    case WriteProblem::Unknown:
        break;
    }
    return tr("%1 cannot be written.").arg(file);
}

QString ExchangeTexts::notExported(const QString &file, WriteProblem why)
{
    return notWritten(file, why) + u' ' + tr("Nothing was written.");
}

// Without a translation, translate() returns `many` with its number filled in; that match is the
// sign to choose between the English texts. For n = 1 it gives "1 entries imported.", so `one` is
// used: "1 entry imported." Marks such as %1 must still be unfilled here; callers fill them in the
// result.
QString countText(const char *context, const char *one, const char *many, qsizetype n)
{
    // translate() takes an int, so the count is brought into its range first.
    const int count = int(std::clamp<qsizetype>(n, 0, std::numeric_limits<int>::max()));
    const QString number = QString::number(n);
    const QString translated = QCoreApplication::translate(context, many, nullptr, count);
    if (translated != QString::fromUtf8(many).replace(QLatin1String("%n"), number))
        return translated;
    return QString::fromUtf8(n == 1 ? one : many).replace(QLatin1String("%n"), number);
}

QString ExchangeTexts::problem(const ReadOutcome &outcome, const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    switch (outcome.problem) {
    case ReadProblem::None:
        return {};
    case ReadProblem::Missing:
        return tr("%1: there is no such file.").arg(name);
    case ReadProblem::NotRegular:
        return tr("%1 is not a regular file (a folder, a FIFO or a device); nothing is read from it.").arg(name);
    case ReadProblem::Unreadable:
        return tr("%1: the file cannot be read.").arg(name);
    case ReadProblem::TooLarge:
        return tr("%1: the file is larger than 1 GiB; no address book file is that large.").arg(name);
    case ReadProblem::Empty:
        return tr("%1: the file is empty.").arg(name);
    case ReadProblem::Binary:
        return tr("%1: the file is not text; it is neither vCard nor CSV.").arg(name);
    case ReadProblem::NotVCard:
        return tr("%1: the file holds no vCard (no BEGIN:VCARD line).").arg(name);
    case ReadProblem::UnfinishedCard:
        // Only the plural text is marked for translation, since countText looks up only that one.
        // The whole cards choose the form; the name and the line are filled in afterwards.
        return countText("karteko::Exchange",
                         "%1: the card that begins on line %2 has no END:VCARD; the %n card before it was whole, "
                         "but nothing was imported.",
                         QT_TRANSLATE_N_NOOP("karteko::Exchange",
                                             "%1: the card that begins on line %2 has no END:VCARD; the %n cards "
                                             "before it were whole, but nothing was imported."),
                         outcome.wholeCards)
            .arg(name)
            .arg(outcome.line);
    case ReadProblem::UnfinishedQuote:
        return tr("%1: the quoted field that begins on line %2 is never closed.").arg(name).arg(outcome.line);
    case ReadProblem::UnknownHeader:
        return tr("%1: the CSV header is of no known layout; say which column holds what.").arg(name);
    case ReadProblem::BadColumnMap:
        return tr("%1: the column map names neither the name nor a line.").arg(name);
    case ReadProblem::UnknownFormat:
        return tr("%1: neither vCard nor CSV.").arg(name);
    case ReadProblem::Cancelled:
        return {};
    }
    return {};
}

} // namespace karteko
