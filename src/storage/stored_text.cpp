#include "storage/stored_text.h"

#include "storage/line_codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    std::array<quint8, 256> rank{}; // the place of decode[b] among the distinct characters, in code order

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
        std::array<char16_t, 256> sorted = decode;
        std::sort(sorted.begin(), sorted.end());
        const auto distinct = std::unique(sorted.begin(), sorted.end());
        for (int b = 0; b < 256; ++b)
            rank[size_t(b)] = quint8(std::lower_bound(sorted.begin(), distinct, decode[size_t(b)]) - sorted.begin());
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

char16_t storedChar(unsigned char byte)
{
    return codePage().decode[byte];
}

quint64 storedSortKey(QByteArrayView bytes, qsizetype from)
{
    const auto &rank = codePage().rank;
    quint64 key = 0;
    for (qsizetype i = from; i < from + 8; ++i)
        key = key << 8 | (i < bytes.size() ? rank[uchar(bytes[i])] : 0);
    return key;
}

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
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: the code page keeps ASCII where it is, so only
    // the rotation applies before the bytes widen to UTF-16; the few bytes
    // from 128 up are then read from the table.
    const __m128i zero = _mm_setzero_si128();
    auto within = [](__m128i x, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(char(low - 1))),
                             _mm_cmplt_epi8(x, _mm_set1_epi8(char(high + 1))));
    };
    for (; i + 16 <= size; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        const __m128i up = _mm_or_si128(within(x, 'A', 'M'), within(x, 'a', 'm'));
        const __m128i down = _mm_or_si128(within(x, 'N', 'Z'), within(x, 'n', 'z'));
        __m128i shift = _mm_or_si128(_mm_and_si128(up, _mm_set1_epi8(13)), _mm_and_si128(down, _mm_set1_epi8(-13)));
        shift = _mm_or_si128(shift, _mm_and_si128(within(x, '0', '4'), _mm_set1_epi8(5)));
        shift = _mm_or_si128(shift, _mm_and_si128(within(x, '5', '9'), _mm_set1_epi8(-5)));
        const __m128i y = _mm_add_epi8(x, shift);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(y, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(y, zero));
        // The bytes from 128 up (an accented letter here and there) from the table.
        for (unsigned high = unsigned(_mm_movemask_epi8(x)); high != 0; high &= high - 1) {
            const int k = __builtin_ctz(high);
            out[i + k] = cp.decode[in[i + k]];
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = cp.decode[in[i]];
    return text;
}

void forEachStoredLine(QByteArrayView bytes, const std::function<void(QByteArrayView)> &visit)
{
    QByteArrayView line;
    for (qsizetype pos = 0; pos < bytes.size();) {
        pos = takeStoredLine(bytes.data(), bytes.size(), pos, line);
        visit(line);
    }
}

QStringList decodeStoredLines(const QByteArray &bytes)
{
    QStringList lines;
    forEachStoredLine(bytes, [&](QByteArrayView line) { lines.append(decodeStoredText(line)); });
    return lines;
}

std::optional<QByteArray> codePageBytes(QStringView text)
{
    const CodePage &cp = codePage();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *p = bytes.data();
    for (QChar c : text) {
        const qint16 b = cp.encode[c.unicode()];
        if (b < 0)
            return std::nullopt;
        *p++ = char(b);
    }
    rotateBytes(bytes); // the table holds the rotation: undone again
    return bytes;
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
