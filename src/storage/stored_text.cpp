#include "storage/stored_text.h"

#include "storage/line_codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace karteko {
namespace {

// The code page of the stored files, with the line rotation folded in. The
// tables are read once from the system's Windows-1250 converter: byte b of a
// file is the character decode[b]; a character c is stored as byte encode[c],
// or cannot be stored at all (-1). Only characters that come back unchanged
// from a round trip are storable, so nothing stored is ever altered.
struct CodePage
{
    std::array<char16_t, 256> decode{};
    std::array<qint16, 65536> encode{};

    CodePage()
    {
        encode.fill(-1);
        for (int b = 0; b < 256; ++b) {
            QByteArray one(1, char(b));
            rotateBytes(one);
            QStringDecoder decoder("windows-1250");
            const QString text = decoder.decode(one);
            if (decoder.hasError() || text.size() != 1) {
                decode[size_t(b)] = u'\uFFFD'; // a byte the converter leaves undefined
                continue;
            }
            decode[size_t(b)] = text[0].unicode();
            encode[text[0].unicode()] = qint16(b);
        }
    }
};

const CodePage &codePage()
{
    static const CodePage table;
    return table;
}

} // namespace

bool isStorable(QStringView text)
{
    const CodePage &cp = codePage();
    for (QChar c : text)
        if (cp.encode[c.unicode()] < 0)
            return false;
    return true;
}

char16_t storedChar(unsigned char byte) { return codePage().decode[byte]; }

int compareStoredText(QByteArrayView a, QByteArrayView b)
{
    const auto &decode = codePage().decode;
    const auto *p = reinterpret_cast<const unsigned char *>(a.data());
    const auto *q = reinterpret_cast<const unsigned char *>(b.data());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == q[i])
            continue;
        const char16_t x = decode[p[i]], y = decode[q[i]];
        if (x != y) // two undefined bytes both stand for U+FFFD
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareStoredText(QByteArrayView a, QStringView b)
{
    const auto &decode = codePage().decode;
    const auto *p = reinterpret_cast<const unsigned char *>(a.data());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = decode[p[i]], y = b[i].unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString decodeStoredText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const CodePage &cp = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = cp.decode[in[i]];
    return text;
}

void forEachStoredLine(QByteArrayView bytes, const std::function<void(QByteArrayView)> &visit)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    while (start < size) {
        const void *found = std::memchr(data + start, '\n', size_t(size - start));
        const qsizetype end = found ? static_cast<const char *>(found) - data : size;
        qsizetype stop = end;
        if (found && stop > start && data[stop - 1] == '\r')
            --stop;
        visit(QByteArrayView(data + start, stop - start));
        start = end + 1;
    }
}

QStringList decodeStoredLines(const QByteArray &bytes)
{
    QStringList lines;
    forEachStoredLine(bytes, [&](QByteArrayView line) { lines.append(decodeStoredText(line)); });
    return lines;
}

bool appendStoredLine(QStringView line, QByteArray &out)
{
    const CodePage &cp = codePage();
    const qsizetype at = out.size();
    out.resize(at + line.size() + 2);
    char *p = out.data() + at;
    for (QChar c : line) {
        const qint16 b = cp.encode[c.unicode()];
        if (b < 0) {
            out.resize(at);
            return false;
        }
        *p++ = char(b);
    }
    *p++ = '\r';
    *p = '\n';
    return true;
}

bool encodeStoredLines(const QStringList &lines, QByteArray &out)
{
    out.clear();
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    out.reserve(total);
    for (const QString &line : lines)
        if (!appendStoredLine(line, out))
            return false;
    return true;
}

} // namespace karteko
