/*
 * Rotates letters and digits of stored lines, on text character by character and on raw bytes
 * through a table of 256 entries. The table is filled at compile time from the same function the
 * text path calls, so both give the same result.
 */
#include "storage/line_codec.h"

#include <array>

namespace karteko {
namespace {

constexpr char16_t rotate(char16_t c)
{
    // '7' + 5 passes '9', so 5 is subtracted and gives '2'; '2' + 5 leads back to '7'.
    if (c >= u'0' && c <= u'9')
        return c + 5 > u'9' ? c - 5 : c + 5;
    if (c >= u'A' && c <= u'Z')
        return c + 13 > u'Z' ? c - 13 : c + 13;
    if (c >= u'a' && c <= u'z')
        return c + 13 > u'z' ? c - 13 : c + 13;
    return c;
}

constexpr std::array<unsigned char, 256> makeByteTable()
{
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<unsigned char>(rotate(static_cast<char16_t>(b)));
    return table;
}

constexpr auto byteTable = makeByteTable();

QString rotateText(QString text)
{
    for (QChar &c : text)
        c = QChar(rotate(c.unicode()));
    return text;
}

} // namespace

QString EncodeLine(QString text)
{
    return rotateText(std::move(text));
}
QString DecodeLine(QString text)
{
    return rotateText(std::move(text));
}

void rotateBytes(char *data, qsizetype size)
{
    auto *p = reinterpret_cast<unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i)
        p[i] = byteTable[p[i]];
}

} // namespace karteko
