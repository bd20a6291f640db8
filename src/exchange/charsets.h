// The character sets other address books write their files in.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace karteko {

// Whether the bytes are valid UTF-8.
bool isValidUtf8(QByteArrayView bytes);

// Windows-1250 through the stored files' own code page; a byte the code page
// leaves undefined sets `replaced` and reads as "?" (as U+FFFD when
// `questionMarks` is false, for a caller that marks them itself).
QString decodeWindows1250(QByteArrayView bytes, bool &replaced, bool questionMarks = true);

// Bytes in the named character set (UTF-8, ISO-8859-2, Windows-1250,
// ISO-8859-1 and what else the system's converter knows; UTF-8 when the name
// is empty or unknown). Invalid bytes read as "?" and set `replaced`.
QString decodeCharset(QByteArrayView bytes, QByteArrayView charset, bool &replaced);

} // namespace karteko
