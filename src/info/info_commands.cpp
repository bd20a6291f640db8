#include "info/info_commands.h"

namespace karteko {

void runAbout(Form1 &) {}
void runWarning(Form1 &) {}
void runAbbreviations(Form1 &) {}

} // namespace karteko
