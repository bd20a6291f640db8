// The headless print: every entry of a group (or of all groups) as envelope
// pages in the stored layout or as label sheets, into a PDF file, without a
// window. It runs in the data folder on a graphical application object (the
// offscreen platform will do: it needs fonts, not a display).
#pragma once

#include <QString>

class QTextStream;

namespace karteko {

struct PrintPdfOptions
{
    QString file;             // the PDF to write
    QString group;            // a user group's name; empty: the built-in group
    bool allGroups = false;   // every group, group by group in menu order
    QString labels;           // "3x7", "3x8", "2x7", "2x4"
    int firstLabel = 0;       // 1 = top left; 0: not given (1)
    bool labelsGiven = false; // --labels was given (an empty grid is refused); otherwise envelopes
};

// Writes the PDF through the program's save routine and prints one line with
// the pages and entries written: envelope pages with the printable area 5 mm
// in from the sheet's top and left edges, labels measured from the sheet's
// corner. Returns 0, or 2 with a message on `err` and no file written when
// the group is unknown or has no entry, a group's file exists but cannot be
// read, the grid or the first label is not one of the sheet's, or the file
// is refused (one of the program's own, not a regular file) or cannot be
// written.
int runPrintPdfCommand(const PrintPdfOptions &options, QTextStream &out, QTextStream &err);

} // namespace karteko
