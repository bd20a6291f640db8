// Before the main window opens: makes the chosen data folder the working
// folder. The desktop's own folder is created without asking; a FOLDER given
// on the command line that does not exist is created after a question in the
// window (Yes creates it, No ends the program). Every refusal or failure is
// also written to the standard error, for a start from a terminal.
#pragma once

#include "commandline/command_line.h"

#include <QCoreApplication>

namespace karteko {

class DataFolderOpener
{
    Q_DECLARE_TR_FUNCTIONS(DataFolderOpener)

public:
    // True when the folder is the working folder now; otherwise the program
    // ends with `exitStatus` (ExitSuccess when the user chose not to create
    // the folder, ExitFailure when it could not be made or entered).
    static bool open(const CommandLineOptions &options, int &exitStatus);
};

} // namespace karteko
