// The main window's whole life: built over the working folder, shown, run
// until the program ends, and shut down once however it ends (the window
// closed, a quit signal, the session ending, a Quit event).
#pragma once

namespace karteko {

class SettingsStore;

// Returns the exit status: 0 unless the event loop was ended with another.
int runMainWindow(SettingsStore &settings);

} // namespace karteko
