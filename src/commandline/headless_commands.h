// The commands that run without a window: each reads and writes the data
// folder (already the working folder when it runs) and returns ExitSuccess,
// or ExitFailure after telling why on `err` (one line, "karteko: ...").
//
// A command's options are parsed into CommandLineOptions (command_line.cpp,
// which also checks which settings go with which command); its run is one
// case of the switch in runHeadlessCommand, or of runPaintingCommand for a
// command that draws pages.
#pragma once

#include "commandline/command_line.h"

class QTextStream;

namespace karteko {

// A command that draws pages (fonts, a PDF writer) needs a graphical
// application object, run on the offscreen platform: runPaintingCommand
// (painting_commands.h). Every other one runs here on the core application.
bool commandNeedsPainting(HeadlessCommand command);

int runHeadlessCommand(const CommandLineOptions &options, QTextStream &out, QTextStream &err);

} // namespace karteko
