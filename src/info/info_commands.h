// The commands of the main window that open this room's dialogs.
#pragma once

namespace karteko {

class StateViews;

void runAbout(StateViews &window);
void runWarning(StateViews &window);
void runAbbreviations(StateViews &window);

} // namespace karteko
