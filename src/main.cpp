// Karteko: an address book with envelope printing. Its data lives in the
// folder it is started from, the folder named on the command line, or (from
// the desktop menu) a data folder of its own.
//
// The command line is read before any window exists: --help, --version and
// the headless commands run without a display.
#include "commandline/command_line.h"
#include "commandline/data_folder.h"
#include "commandline/headless_commands.h"
#include "commandline/open_data_folder.h"
#include "commandline/painting_commands.h"
#include "common/language.h"
#include "common/settings_store.h"
#include "mainwindow/run_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Karteko"));
    QCoreApplication::setOrganizationName(QStringLiteral("Karteko"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KARTEKO_VERSION));
}

// The toolkit looks into the runtime folder while it starts (and complains on
// the standard error when XDG_RUNTIME_DIR is unset or not the user's private
// folder, making one in the temporary folder). A headless command uses no
// runtime folder: while the toolkit starts, an unusable one is replaced by a
// private folder of the command's own, removed at its end; the variable is
// then put back as it was, so that the folder locks stay where every copy
// looks for them.
class ToolkitRuntimeFolder
{
public:
    ToolkitRuntimeFolder()
        : m_before(qgetenv("XDG_RUNTIME_DIR")), m_wasSet(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        const QFileInfo info(QFile::decodeName(m_before));
        constexpr QFile::Permissions privateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        const bool usable = !m_before.isEmpty() && info.isDir() && !info.isSymLink() && info.ownerId() == geteuid() &&
                            info.permissions() == privateFolder;
        if (usable)
            return;
        m_own = std::make_unique<QTemporaryDir>();
        if (m_own->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_own->path()));
    }
    ToolkitRuntimeFolder(const ToolkitRuntimeFolder &) = delete;
    ToolkitRuntimeFolder &operator=(const ToolkitRuntimeFolder &) = delete;

    void restore() const
    {
        if (m_wasSet)
            qputenv("XDG_RUNTIME_DIR", m_before);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QByteArray m_before;
    bool m_wasSet;
    std::unique_ptr<QTemporaryDir> m_own; // made private (0700) by the system's mkdtemp
};

// The headless command in its data folder, which must exist.
int runHeadless(karteko::CommandLineOptions options, int argc, char *argv[])
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // FILE is named from where the program was started, not from the data folder.
    if (!options.commandFile.isEmpty())
        options.commandFile = QDir::current().absoluteFilePath(options.commandFile);
    const QString folder = karteko::chosenDataFolder(options);
    // The desktop's own folder is the program's to make, as for the window.
    if (options.desktopFolder && karteko::folderState(folder) == karteko::FolderState::Missing &&
        !karteko::createFolder(folder)) {
        err << "karteko: the data folder " << QDir::toNativeSeparators(folder) << " could not be created.\n";
        return karteko::ExitFailure;
    }
    if (const QString problem = karteko::enterCommandFolder(folder); !problem.isEmpty()) {
        err << "karteko: " << problem << '\n';
        return karteko::ExitFailure;
    }
    if (!karteko::commandNeedsPainting(options.command))
        return karteko::runHeadlessCommand(options, out, err);
    // Drawing pages needs fonts and a paint engine, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const ToolkitRuntimeFolder runtime;
    QGuiApplication app(argc, argv);
    runtime.restore();
    nameTheProgram();
    return karteko::runPaintingCommand(options, out, err);
}

// The window needs a display; without one the toolkit would abort.
bool displayAvailable(const QStringList &arguments)
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || arguments.contains(QStringLiteral("-platform")) ||
           arguments.contains(QStringLiteral("--platform"));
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
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.karteko.Karteko"));

    karteko::SettingsStore::keepToolkitSettingsOff();
    karteko::SettingsStore settings;
    {
        // The folder question speaks the language the user chose last.
        karteko::TranslationSwitcher translations;
        translations.switchTo(
            karteko::languageOf(karteko::languageCodeFromStored(settings.read(karteko::LanguageKey))));
        int status = karteko::ExitSuccess;
        if (!karteko::DataFolderOpener::open(options, status))
            return status;
    }

    return karteko::runMainWindow(settings);
}
