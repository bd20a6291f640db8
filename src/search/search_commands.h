// The commands of the main window that open this room's dialogs.
#pragma once

class QWidget;

namespace karteko {

class StateViews;

void runFindFirst(StateViews &window);
void runFindNext(StateViews &window);

// The find-first walk for the words in the state: the hit is brought on screen
// and "Find next word" enabled, or the miss is reported (over
// `messageParent`, the main window when none is given).
void findFirstAndShow(StateViews &window, QWidget *messageParent = nullptr);

// The find-next walk from the selected entry on: the hit is brought on screen,
// or the miss is reported and "Find next word" disabled.
void findNextAndShow(StateViews &window);

} // namespace karteko
