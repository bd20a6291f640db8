// The commands of the main window that open this room's dialogs.
#pragma once

namespace karteko {

class Form1;

void runAddAddress(Form1 &window);
void runModifyAddress(Form1 &window);
void runDeleteAddress(Form1 &window);

} // namespace karteko
