// The printing dialogs' buttons: Enter presses the focused button, and no
// button is a default button that Enter elsewhere would press.
#pragma once

class QDialog;

namespace karteko {

// Call once every button of the dialog exists (after chainLineBoxes).
void pressFocusedButtonOnEnter(QDialog *dialog);

} // namespace karteko
