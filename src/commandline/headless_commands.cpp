/*
 * Turns the parsed command line into the option struct of one exchange or sync command and runs
 * it. runHeadlessCommand picks the command and hands it to runExchange, which collects the
 * message, puts the program's name before it and reduces the status to ExitSuccess or ExitFailure.
 * PrintPdf is not run here; commandNeedsPainting tells a caller so beforehand.
 */
#include "commandline/headless_commands.h"

#include "exchange/exchange_commands.h"
#include "sync/sync_commands.h"

#include <QTextStream>

namespace karteko {

namespace {

// Runs an exchange command; its message on the standard error is told, like
// every message of the program there, after the program's name.
template <typename Options>
int runExchange(int (*command)(const Options &, QTextStream &, QTextStream &), const Options &options, QTextStream &out,
                QTextStream &err)
{
    // The message is held back until the command has returned, so the prefix is written once, and
    // only when there is something to tell.
    QString message;
    QTextStream messageStream(&message);
    const int status = command(options, out, messageStream);
    messageStream.flush();
    // Results go out before the message is written, which keeps them in that order when both
    // streams end on one terminal.
    out.flush();
    if (!message.isEmpty())
        err << "karteko: " << message;
    err.flush();
    // Any status but 0 becomes ExitFailure: a command that returns 1 ends with 2.
    return status == 0 ? ExitSuccess : ExitFailure;
}

} // namespace

bool commandNeedsPainting(HeadlessCommand command)
{
    return command == HeadlessCommand::PrintPdf;
}

int runHeadlessCommand(const CommandLineOptions &options, QTextStream &out, QTextStream &err)
{
    switch (options.command) {
    case HeadlessCommand::Export: {
        ExportOptions exportOptions;
        exportOptions.file = options.commandFile;
        exportOptions.group = options.group;
        exportOptions.allGroups = options.allGroups;
        exportOptions.format = options.format;
        exportOptions.separator = options.separator;
        return runExchange(&runExportCommand, exportOptions, out, err);
    }
    case HeadlessCommand::Import: {
        ImportOptions importOptions;
        importOptions.file = options.commandFile;
        importOptions.group = options.group;
        importOptions.allGroups = options.allGroups;
        importOptions.columns = options.columns;
        return runExchange(&runImportCommand, importOptions, out, err);
    }
    case HeadlessCommand::Link:
    case HeadlessCommand::Sync:
    case HeadlessCommand::Unlink: {
        SyncOptions syncOptions;
        syncOptions.url = options.serverUrl;
        syncOptions.user = options.user;
        syncOptions.passwordStdin = options.passwordStdin;
        syncOptions.group = options.group;
        syncOptions.allGroups = options.allGroups;
        syncOptions.addressBook = options.addressBook;
        syncOptions.certificate = options.trustCertificate;
        syncOptions.confirmDeletions = options.confirmDeletions;
        // The conditional needs all three functions to have one signature, from which runExchange
        // also deduces Options. Unlink is whatever is neither Link nor Sync, so a further case
        // label above needs its own branch here.
        auto command = options.command == HeadlessCommand::Link   ? &runLinkCommand
                       : options.command == HeadlessCommand::Sync ? &runSyncCommand
                                                                  : &runUnlinkCommand;
        return runExchange(command, syncOptions, out, err);
    }
    case HeadlessCommand::PrintPdf:
    case HeadlessCommand::None:
        break;
    }
    err << "karteko: no command to run.\n";
    err.flush();
    return ExitFailure;
}

} // namespace karteko
