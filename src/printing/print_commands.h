// The commands of the main window that open this room's dialogs.
#pragma once

#include <QString>

namespace karteko {

struct AppState;
class StateViews;

void runPrintAddress(StateViews &window);
void runPrintSeveralAddresses(StateViews &window);
// The File menu's caption of the command above, in the chosen language.
QString printSeveralAddressesCaption(const AppState &state);

} // namespace karteko
