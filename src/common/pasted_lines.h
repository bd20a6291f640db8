// Text of several lines pasted into a column of single-line boxes: one line
// per box from the box pasted into downwards; where the column ends, the
// remaining line breaks become single blanks. No box ever holds a line break.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace karteko {

// Whether the text holds a line break: CR, LF, or a Unicode line or paragraph
// separator or next-line character.
bool hasLineBreak(QStringView text);

// The lines of pasted text. CR LF, a lone CR and a lone LF (and the Unicode
// breaks above) each end one line; a break at the very end starts no line.
QStringList pastedLines(QStringView text);

// The text with every line break turned into one blank (a break at the very
// end is dropped), for a box with nothing below it.
QString pastedAsOneLine(QStringView text);

// The column after a paste into its first box. That box held `before`, then
// the selection the paste replaces, then `after`; `boxes` counts it and the
// boxes below it (at least 1). `texts` holds the new texts of the first
// texts.size() boxes (the others keep theirs); the caret goes to box
// `caretBox` at `caretPosition`.
struct PastedColumn
{
    QStringList texts;
    int caretBox = 0;
    int caretPosition = 0;
};
PastedColumn pasteIntoColumn(const QString &before, const QString &after, QStringView pasted, int boxes);

} // namespace karteko
