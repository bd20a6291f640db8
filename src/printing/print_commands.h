// The commands of the main window that open this room's dialogs.
#pragma once

namespace karteko {

class Form1;

void runPrintAddress(Form1 &window);

} // namespace karteko
