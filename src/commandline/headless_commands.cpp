#include "commandline/headless_commands.h"

#include <QTextStream>

namespace karteko {

bool commandNeedsPainting(HeadlessCommand command) { return command == HeadlessCommand::PrintPdf; }

int commandNotAvailable(const QString &option, QTextStream &err)
{
    err << "karteko: " << option << " is not available in this version.\n";
    err.flush();
    return ExitFailure;
}

int runHeadlessCommand(const CommandLineOptions &options, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(out);
    switch (options.command) {
    case HeadlessCommand::Export:
        return commandNotAvailable(QStringLiteral("--export"), err);
    case HeadlessCommand::Import:
        return commandNotAvailable(QStringLiteral("--import"), err);
    case HeadlessCommand::PrintPdf:
    case HeadlessCommand::None:
        break;
    }
    err << "karteko: no command to run.\n";
    err.flush();
    return ExitFailure;
}

} // namespace karteko
