// Writes entries as vCard (4.0 or 3.0) and as CSV, for other address books.
#pragma once

#include "storage/address_record.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

namespace karteko {

// One entry to write and the name of its user group (empty: the built-in
// group, or a file of one group, which names none).
struct ExportItem
{
    AddressRecord record;
    QString group;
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
// CATEGORIES carries a user group's name.
QByteArray writeVCards(const QList<ExportItem> &items, VCardVersion version);

// CSV in UTF-8 with a byte-order mark, CR LF: the header "Name,Line 1,...,
// Line 9" (and "Group"), a field quoted when it holds the separator, a quote
// or a line break.
QByteArray writeCsv(const QList<ExportItem> &items, QChar separator, bool withGroup);

} // namespace karteko
