// The commands of the main window that open this room's dialogs.
#pragma once

#include <QString>

namespace karteko {

class StateViews;

void runPrintAddress(StateViews &window);
void runPrintSeveralAddresses(StateViews &window);
// The File menu's caption of the command above, in the installed language.
QString printSeveralAddressesCaption();

} // namespace karteko
