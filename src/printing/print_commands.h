// The commands of the main window that open this room's dialogs.
#pragma once

#include <QString>

namespace karteko {

class Form1;

void runPrintAddress(Form1 &window);
void runPrintSeveralAddresses(Form1 &window);
// The File menu's caption of the command above, in the installed language.
QString printSeveralAddressesCaption();

} // namespace karteko
