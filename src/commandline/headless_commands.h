// The commands that run without a window: each reads and writes the data
// folder (already the working folder when it runs) and returns ExitSuccess,
// or ExitFailure after telling why on `err`.
#pragma once

#include "commandline/command_line.h"

class QTextStream;

namespace karteko {

// A command that draws pages (fonts, a PDF writer) needs a graphical
// application object, run on the offscreen platform: runPaintingCommand
// (painting_commands.h). Every other one runs here on the core application.
bool commandNeedsPainting(HeadlessCommand command);

int runHeadlessCommand(const CommandLineOptions &options, QTextStream &out, QTextStream &err);

// The line a command prints before ending with ExitFailure when it has not
// been built into this program.
int commandNotAvailable(const QString &option, QTextStream &err);

} // namespace karteko
