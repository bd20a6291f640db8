// The commands of the main window that open this room's dialogs.
#pragma once

namespace karteko {

class Form1;

void runNewGroup(Form1 &window);
void runRenameGroup(Form1 &window);
void runDeleteGroup(Form1 &window);

} // namespace karteko
