/*
 * Searches backwards for the last filled line, then joins forwards; with none, last is -1 and
 * nothing is added.
 */
#include "mainwindow/entry_text.h"

namespace karteko {

QString clipboardText(const AddressRecord &record)
{
    int last = LinesPerEntry - 1;
    while (last >= 0 && record.lines[size_t(last)].isEmpty())
        --last;
    QString text;
    for (int i = 0; i <= last; ++i)
        text += record.lines[size_t(i)] + QStringLiteral("\r\n");
    return text;
}

} // namespace karteko
