#include "support/window_fixture.h"

#include <QAction>

namespace karteko::test {

MainWindowOn::MainWindowOn(Disk &disk)
{
    state = std::make_unique<AppState>(disk, settings);
    window = std::make_unique<Form1>(*state);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("main window did not become active");
}

MainWindowOn::~MainWindowOn()
{
    window.reset();
}

QAction *MainWindowOn::action(const QString &name) const
{
    // The user groups' items exist once the Groups menu has been opened; a
    // test looks at them as the menu would show them now.
    if (name.startsWith(QLatin1String("mnua_")))
        window->fillGroupsMenu();
    return window->findChild<QAction *>(name);
}

void MainWindowOn::key(int key, Qt::KeyboardModifiers modifiers) const
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow() ? QApplication::activeWindow() : window.get();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

} // namespace karteko::test
