// The commands of the main window that open this room's dialogs.
#pragma once

class QWidget;

namespace karteko {

class Form1;

void runFindFirst(Form1 &window);
void runFindNext(Form1 &window);

// The find-first walk for the words in the state: the hit is brought on screen
// and "Find next word" enabled, or the miss is reported (over
// `messageParent`, the main window when none is given).
void findFirstAndShow(Form1 &window, QWidget *messageParent = nullptr);

// The find-next walk from the selected entry on: the hit is brought on screen,
// or the miss is reported and "Find next word" disabled.
void findNextAndShow(Form1 &window);

} // namespace karteko
