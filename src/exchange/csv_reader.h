// Reads CSV files as spreadsheets, mail programs and web address books write
// them (RFC 4180, and what real programs do besides).
#pragma once

#include "exchange/read_outcome.h"

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace karteko {

// What each column of a file of unknown layout holds: nothing, the name, one
// of the address lines 1 to 9, or the group.
struct ColumnMap
{
    // In the order the column map's lists offer them.
    enum class Holds : qint8 { Nothing, Name, Line1, Line2, Line3, Line4, Line5, Line6, Line7, Line8, Line9, Group };
    QList<Holds> columns;

    // The entry line a column fills (0 the name, 1 to 9 the address), or -1.
    static int lineOf(Holds holds);
    static Holds line(int n); // 0 the name, 1 to 9 an address line

    bool usable() const;
    QString toText() const; // "name,1,2,-,3"
    // The same map in the form kept in the settings: only the columns that
    // hold something, by number ("0:name,4:1,7:group"), so that a file of a
    // hundred thousand columns gives a short text.
    QString toRememberedText() const;
    static ColumnMap fromRememberedText(const QString &text, qsizetype columnCount);
    bool operator==(const ColumnMap &) const = default;
};

// "name,1,2,-,3,group": one item per column ("-" or empty for nothing); none
// when an item is not one of those.
std::optional<ColumnMap> parseColumnMap(const QString &text);

// The text of CSV bytes: the encoding a byte-order mark tells (UTF-8, UTF-16
// LE or BE), else UTF-8 when the bytes are valid UTF-8, else Windows-1250.
QString decodeCsvText(QByteArrayView bytes, bool &replaced);

// Comma, semicolon or tab: the one the header line holds most of, outside
// quotes (a comma when it holds none).
QChar detectSeparator(QStringView text);

// The rows of CSV text: quoted fields with separators, doubled quotes and line
// breaks; CR LF, LF or CR between rows. False (with the row's first line in
// `line`) when the text ends inside a quoted field.
bool parseCsvRows(QStringView text, QChar separator, QList<QStringList> &rows, qsizetype &line);

// The same, told of its progress (in characters of the text); false from it
// stops the parse and leaves `cancelled` set.
bool parseCsvRows(QStringView text, QChar separator, QList<QStringList> &rows, qsizetype &line,
                  const ReadProgress &progress, bool &cancelled);

// Whether a header is of a layout the reader knows (this program's own, the
// web contacts, the mail program and the office suite layouts).
bool isKnownCsvHeader(const QStringList &header);

// The header this program writes.
QStringList ownCsvHeader(bool withGroup);

// The contacts of a CSV file. With `map`, the first row is the header and the
// map says what every column holds; without it, the header must be known. A
// field longer than 1 Mi characters is cut there. With a sink, each contact
// goes to it as it is made and none is kept in the outcome.
ReadOutcome readCsv(QByteArrayView bytes, const ColumnMap *map = nullptr, const ReadProgress &progress = {},
                    const ContactSink &sink = {});

} // namespace karteko
