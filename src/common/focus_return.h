// The keyboard given back to the window that opened a dialog once the
// dialog closes.
#pragma once

class QWidget;

namespace karteko {

// From now on, whenever a dialog or message box closes, the window that
// opened it is activated again, so that the keyboard never lands on no
// window (a window manager may give the focus to none when a message box and
// the dialog under it close one after the other). Safe to call more than once.
void returnFocusToOpeners();

// Activates a window that is shown, unless a modal window above it or an open
// pop-up menu should keep the keyboard.
void activateOpener(QWidget *window);

} // namespace karteko
