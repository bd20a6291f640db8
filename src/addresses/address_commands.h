// The commands of the main window that open this room's dialogs.
#pragma once

namespace karteko {

class StateViews;

void runAddAddress(StateViews &window);
void runModifyAddress(StateViews &window);
void runDeleteAddress(StateViews &window);

} // namespace karteko
