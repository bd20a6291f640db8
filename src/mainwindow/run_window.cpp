#include "mainwindow/run_window.h"

#include "common/app_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/quit_signals.h"
#include "storage/disk.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>

namespace karteko {

int runMainWindow(SettingsStore &settings)
{
    // TERM, HUP and INT end the program through its normal shutdown.
    QuitSignals quitSignals;
    bool endedBySignal = false;
    QObject::connect(&quitSignals, &QuitSignals::received, &quitSignals, [&endedBySignal] {
        // Every event loop ends, the modal ones too; the shutdown follows.
        endedBySignal = true;
        QCoreApplication::exit(0);
    });

    Disk disk;
    AppState state(disk, settings);
    Form1 window(state);
    // The session manager asks for the data before it ends the session: the
    // settings are saved then, and again when it ends the program.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.saveSettings(Form1::SaveReport::Terminal); });
    // A session that starts the program again starts it on the same data
    // folder, not in whatever folder the session manager works in.
    QObject::connect(qApp, &QGuiApplication::saveStateRequest, &window, [](QSessionManager &manager) {
        manager.setRestartCommand({QCoreApplication::applicationFilePath(), QDir::currentPath()});
    });

    // A signal may come while the start-up still shows a message (another
    // copy at work on the folder): the program then ends without going on.
    int status = 0;
    if (!endedBySignal) {
        window.show();
        status = QApplication::exec();
    }
    // Whatever ended the loop, the shutdown runs once: the Add dialog closed,
    // the settings saved. After a signal no one is there to answer a box.
    window.shutDown(endedBySignal ? Form1::SaveReport::Terminal : Form1::SaveReport::Window);
    return endedBySignal ? 0 : status;
}

} // namespace karteko
