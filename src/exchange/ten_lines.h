// How a contact of another address book becomes an entry of ten lines: the
// one rule every reader and both the window and the command line follow.
#pragma once

#include "exchange/contact.h"
#include "storage/address_record.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace karteko {

inline constexpr int MaxLineLength = 50;      // what the entry boxes hold
inline constexpr int MaxGroupNameLength = 26; // what the New group box holds

// A value made fit for a stored line: composed first (Unicode NFC, so that an
// accent sent as a combining mark stays on its letter); a tab becomes a
// blank; other control characters (every CR and LF among them) are removed;
// a character the stored files' code page cannot hold becomes the same letter
// without its accent when that can be stored (canonical decomposition,
// combining marks dropped), else "?", and `replaced` is set. Nothing is trimmed or cut here.
QString storableText(QStringView text, bool &replaced);

// storableText, then cut to `limit` characters (`shortened` set when cut).
QString storableLine(QStringView text, qsizetype limit, bool &replaced, bool &shortened);

// The lines of a text that may hold line breaks (CR LF, LF or CR), empty ones
// included.
QStringList splitTextLines(const QString &text);

// An entry read from a file, with what the rule did to it.
struct ImportedEntry
{
    AddressRecord record;
    QStringList groups;     // the groups the file names for it, each once, in its order
    bool shortened = false; // a value was cut, or lines past the ninth joined
    bool replaced = false;  // characters were replaced
    bool duplicate = false; // its ten lines are already in its target group
};

// The address a contact's lines come from: the most preferred one (the lowest
// preference), the first of equals; none when the contact has no address.
const ContactAddress *chosenAddress(const Contact &contact);

// The lines of an address before they are made storable: a label's lines as
// they stand, otherwise one line for each non-empty piece.
QStringList addressLines(const ContactAddress &address);

// The rule. None when the contact has neither a name nor an address line.
std::optional<ImportedEntry> entryFromContact(const Contact &contact);

} // namespace karteko
