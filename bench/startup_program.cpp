// The program's own start-up (the same code as its main), ending after the
// main window's first frame: what a user waits for, as a whole process.
#include "first_frame.h"

#include "common/app_state.h"
#include "common/settings_store.h"
#include "mainwindow/main_window.h"
#include "storage/disk.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karteko"));
    QApplication::setOrganizationName(QStringLiteral("Karteko"));

    karteko::Disk disk;
    karteko::SettingsStore settings;
    karteko::AppState state(disk, settings);
    karteko::Form1 window(state);
    new karteko::bench::QuitAfterFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
