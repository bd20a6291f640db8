#include "commandline/painting_commands.h"

#include "commandline/headless_commands.h"

#include <QTextStream>

namespace karteko {

int runPaintingCommand(const CommandLineOptions &options, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(out);
    switch (options.command) {
    case HeadlessCommand::PrintPdf:
        return commandNotAvailable(QStringLiteral("--print-pdf"), err);
    case HeadlessCommand::Export:
    case HeadlessCommand::Import:
    case HeadlessCommand::None:
        break;
    }
    return runHeadlessCommand(options, out, err);
}

} // namespace karteko
