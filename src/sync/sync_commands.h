// The sync commands without a window: link a group with an address book on a
// contacts server, sync the linked groups, unlink one. Each runs in the data
// folder (the working folder), prints one line per group and returns 0, or 2
// after a message on `err`.
#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

namespace karteko {

struct SyncOptions
{
    QString url;  // --link URL
    QString user; // --user
    bool passwordStdin = false;
    QString group; // --group NAME; empty: the built-in group (--link, --unlink) or every linked group (--sync)
    bool allGroups = false;
    QString addressBook; // --address-book NAME
    QString certificate; // --trust-certificate SHA256
    bool confirmDeletions = false;
    // Reads the password line (standard input by default).
    std::function<QString()> readPasswordLine;
};

int runLinkCommand(const SyncOptions &options, QTextStream &out, QTextStream &err);
int runSyncCommand(const SyncOptions &options, QTextStream &out, QTextStream &err);
int runUnlinkCommand(const SyncOptions &options, QTextStream &out, QTextStream &err);

} // namespace karteko
