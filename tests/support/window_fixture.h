// What the window tests share besides the core fixture: the running main
// window over the current folder, and a main() with a GUI application.
#pragma once

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/settings_store.h"
#include "mainwindow/main_window.h"
#include "storage/disk.h"
#include "support/failing_disk.h"
#include "support/modal_driver.h"
#include "support/test_fixture.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <utility>

class QAction;

namespace karteko::test {

// A running main window over the current folder, shown and active, on a disk
// its owner keeps alive for as long as the window lives.
class MainWindowOn
{
public:
    explicit MainWindowOn(Disk &disk);
    ~MainWindowOn();
    MainWindowOn(const MainWindowOn &) = delete;
    MainWindowOn &operator=(const MainWindowOn &) = delete;

    SettingsStore settings;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Form1> window;

    template <typename T = QObject> T *find(const QString &name) const { return window->findChild<T *>(name); }
    QAction *action(const QString &name) const;

    // Key presses go to the focused widget, as a user's would.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

    // Chooses the menu command and runs `work` on the modal window it opens,
    // as driveModal does; false when none opened.
    template <typename Work> bool drive(const QString &command, Work &&work) const
    {
        return driveModal([&] { action(command)->trigger(); }, std::forward<Work>(work));
    }
};

namespace detail {
// Holds the disk, so that it is made before the window and outlives it.
template <typename DiskType> struct DiskOfHarness
{
    DiskType disk;
};
} // namespace detail

// The main window on a disk of its own of the given kind: a FailingDisk (a
// real disk unless told to fail) by default, or a disk of a test's own that
// counts or records what the program asks of it.
template <typename DiskType = FailingDisk>
class BasicMainWindowHarness : private detail::DiskOfHarness<DiskType>, public MainWindowOn
{
public:
    BasicMainWindowHarness() : MainWindowOn(detail::DiskOfHarness<DiskType>::disk) {}
    using detail::DiskOfHarness<DiskType>::disk;
};

using MainWindowHarness = BasicMainWindowHarness<FailingDisk>;

} // namespace karteko::test

// A window test program's main(): its own environment, then the test class.
#define KARTEKO_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        karteko::test::prepareProcessEnvironment();                                                                    \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
