// The lock that tells a second copy about the first, between real processes:
// taken without waiting for the disk, and let go by the system when its
// holder dies.
#include "mainwindow/folder_lock.h"
#include "support/test_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

using namespace karteko;

namespace {

// Every sync the process asks for, counted on its way to the system (the
// program's definitions come before the C library's for every caller).
std::atomic<int> syncCalls{0};

} // namespace

extern "C" int fsync(int fd)
{
    ++syncCalls;
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    ++syncCalls;
    return int(::syscall(SYS_fdatasync, fd));
}

namespace {

// A second copy: this program run as "--hold FOLDER" takes the lock, says
// whether it got it and keeps it until its input ends.
class Holder
{
public:
    explicit Holder(const QString &folder)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), folder});
        if (m_process.waitForReadyRead(20000))
            answer = m_process.readLine().trimmed();
    }
    ~Holder() { kill(); }

    // SIGKILL: the copy ends without running any of its own code.
    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool quit()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

    QByteArray answer;

private:
    QProcess m_process;
};

int hold(const char *folder)
{
    const FolderLock lock(QString::fromLocal8Bit(folder));
    std::puts(lock.heldElsewhere() ? "elsewhere" : "held");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
}

} // namespace

class TestFolderLock : public QObject
{
    Q_OBJECT
private slots:
    void takingTheLockWritesNothingToTheDisk();
    void aSecondProcessIsTold();
};

void TestFolderLock::takingTheLockWritesNothingToTheDisk()
{
    const test::WorkFolder folder;
    const QString lockFile = FolderLock::lockFilePath(folder.path());
    const int before = syncCalls;
    {
        const FolderLock first(folder.path());
        QVERIFY(!first.heldElsewhere());
        QVERIFY(QFile::exists(lockFile));
        QCOMPARE(QFileInfo(lockFile).size(), 0);
        const FolderLock second(folder.path());
        QVERIFY(second.heldElsewhere());
    }
    QCOMPARE(syncCalls - before, 0);
    QVERIFY(!QFile::exists(lockFile));
}

void TestFolderLock::aSecondProcessIsTold()
{
    const test::WorkFolder folder;
    const QString lockFile = FolderLock::lockFilePath(folder.path());
    {
        // Another process holds it; this one is told, and so is a third.
        Holder other(folder.path());
        QCOMPARE(other.answer, QByteArray("held"));
        QVERIFY(FolderLock(folder.path()).heldElsewhere());
        Holder third(folder.path());
        QCOMPARE(third.answer, QByteArray("elsewhere"));
        QVERIFY(third.quit());
        QVERIFY(FolderLock(folder.path()).heldElsewhere());

        // Killed, it leaves its file behind but no lock: the next copy
        // takes it at once, and removes the file when it ends.
        other.kill();
        QVERIFY(QFile::exists(lockFile));
        {
            const FolderLock next(folder.path());
            QVERIFY(!next.heldElsewhere());
            Holder after(folder.path());
            QCOMPARE(after.answer, QByteArray("elsewhere"));
        }
        QVERIFY(!QFile::exists(lockFile));
    }
    {
        // One that ends normally lets go too.
        Holder other(folder.path());
        QCOMPARE(other.answer, QByteArray("held"));
        QVERIFY(other.quit());
        QVERIFY(!QFile::exists(lockFile));
        QVERIFY(!FolderLock(folder.path()).heldElsewhere());
    }
    QCOMPARE(folder.entries(), QStringList());
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0)
        return hold(argv[2]);
    test::prepareProcessEnvironment();
    QCoreApplication app(argc, argv);
    TestFolderLock tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_folder_lock.moc"
