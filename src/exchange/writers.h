// Writes entries as vCard (4.0 or 3.0) and as CSV, for other address books.
#pragma once

#include "storage/address_record.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

namespace karteko {

// One entry to write and the name of its user group (empty: the built-in
// group, or a file of one group, which names none). `home` is the name of the
// group the entry is kept in (empty: the built-in group) whether the file
// names it or not: it makes the card's UID.
struct ExportItem
{
    AddressRecord record;
    QString group;
    QString home = {};
};

enum class VCardVersion { V4, V3 };

// The lines 1 to the last non-empty line, joined by line breaks (empty lines
// between kept): the street of the ADR and the label.
QString addressText(const AddressRecord &record);

// A content line folded at 75 octets, never inside a UTF-8 sequence, each
// piece ended by CR LF.
void appendFolded(QByteArray &out, const QByteArray &line);

// Cards in UTF-8 without a byte-order mark, CR LF line ends. FN is line 0;
// an ADR (street: the address text) with the same text as its label, when any
// address line is used; 3.0 also writes N: the whole name as the family name.
// CATEGORIES carries a user group's name. Every card has a UID (cardUid), so
// that a contacts server takes it and a second upload replaces it.
QByteArray writeVCards(const QList<ExportItem> &items, VCardVersion version);

// The UID of an entry: a name-based UUID (version 5, in the program's own
// namespace) of its group (`home`, else `group`), its ten lines and its rank
// among the entries of the same group with the same lines (0 for the first),
// as "urn:uuid:...". The same entry exported again gets the same UID.
QString cardUid(const ExportItem &item, int rank);

// The file name an export proposes: the group's name made safe for a file
// name on any system (no path separators, no characters other systems refuse,
// no control characters, no leading or trailing dots and blanks), "Karteko"
// when nothing is left or no group is named, then ".vcf" or ".csv".
QString proposedExportName(const QString &group, bool vcard);

// CSV in UTF-8 with a byte-order mark, CR LF: the header "Name,Line 1,...,
// Line 9" (and "Group"), a field quoted when it holds the separator, a quote
// or a line break.
QByteArray writeCsv(const QList<ExportItem> &items, QChar separator, bool withGroup);

} // namespace karteko
