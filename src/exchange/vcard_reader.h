// Reads vCard 2.1, 3.0 and 4.0 files, as phones, mail programs and web
// address books write them.
#pragma once

#include "exchange/read_outcome.h"

#include <QByteArrayView>

namespace karteko {

// Every card of the bytes: LF or CR LF; folded lines (a blank or a tab);
// property groups; quoted parameter values; names and parameters in any case;
// bare 2.1 parameters; quoted-printable with soft line breaks and a CHARSET;
// base64 values skipped undecoded; a UTF-8 byte-order mark. Unknown
// properties are ignored. A logical line longer than 1 MiB is cut there as it
// is read (the rest is passed over unkept). With a sink, each contact goes to
// it as soon as its card ends and none is kept in the outcome.
ReadOutcome readVCards(QByteArrayView bytes, const ReadProgress &progress = {}, const ContactSink &sink = {});

// Whether the bytes look like vCard: the first line that is not blank begins
// with BEGIN:VCARD (any case, after a byte-order mark).
bool looksLikeVCard(QByteArrayView bytes);

// Text value escapes undone: \n and \N a line break, \\ \, \; \: the
// character; any other backslash stays.
QString unescapeVCardText(QStringView text);

} // namespace karteko
