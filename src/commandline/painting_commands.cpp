/*
 * Runs PrintPdf with its settings copied into PrintPdfOptions and passes the other commands on to
 * runHeadlessCommand, so a caller may hand over any of them.
 */
#include "commandline/painting_commands.h"

#include "commandline/headless_commands.h"
#include "printing/print_pdf_command.h"

#include <QTextStream>

namespace karteko {

int runPaintingCommand(const CommandLineOptions &options, QTextStream &out, QTextStream &err)
{
    switch (options.command) {
    case HeadlessCommand::PrintPdf: {
        PrintPdfOptions print;
        print.file = options.commandFile;
        print.group = options.group;
        print.allGroups = options.allGroups;
        print.labels = options.labels;
        // An empty labels string alone could not tell an empty value from an option not given.
        print.labelsGiven = options.labelsSet;
        print.firstLabel = options.firstLabel;
        // Status and messages bypass runExchange, so nothing here adds the prefix or maps the
        // status.
        return runPrintPdfCommand(print, out, err);
    }
    case HeadlessCommand::Export:
    case HeadlessCommand::Import:
    case HeadlessCommand::Link:
    case HeadlessCommand::Sync:
    case HeadlessCommand::Unlink:
    case HeadlessCommand::None:
        break;
    }
    return runHeadlessCommand(options, out, err);
}

} // namespace karteko
