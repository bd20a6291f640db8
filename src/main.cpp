// Karteko: an address book with envelope printing. Its data lives in the
// folder it is started from.
#include "mainwindow/app_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/settings_store.h"
#include "storage/disk.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karteko"));
    QApplication::setOrganizationName(QStringLiteral("Karteko"));
    QApplication::setApplicationVersion(QStringLiteral("99.7"));

    karteko::Disk disk;
    karteko::SettingsStore settings;
    karteko::AppState state(disk, settings);
    karteko::Form1 window(state);
    window.show();
    return QApplication::exec();
}
