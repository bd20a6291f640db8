// The commands of the main window that open this room's dialogs.
#pragma once

namespace karteko {

class Form1;

void runAbout(Form1 &window);
void runWarning(Form1 &window);
void runAbbreviations(Form1 &window);

} // namespace karteko
