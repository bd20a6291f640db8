#include "exchange/charsets.h"

#include "storage/line_codec.h"
#include "storage/stored_text.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace karteko {
namespace {

QString questionMarks(QString text, bool &replaced)
{
    if (text.contains(QChar::ReplacementCharacter)) {
        replaced = true;
        text.replace(QChar::ReplacementCharacter, u'?');
    }
    return text;
}

QString decodeUtf8(QByteArrayView bytes, bool &replaced)
{
    // Most values are short and valid: the fast conversion marks an invalid
    // sequence with U+FFFD, and only then (or when the text holds that
    // character itself) does the careful one run.
    QString quick = QString::fromUtf8(bytes);
    if (!quick.contains(QChar::ReplacementCharacter))
        return quick;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return questionMarks(std::move(text), replaced);
    return text;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    // A piece at a time into one small buffer, so that the text itself is
    // never kept; each piece ends before a byte that starts a character.
    constexpr qsizetype Piece = qsizetype(1) << 16;
    auto continues = [&](qsizetype i) { return (uchar(bytes[i]) & 0xC0) == 0x80; };
    std::vector<QChar> buffer;
    for (qsizetype done = 0; done < bytes.size();) {
        qsizetype end = std::min(done + Piece, bytes.size());
        for (int back = 0; end < bytes.size() && back < 3 && end > done + 1 && continues(end); ++back)
            --end;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        buffer.resize(size_t(decoder.requiredSpace(end - done)));
        decoder.appendToBuffer(buffer.data(), bytes.sliced(done, end - done));
        if (decoder.hasError())
            return false;
        done = end;
    }
    return true;
}

QString decodeWindows1250(QByteArrayView bytes, bool &replaced, bool marks)
{
    // The stored files' table undoes the line rotation too; rotating first
    // leaves plain Windows-1250.
    QByteArray rotated = bytes.toByteArray();
    rotateBytes(rotated);
    QString text = decodeStoredText(rotated);
    // The five bytes Windows-1250 leaves undefined come through the system's
    // converter as C1 control characters; no defined byte gives one.
    for (QChar &c : text)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = QChar::ReplacementCharacter;
    if (!marks) {
        replaced = replaced || text.contains(QChar::ReplacementCharacter);
        return text;
    }
    return questionMarks(std::move(text), replaced);
}

QString decodeCharset(QByteArrayView bytes, QByteArrayView charset, bool &replaced)
{
    if (charset.isEmpty())
        return decodeUtf8(bytes, replaced);
    const QByteArray name = charset.toByteArray().trimmed().toUpper();
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8" || name == "US-ASCII" || name == "ASCII")
        return decodeUtf8(bytes, replaced);
    if (name == "WINDOWS-1250" || name == "CP1250" || name == "X-CP1250")
        return decodeWindows1250(bytes, replaced);
    if (name == "ISO-8859-1" || name == "LATIN1" || name == "ISO8859-1")
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return decodeUtf8(bytes, replaced);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        replaced = true;
    return questionMarks(std::move(text), replaced);
}

} // namespace karteko
