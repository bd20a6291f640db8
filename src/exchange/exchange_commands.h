// The export and import commands without a window: they read and write the
// data folder through the program's storage, print one line of counts, and
// change no file when they fail.
#pragma once

#include <QString>
#include <QTextStream>

namespace karteko {

struct ExportOptions
{
    QString file;  // the file to write
    QString group; // a user group by its exact name; empty: the built-in group
    bool allGroups = false;
    QString format;    // vcard4, vcard3 or csv; empty: from the file's extension
    QString separator; // for CSV: "," (the default), ";" or "tab"
    QString folder;    // the data folder; empty: the working folder
};

struct ImportOptions
{
    QString file;           // the file to read
    QString group;          // a group by its exact name, made when missing; empty: the built-in group
    bool allGroups = false; // each contact into the group its file names
    QString columns;        // for a CSV file of unknown layout: "name,1,2,-,3"
    QString folder;         // the data folder; empty: the working folder
};

// Exit status 0 with one line of counts on `out`, or 2 with a message on `err`.
int runExportCommand(const ExportOptions &options, QTextStream &out, QTextStream &err);
int runImportCommand(const ImportOptions &options, QTextStream &out, QTextStream &err);

} // namespace karteko
