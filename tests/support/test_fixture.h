// What every test program shares: its own settings and runtime folders, a
// working folder per test, and fixture bytes written independently of the
// program's own writer. QtCore only: the core tests use it without a window.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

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

// The ten lines of an entry: the given first lines, then empty ones.
QStringList entry(QStringList lines);

// The lines of several entries one after the other, each made whole.
QStringList entries(const QList<QStringList> &list);

} // namespace karteko::test

// A core test program's main(): its own environment, then the test class,
// with no window system at all.
#define KARTEKO_CORE_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        karteko::test::prepareProcessEnvironment();                                                                    \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
