// Two real copies of the program on one folder: the second is warned at its
// start, neither ever writes over what the other saved, however slow its
// save, and a save whose folder could not be synced is told.
#include "common/localized_messages.h"
#include "mainwindow/folder_lock.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/folder_key.h"
#include "storage/group_file.h"
#include "support/test_fixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace karteko;

namespace {

QByteArray groupOf(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines += test::entry({name});
    return test::storedBytes(lines);
}

// A process run under strace: the leak checker of a sanitizer build cannot
// work under ptrace and would fail the run, so it is left out there.
void leaveOutLeakCheck(QProcessEnvironment &env)
{
    const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (options.isEmpty() ? QString() : options + u':') + QStringLiteral("detect_leaks=0"));
}

QProcessEnvironment tracedEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    leaveOutLeakCheck(env);
    return env;
}

// One copy: the program's main window in a process of its own, driven by
// commands (see copy_driver.cpp).
class Copy
{
public:
    // `wrapper` runs the copy under another program (strace).
    Copy(const QString &folder, const QString &runtime, QStringList wrapper = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime); // the same user's
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        if (!wrapper.isEmpty())
            leaveOutLeakCheck(env);
        m_process.setProcessEnvironment(env);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        const QString driver = QCoreApplication::applicationDirPath() + QStringLiteral("/copy_driver");
        if (wrapper.isEmpty())
            m_process.start(driver, {folder});
        else
            m_process.start(wrapper.takeFirst(), wrapper << driver << folder);
        startLines = readUntil("ready");
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The lines a command printed, "done" left out.
    QStringList run(const QString &command)
    {
        send(command);
        return answer();
    }
    // The same in two halves, for a command whose answer comes later.
    void send(const QString &command) { m_process.write(command.toUtf8() + '\n'); }
    QStringList answer() { return readUntil("done"); }

    int quit()
    {
        run(QStringLiteral("quit"));
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    void killHard()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    QStringList startLines;

private:
    QStringList readUntil(const QByteArray &last)
    {
        QStringList lines;
        while (true) {
            while (!m_process.canReadLine())
                if (!m_process.waitForReadyRead(20000))
                    return lines << QStringLiteral("(no answer)");
            const QByteArray line = m_process.readLine().trimmed();
            if (line == last)
                return lines;
            lines << QString::fromUtf8(line);
        }
    }

    QTemporaryDir m_config;
    QProcess m_process;
};

QStringList messagesIn(const QStringList &lines)
{
    QStringList messages;
    for (const QString &line : lines)
        if (line.startsWith(u"message|"))
            messages << line.mid(8);
    return messages;
}

QString valueIn(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines)
        if (line.startsWith(key + u'|'))
            return line.mid(key.size() + 1);
    return QStringLiteral("(none)");
}

QString names(const QByteArray &groupBytes)
{
    QStringList list;
    for (const AddressRecord &record : CurrentGroupTable(groupBytes).records())
        list << record.name();
    return list.join(u',');
}

// The built program's headless commands, and strace to slow them down or
// make a call of theirs fail.
QString program()
{
    return QStringLiteral(KARTEKO_BINARY);
}

QString strace()
{
    return QStandardPaths::findExecutable(QStringLiteral("strace"));
}

// strace's arguments that make the fsync calls `which` picks do `what`.
QStringList injecting(const QString &what, const QStringList &which = {})
{
    return QStringList{strace(), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                       QStringLiteral("/dev/null")} +
           which +
           QStringList{QStringLiteral("-e"), QStringLiteral("trace=fsync"), QStringLiteral("-e"),
                       QStringLiteral("inject=fsync:") + what};
}

QString vcardOf(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + QStringLiteral(".vcf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name.toUtf8() + "\r\nEND:VCARD\r\n") < 0)
        qFatal("vcardOf: cannot write %s", qPrintable(path));
    return path;
}

// Whether another process holds the folder's save turn now.
bool turnHeldElsewhere(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folderLockPath(folder, u"save")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsLost();
    void aCopyThatDiedLeavesNoWarning();
    void aSlowSaveIsWaitedFor();
    void aFailedFolderSyncIsTold_data();
    void aFailedFolderSyncIsTold();
};

void TestTwoCopies::nothingIsLost()
{
    const test::WorkFolder folder;
    const QTemporaryDir runtime;
    folder.write(BuiltInGroupFileName, groupOf({"Adams"}));
    const LocalizedMessages english = LocalizedMessages::current();

    Copy a(folder.path(), runtime.path());
    QCOMPARE(messagesIn(a.startLines), QStringList());
    Copy b(folder.path(), runtime.path());
    QCOMPARE(messagesIn(b.startLines), QStringList{english.msgSecondCopy});

    // A adds Anna; B, still showing the group as it read it, adds Bela: B is
    // told and shown Anna, and Bela goes in once B adds her again.
    QStringList out = a.run(QStringLiteral("add Anna"));
    QCOMPARE(messagesIn(out), QStringList());
    out = b.run(QStringLiteral("add Bela"));
    QCOMPARE(messagesIn(out), QStringList{english.msgChangedOutside});
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Adams,Anna"));
    out = b.run(QStringLiteral("add Bela"));
    QCOMPARE(messagesIn(out), QStringList());
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Adams,Anna,Bela"));
    out = a.run(QStringLiteral("add Cecil"));
    QCOMPARE(messagesIn(out), QStringList{english.msgChangedOutside});
    out = a.run(QStringLiteral("add Cecil"));
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Adams,Anna,Bela,Cecil"));
    QCOMPARE(folder.read(BuiltInGroupFileName), groupOf({"Adams", "Anna", "Bela", "Cecil"}));

    // Both create a group: each gets a number of its own, and both stay.
    out = a.run(QStringLiteral("group GA"));
    QCOMPARE(messagesIn(out), QStringList());
    QCOMPARE(valueIn(out, QStringLiteral("groups")), QStringLiteral("GA=addr0001.dat"));
    out = b.run(QStringLiteral("group GB"));
    QCOMPARE(messagesIn(out), QStringList());
    QCOMPARE(valueIn(out, QStringLiteral("groups")), QStringLiteral("GA=addr0001.dat,GB=addr0002.dat"));
    QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"GA", "addr0001.dat", "GB", "addr0002.dat"}));
    // Each shows its own new group; a name added there lands in the right file.
    out = a.run(QStringLiteral("add Dora"));
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Dora"));
    out = b.run(QStringLiteral("add Emil"));
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Emil"));
    QCOMPARE(folder.read(QStringLiteral("addr0001.dat")), groupOf({"Dora"}));
    QCOMPARE(folder.read(QStringLiteral("addr0002.dat")), groupOf({"Emil"}));

    QCOMPARE(a.quit(), 0);
    QCOMPARE(b.quit(), 0);
    // The lock lay outside the folder and is gone with its copy.
    QCOMPARE(folder.entries(), (QStringList{BuiltInGroupFileName, QStringLiteral("addr0001.dat"),
                                            QStringLiteral("addr0002.dat"), CatalogueFileName}));
    Copy c(folder.path(), runtime.path());
    QCOMPARE(messagesIn(c.startLines), QStringList());
    QCOMPARE(c.quit(), 0);
    QCOMPARE(folder.read(BuiltInGroupFileName), groupOf({"Adams", "Anna", "Bela", "Cecil"}));
}

void TestTwoCopies::aCopyThatDiedLeavesNoWarning()
{
    const test::WorkFolder folder;
    const QTemporaryDir runtime;
    {
        Copy a(folder.path(), runtime.path());
        QVERIFY(QFile::exists(
            QDir(runtime.path()).filePath(QFileInfo(FolderLock::lockFilePath(folder.path())).fileName())));
        a.killHard();
    }
    Copy b(folder.path(), runtime.path());
    QCOMPARE(messagesIn(b.startLines), QStringList());
    QCOMPARE(b.quit(), 0);
    QCOMPARE(folder.entries(), QStringList());
}

// One import's save is slowed by six seconds in its file's sync, longer than
// any wait a copy could give up after. A headless import and a window that
// save meanwhile wait for its rename; each then finds the group changed and
// says so, and whatever any copy reported saved is in the file.
void TestTwoCopies::aSlowSaveIsWaitedFor()
{
    QVERIFY2(!strace().isEmpty(), "strace is missing (scripts/install-deps.sh installs it)");
    const test::WorkFolder folder;
    const QTemporaryDir files;
    folder.write(BuiltInGroupFileName, groupOf({"Adams"}));
    const LocalizedMessages english = LocalizedMessages::current();
    // Every copy here is the same user's: one runtime folder, where the
    // folder's save lock lies.
    Copy window(folder.path(), qEnvironmentVariable("XDG_RUNTIME_DIR"));

    QProcess slow;
    slow.setProcessEnvironment(tracedEnvironment());
    const QStringList slowCommand =
        injecting(QStringLiteral("delay_enter=6000000:when=1")) +
        QStringList{program(), QStringLiteral("--import"), vcardOf(files, QStringLiteral("Anna")), folder.path()};
    slow.start(slowCommand.first(), slowCommand.mid(1));
    QVERIFY2(QTest::qWaitFor([&] { return turnHeldElsewhere(folder.path()); }, 20000),
             "the slowed import never took its turn");

    QProcess quick;
    quick.start(program(), {QStringLiteral("--import"), vcardOf(files, QStringLiteral("Bela")), folder.path()});
    window.send(QStringLiteral("add Cecil"));
    QVERIFY(quick.waitForFinished(30000));
    const QString atQuickEnd = names(folder.read(BuiltInGroupFileName));
    QVERIFY(slow.waitForFinished(30000));
    const QStringList windowLines = window.answer();
    QCOMPARE(slow.exitCode(), 0);

    // The quick import ended only after the slow one's rename: it waited.
    QVERIFY2(atQuickEnd.contains(u"Anna"),
             qPrintable(QStringLiteral("the waiting import saved without its turn: %1").arg(atQuickEnd)));
    // What the quick import reported is true: it read the group before the
    // rename and was told the group changed (or, started late on a busy
    // machine, read it after and saved).
    const QString final = names(folder.read(BuiltInGroupFileName));
    if (quick.exitCode() == 0) {
        QCOMPARE(final, QStringLiteral("Adams,Anna,Bela"));
    } else {
        QCOMPARE(quick.exitCode(), 2);
        QVERIFY2(quick.readAllStandardError().contains("changed by another program"), "the import did not say why");
        QCOMPARE(final, QStringLiteral("Adams,Anna"));
    }
    QCOMPARE(messagesIn(windowLines), QStringList{english.msgChangedOutside});
    // Shown as read again, after the slow import's save (and maybe the quick one's).
    const QString shown = valueIn(windowLines, QStringLiteral("names"));
    QVERIFY2(shown == u"Adams,Anna" || shown == final, qPrintable(shown));
    QCOMPARE(window.quit(), 0);
}

void TestTwoCopies::aFailedFolderSyncIsTold_data()
{
    QTest::addColumn<QString>("command"); // "import", or a command of the window's copy
    QTest::addColumn<QString>("names");   // of the built-in group, afterwards
    QTest::addColumn<QString>("groups");  // the window's groups, afterwards
    QTest::newRow("import") << "import"
                            << "Adams"
                            << "";
    QTest::newRow("window: Add address") << "add Anna"
                                         << "Adams,Anna"
                                         << "";
    QTest::newRow("window: New group") << "group GA"
                                       << ""
                                       << "GA=addr0001.dat";
}

// Every sync of the folder itself fails (strace matches the folder's own
// descriptor, not the files' in it): the save is told as failed. The new
// bytes were in place by then: the window shows them with its failed-save
// message, and the import that failed puts back what it had saved.
void TestTwoCopies::aFailedFolderSyncIsTold()
{
    QFETCH(QString, command);
    QFETCH(QString, names);
    QFETCH(QString, groups);
    QVERIFY2(!strace().isEmpty(), "strace is missing (scripts/install-deps.sh installs it)");
    const test::WorkFolder folder;
    const QTemporaryDir files;
    folder.write(BuiltInGroupFileName, groupOf({"Adams"}));
    const QStringList failing =
        injecting(QStringLiteral("error=EIO"), {QStringLiteral("-P"), QFileInfo(folder.path()).canonicalFilePath()});

    if (command == u"import") {
        QProcess import;
        import.setProcessEnvironment(tracedEnvironment());
        const QStringList line = failing + QStringList{program(), QStringLiteral("--import"),
                                                       vcardOf(files, QStringLiteral("Anna")), folder.path()};
        import.start(line.first(), line.mid(1));
        QVERIFY(import.waitForFinished(30000));
        QCOMPARE(import.exitCode(), 2);
        QVERIFY(import.readAllStandardError().contains("cannot be written"));
        QCOMPARE(::names(folder.read(BuiltInGroupFileName)), names);
        QCOMPARE(folder.entries(), QStringList{BuiltInGroupFileName});
        return;
    }
    Copy copy(folder.path(), qEnvironmentVariable("XDG_RUNTIME_DIR"), failing);
    const QStringList out = copy.run(command);
    QCOMPARE(messagesIn(out), QStringList{LocalizedMessages::current().msgCannotWrite});
    QCOMPARE(valueIn(out, QStringLiteral("names")), names);
    QCOMPARE(valueIn(out, QStringLiteral("groups")), groups);
    QCOMPARE(copy.quit(), 0);
    QCOMPARE(::names(folder.read(BuiltInGroupFileName)), command.startsWith(u"add") ? names : QStringLiteral("Adams"));
    if (!groups.isEmpty())
        QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"GA", "addr0001.dat"}));
}

KARTEKO_CORE_TEST_MAIN(TestTwoCopies)
#include "tst_two_copies.moc"
