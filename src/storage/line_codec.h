// The letter and digit rotation every stored line passes through.
#pragma once

#include <QByteArray>
#include <QString>

namespace karteko {

// ROT13 on the ASCII letters, ROT5 on the digits, everything else unchanged.
// The rotation is its own inverse; both names exist so that writers call one
// and readers the other.
QString EncodeLine(QString text);
QString DecodeLine(QString text);

// The same rotation applied in place to single-byte stored text. The code page
// of the stored files keeps ASCII where it is, so rotating the bytes before
// decoding equals decoding and then rotating the characters.
void rotateBytes(char *data, qsizetype size);
inline void rotateBytes(QByteArray &bytes)
{
    rotateBytes(bytes.data(), bytes.size());
}

} // namespace karteko
