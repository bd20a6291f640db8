// Karteko: an address book with envelope printing. Its data lives in the
// folder it is started from, the folder named on the command line, or (from
// the desktop menu) a data folder of its own.
//
// The command line is read before any window exists: --help, --version and
// the headless commands run without a display.
#include "commandline/command_line.h"
#include "commandline/headless_commands.h"
#include "commandline/open_data_folder.h"
#include "commandline/painting_commands.h"
#include "commandline/data_folder.h"
#include "mainwindow/app_state.h"
#include "mainwindow/language.h"
#include "mainwindow/main_window.h"
#include "mainwindow/quit_signals.h"
#include "mainwindow/settings_store.h"
#include "storage/disk.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QSessionManager>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Karteko"));
    QCoreApplication::setOrganizationName(QStringLiteral("Karteko"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARTEKO_VERSION));
}

// The headless command in its data folder, which must exist.
int runHeadless(const karteko::CommandLineOptions &options, int argc, char *argv[])
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString folder = karteko::chosenDataFolder(options);
    if (karteko::folderState(folder) != karteko::FolderState::Folder || !karteko::enterFolder(folder)) {
        err << "karteko: the data folder " << QDir::toNativeSeparators(folder) << " does not exist.\n";
        return karteko::ExitFailure;
    }
    if (!karteko::commandNeedsPainting(options.command))
        return karteko::runHeadlessCommand(options, out, err);
    // Drawing pages needs fonts and a paint engine, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    nameTheProgram();
    return karteko::runPaintingCommand(options, out, err);
}

// The window needs a display; without one the toolkit would abort.
bool displayAvailable(const QStringList &arguments)
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || arguments.contains(QStringLiteral("-platform"))
        || arguments.contains(QStringLiteral("--platform"));
}

// The icon of every window, drawn in the sizes a desktop asks for.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/karteko-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    karteko::CommandLineOptions options;
    {
        const QCoreApplication reader(argc, argv);
        nameTheProgram();
        options = karteko::parseCommandLine(QCoreApplication::arguments());
        QTextStream out(stdout);
        QTextStream err(stderr);
        switch (options.action) {
        case karteko::CommandLineOptions::Action::Help:
            out << options.helpText;
            return karteko::ExitSuccess;
        case karteko::CommandLineOptions::Action::Version:
            out << karteko::versionText() << '\n';
            return karteko::ExitSuccess;
        case karteko::CommandLineOptions::Action::Error:
            err << "karteko: " << options.error << "\nTry 'karteko --help' for more information.\n";
            return karteko::ExitFailure;
        case karteko::CommandLineOptions::Action::Headless:
            if (!karteko::commandNeedsPainting(options.command))
                return runHeadless(options, argc, argv);
            break;
        case karteko::CommandLineOptions::Action::Window:
            if (!displayAvailable(QCoreApplication::arguments())) {
                err << "karteko: no display to open the window on (DISPLAY is not set).\n"
                       "Try 'karteko --help' for the commands that need none.\n";
                return karteko::ExitFailure;
            }
            break;
        }
    }
    if (options.action == karteko::CommandLineOptions::Action::Headless)
        return runHeadless(options, argc, argv);

    QApplication app(argc, argv);
    nameTheProgram();
    // TERM, HUP and INT end the program through its normal shutdown.
    karteko::QuitSignals quitSignals;
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.karteko.Karteko"));

    karteko::SettingsStore::keepToolkitSettingsOff();
    karteko::SettingsStore settings;
    {
        // The folder question speaks the language the user chose last.
        karteko::TranslationSwitcher translations;
        translations.switchTo(
            karteko::languageOf(karteko::languageCodeFromStored(settings.readText(
                QStringLiteral("Language"), QStringLiteral("Lang"), QStringLiteral("E")))));
        int status = karteko::ExitSuccess;
        if (!karteko::DataFolderOpener::open(options, status))
            return status;
    }

    karteko::Disk disk;
    karteko::AppState state(disk, settings);
    karteko::Form1 window(state);

    bool endedBySignal = false;
    QObject::connect(&quitSignals, &karteko::QuitSignals::received, &app, [&endedBySignal] {
        // Every event loop ends, the modal ones too; the shutdown follows.
        endedBySignal = true;
        QCoreApplication::exit(karteko::ExitSuccess);
    });
    // The session manager asks for the data before it ends the session: the
    // settings are saved then, as at a quit, and again when it ends us.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.saveSettings(karteko::Form1::SaveReport::Terminal); });

    window.show();
    const int status = QApplication::exec();
    // Whatever ended the loop (the window closed, a signal, the session),
    // the shutdown runs once: the Add dialog closed, the settings saved.
    window.shutDown(endedBySignal ? karteko::Form1::SaveReport::Terminal : karteko::Form1::SaveReport::Window);
    return endedBySignal ? karteko::ExitSuccess : status;
}
