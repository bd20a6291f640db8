// The commands of the main window that open this room's dialogs.
#pragma once

namespace karteko {

class StateViews;

void runNewGroup(StateViews &window);
void runRenameGroup(StateViews &window);
void runDeleteGroup(StateViews &window);

} // namespace karteko
