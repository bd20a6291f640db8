// A save killed at any moment leaves the old or the new file whole, and no
// leftover that the program would ever read.
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "support/large_group.h"
#include "support/test_fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace karteko;

// Starts a helper program working in the test's folder, kills it after a random delay and compares
// the group file with two known versions, round after round. The file carries over between rounds,
// so either version may be there when the next one starts.
class TestInterruptedSave : public QObject
{
    Q_OBJECT

private slots:
    void killedSavesLeaveOneWholeVersion();
};

void TestInterruptedSave::killedSavesLeaveOneWholeVersion()
{
    test::WorkFolder folder;
    QByteArray versions[2];
    for (int v = 0; v < 2; ++v)
        QVERIFY(encodeGroupFile(test::largeGroup(v), versions[v]));
    QVERIFY(versions[0].size() > 100000 && versions[0] != versions[1]);
    folder.write(BuiltInGroupFileName, versions[0]);

    const QString loop = QCoreApplication::applicationDirPath() + QStringLiteral("/save_loop");
    QRandomGenerator random(4242);
    int kills = 0;
    int sawNew = 0;
    int leftovers = 0;
    for (int round = 0; round < 220; ++round) {
        QProcess child;
        child.start(loop, {folder.path()});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        // Waiting for the child's first output keeps its start-up time out of the random delay of
        // 0 to 119 ms.
        QVERIFY(child.waitForReadyRead(10000));
        QTest::qSleep(int(random.bounded(0, 120)));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        // A child that ended by itself before the kill is not counted.
        if (child.exitStatus() == QProcess::CrashExit)
            ++kills;
        const QByteArray now = folder.read(BuiltInGroupFileName);
        QVERIFY2(now == versions[0] || now == versions[1],
                 qPrintable(QStringLiteral("round %1: %2 bytes, neither version").arg(round).arg(now.size())));
        sawNew += now == versions[1];
        for (const QString &name : folder.entries()) {
            if (name == BuiltInGroupFileName)
                continue;
            // A temporary file of a killed save (where the system cannot write
            // unnamed ones): never one of the program's names.
            QVERIFY2(!isDataFileName(name) && name != CatalogueFileName, qPrintable(name));
            // Removed at once, so that each round counts its own leftovers.
            QVERIFY(QFile::remove(folder.filePath(name)));
            ++leftovers;
        }
    }
    qInfo("%d saves killed, %d temporary files left; the new version was there %d times", kills, leftovers, sawNew);
    // Up to 20 of the 220 rounds may miss their kill. As kills cannot exceed the rounds, sawNew <
    // kills also proves that the old version was found at least once.
    QVERIFY(kills >= 200);
    QVERIFY(sawNew > 0 && sawNew < kills);
}

KARTEKO_CORE_TEST_MAIN(TestInterruptedSave)
#include "tst_interrupted_save.moc"
