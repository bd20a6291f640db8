// The paste splitter on any text: no box ever gets a line break, the column
// is never longer than asked, the text around the selection stays at both
// ends, and no character but the line breaks is lost or added (blanks aside).
#include "common/pasted_lines.h"

#include <algorithm>
#include <cstdlib>

namespace {

QString withoutBlanksAndBreaks(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c != u' ' && !karteko::hasLineBreak(QStringView(&c, 1)))
            out.append(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    if (size < 3)
        return 0;
    // The first byte: the boxes in the column; the next two: how the rest is
    // shared between the text before the selection, after it, and the paste.
    const int boxes = data[0] % 12;
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    const qsizetype cut1 = std::min<qsizetype>(all.size(), data[1] % 32);
    const qsizetype cut2 = std::min<qsizetype>(all.size() - cut1, data[2] % 32);
    // The box's own text never holds a break.
    const QString before = karteko::pastedAsOneLine(all.left(cut1));
    const QString after = karteko::pastedAsOneLine(all.mid(cut1, cut2));
    const QString pasted = all.mid(cut1 + cut2);

    const karteko::PastedColumn column = karteko::pasteIntoColumn(before, after, pasted, boxes);
    if (column.texts.isEmpty() || column.texts.size() > std::max(boxes, 1))
        std::abort();
    for (const QString &text : column.texts)
        if (karteko::hasLineBreak(text))
            std::abort();
    if (!column.texts.first().startsWith(before) || !column.texts.last().endsWith(after))
        std::abort();
    if (column.caretBox != column.texts.size() - 1 || column.caretPosition != column.texts.last().size() - after.size())
        std::abort();
    if (withoutBlanksAndBreaks(column.texts.join(QString())) != withoutBlanksAndBreaks(before + pasted + after))
        std::abort();
    // One box: the paste is the text with each break made a blank.
    const QString oneLine = karteko::pastedAsOneLine(pasted);
    if (karteko::hasLineBreak(oneLine))
        std::abort();
    if (boxes <= 1 && column.texts.first() != before + oneLine + after)
        std::abort();
    return 0;
}
