// The program's command line: what the user asked for, parsed without any
// window, so that the commands that need no display run without one.
#pragma once

#include <QString>
#include <QStringList>

namespace karteko {

// Commands that run without a window and end the program when done.
enum class HeadlessCommand {
    None,
    Export,   // --export FILE
    Import,   // --import FILE
    PrintPdf, // --print-pdf FILE
    Link,     // --link URL
    Sync,     // --sync
    Unlink,   // --unlink
};

// The exit status of the program: 0 when it did what was asked, 2 when it
// could not (with a message on the standard error).
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 2;

struct CommandLineOptions
{
    enum class Action {
        Window,   // open the main window on the data folder
        Help,     // print the usage (helpText) and end
        Version,  // print the version and end
        Headless, // run `command` and end
        Error,    // print `error` and end with ExitFailure
    };
    Action action = Action::Window;
    QString error;    // for Error: one line, without the program name
    QString helpText; // the usage, for Help

    // The data folder: `folder` as given, or the desktop's own folder, or
    // (neither) the working folder.
    QString folder;
    bool desktopFolder = false; // --desktop

    // The headless command and its settings, as typed; the command checks
    // their values itself.
    HeadlessCommand command = HeadlessCommand::None;
    QString commandFile;    // FILE of --export, --import, --print-pdf
    QString group;          // --group NAME
    bool allGroups = false; // --all-groups
    QString format;         // --format (export)
    QString separator;      // --separator (export)
    bool separatorSet = false;
    QString columns; // --columns MAP (import)
    QString labels;  // --labels GRID (print-pdf)
    bool labelsSet = false;
    int firstLabel = 0; // --first-label N (print-pdf), 0 when not given
    // The contacts server's commands.
    QString serverUrl;             // --link URL
    QString user;                  // --user NAME
    bool passwordStdin = false;    // --password-stdin
    QString addressBook;           // --address-book NAME
    QString trustCertificate;      // --trust-certificate SHA256
    bool confirmDeletions = false; // --confirm-deletions
};

// Parses the arguments, the program's own name first (as
// QCoreApplication::arguments() gives them). Options of the toolkit itself
// (-platform, -style, -session and the like) are accepted and ignored here.
CommandLineOptions parseCommandLine(const QStringList &arguments);

// "Karteko 99.7", the line of --version.
QString versionText();

// The data folder the options name, as an absolute path: FOLDER, the desktop
// folder, or the working folder.
QString chosenDataFolder(const CommandLineOptions &options);

// The desktop menu entry's data folder: $XDG_DATA_HOME/Karteko, that is
// ~/.local/share/Karteko unless XDG_DATA_HOME says otherwise.
QString desktopDataFolder();

} // namespace karteko
