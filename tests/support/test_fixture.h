// What every test program shares: its own settings and runtime folders, a
// working folder per test, and fixture bytes written independently of the
// program's own writer.
#pragma once

#include "mainwindow/app_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/settings_store.h"
#include "storage/disk.h"
#include "support/failing_disk.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace karteko::test {

// Points the settings and runtime folders at fresh temporary folders; call
// before the application object exists.
void prepareProcessEnvironment();

// Removes every stored setting of the program.
void clearSettings();

// A fresh, empty working folder made current for as long as it lives.
class WorkFolder
{
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;
    QStringList entries() const; // every name in the folder, hidden ones too

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// Stored bytes of lines, made without the program's codec: the rotation is
// written out here again, and the few non-ASCII letters the tests use are
// mapped by a table of their Windows-1250 codes.
QByteArray storedBytes(const QStringList &lines);

// A running main window over the current folder, shown and active.
class MainWindowHarness
{
public:
    MainWindowHarness();
    ~MainWindowHarness();

    FailingDisk disk; // a real disk unless told to fail
    SettingsStore settings;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Form1> window;

    template <typename T = QObject>
    T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    class QAction *action(const QString &name) const;

    // Key presses go to the focused widget, as a user's would.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
};

} // namespace karteko::test

// A test program's main(): its own environment, then the test class.
#define KARTEKO_TEST_MAIN(TestClass)                                                                               \
    int main(int argc, char **argv)                                                                                \
    {                                                                                                              \
        karteko::test::prepareProcessEnvironment();                                                                \
        QApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                   \
        TestClass tc;                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                                      \
    }
