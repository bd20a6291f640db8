/*
 * Cuts pasted text at its line breaks and deals the lines out to a column of boxes. hasLineBreak()
 * and pastedLines() share one test, so they agree on what a break is. pastedLines() returns at
 * least one line, which lets pasteIntoColumn() use first() and last() unchecked.
 */
#include "common/pasted_lines.h"

#include <algorithm>

namespace karteko {
namespace {

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(0x0085) || c == QChar(0x2028) || c == QChar(0x2029);
}

} // namespace

bool hasLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isBreak);
}

QStringList pastedLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isBreak(text[i])) {
            ++i;
            continue;
        }
        lines.append(text.sliced(start, i - start).toString());
        // CR LF is stepped over as one break; taken singly, it would add an empty line.
        i += (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        start = i;
    }
    // After a final break nothing is left to add, while an empty text still gives one empty line.
    if (start < text.size() || lines.isEmpty())
        lines.append(text.sliced(start).toString());
    return lines;
}

QString pastedAsOneLine(QStringView text)
{
    return pastedLines(text).join(u' ');
}

PastedColumn pasteIntoColumn(const QString &before, const QString &after, QStringView pasted, int boxes)
{
    PastedColumn column;
    QStringList lines = pastedLines(pasted);
    const auto used = std::max(1, int(std::min<qsizetype>(lines.size(), std::max(boxes, 1))));
    // What does not fit the column goes, joined by blanks, into its last box.
    if (lines.size() > used) {
        // With 2 boxes, "1", "2" and "3" become "1" and "2 3"; around them, before "ab" and after
        // "yz" give "ab1" and "2 3yz", with the caret in box 1 at position 3.
        const QString rest = lines.mid(used - 1).join(u' ');
        lines.resize(used - 1);
        lines.append(rest);
    }
    lines.first().prepend(before);
    column.caretBox = used - 1;
    // Measured before `after` is appended, so the caret lands right behind the pasted text.
    column.caretPosition = int(lines.last().size());
    lines.last().append(after);
    column.texts = std::move(lines);
    return column;
}

} // namespace karteko
