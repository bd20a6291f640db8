// Files of other address books: which format a file is, reading it whole with
// the reader it needs, the problems told in words, and the formats written.
#pragma once

#include "exchange/csv_reader.h"
#include "exchange/read_outcome.h"
#include "exchange/writers.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

namespace karteko {

// Files larger than this are refused unread: no address book holds that much
// text, and a photo-laden phone export of 32767 cards is far smaller.
inline constexpr qint64 MaxExchangeFileSize = qint64(1) << 30;

enum class ExchangeFormat { VCard4, VCard3, CsvComma, CsvSemicolon };

// The bytes of a file: vCard when they begin like one, else CSV (a name ending
// in .vcf that does not begin like vCard is refused). Empty and binary bytes
// are refused with their problem.
ReadOutcome readExchangeBytes(QByteArrayView bytes, const QString &fileName, const ColumnMap *map = nullptr,
                              const ReadProgress &progress = {}, const ContactSink &sink = {});

// The file read whole, or refused: missing, not a regular file (a folder, a
// FIFO, a device: never waited on), unreadable, too large.
ReadOutcome readExchangeFile(const QString &path, const ColumnMap *map = nullptr, const ReadProgress &progress = {},
                             const ContactSink &sink = {});

// The bytes of the entries in a format.
QByteArray exportBytes(const QList<ExportItem> &items, ExchangeFormat format, bool withGroups);

// What a file's name says it holds, by its suffix in any case: .vcf and
// .vcard vCard, .csv CSV.
enum class ExchangeKind { None, VCard, Csv };
ExchangeKind exchangeKindOfName(const QString &fileName);

// The format a file name asks for: .vcf vCard 4.0, .csv CSV with commas.
std::optional<ExchangeFormat> formatForFileName(const QString &fileName);

// Why a file could not be written, as far as its folder tells after the
// failure.
enum class WriteProblem {
    Unknown,
    FolderGone, // the folder it lies in no longer exists
    DiskFull,   // no room for its bytes on the disk
    ReadOnly,   // the disk is mounted read-only
    NotAllowed, // the folder may not be written by this user
};
WriteProblem whyNotWritten(const QString &path, qint64 bytes);

// A count in words: `many` (marked for translation with its plural forms, %n
// the number) in the installed translation's form for n, or without one the
// English text: `one` when n is 1, else `many`.
QString countText(const char *context, const char *one, const char *many, qsizetype n);

// The texts of the exchange, in the installed language.
class ExchangeTexts
{
    Q_DECLARE_TR_FUNCTIONS(karteko::Exchange)
public:
    // What is wrong with the file, in one sentence that names it.
    static QString problem(const ReadOutcome &outcome, const QString &fileName);
    // Why a file (named as the user knows it) cannot be written: "X cannot
    // be written: the disk is full".
    static QString notWritten(const QString &file, WriteProblem why);
    // The same for an export's file: nothing was written.
    static QString notExported(const QString &file, WriteProblem why);
};

} // namespace karteko
