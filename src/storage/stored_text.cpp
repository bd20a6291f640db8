#include "storage/stored_text.h"

#include "storage/line_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace karteko {
namespace {

constexpr const char *CodePage = "windows-1250";

} // namespace

bool isStorable(QStringView text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return true;
    QStringEncoder encoder(CodePage);
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError();
}

QStringList decodeStoredLines(QByteArray bytes)
{
    rotateBytes(bytes);
    QStringDecoder decoder(CodePage);
    const QString text = decoder.decode(bytes);

    QStringList lines;
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        const bool lastLine = end < 0;
        if (lastLine)
            end = all.size();
        qsizetype stop = end;
        if (!lastLine && stop > start && all[stop - 1] == u'\r')
            --stop;
        lines.append(stop > start ? all.sliced(start, stop - start).toString() : QString());
        start = end + 1;
    }
    return lines;
}

bool appendStoredLine(QStringView line, QByteArray &out)
{
    const qsizetype at = out.size();
    QStringEncoder encoder(CodePage);
    out.append(encoder.encode(line));
    if (encoder.hasError())
        return false;
    rotateBytes(out.data() + at, out.size() - at);
    out.append("\r\n", 2);
    return true;
}

bool encodeStoredLines(const QStringList &lines, QByteArray &out)
{
    out.clear();
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    out.reserve(total);
    QStringEncoder encoder(CodePage);
    for (const QString &line : lines) {
        const qsizetype at = out.size();
        out.append(encoder.encode(line));
        if (encoder.hasError())
            return false;
        rotateBytes(out.data() + at, out.size() - at);
        out.append("\r\n", 2);
    }
    return true;
}

} // namespace karteko
