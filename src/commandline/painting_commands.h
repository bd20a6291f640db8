// The headless commands that draw pages; they run on a graphical application
// object on the offscreen platform, so they need no display either.
#pragma once

#include "commandline/command_line.h"

class QTextStream;

namespace karteko {

int runPaintingCommand(const CommandLineOptions &options, QTextStream &out, QTextStream &err);

} // namespace karteko
