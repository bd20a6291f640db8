// Imports killed with SIGKILL at many moments: every data file left on disk is
// listed by the catalogue, and the same import run again completes it, every
// card present exactly once. Real processes of the built program.
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <memory>
#include <vector>

using namespace karteko;

namespace {

// Starts the built program's import on one generated card file, kills it at chosen moments and
// checks the folder twice. checkListed runs straight after the kill and wants each data file on
// disk named in the catalogue, so a group has to be listed before its file appears. The same
// import is then run to its end in the same folder, and checkComplete reads everything back and
// counts the cards. Both checks switch the current folder of the whole process, so they must run
// one after the other.
constexpr int Cards = 32767;
// 32,767 cards over 50 groups put 656 in each of groups 0 to 16 and 655 in the others. This must
// stay above the largest kill point, 49 data files, or that point would not come while files are
// still being written.
constexpr int Groups = 50;

// The program under test; KARTEKO_IMPORT_BINARY runs the same checks on
// another build of it.
QString program()
{
    const QByteArray other = qgetenv("KARTEKO_IMPORT_BINARY");
    return other.isEmpty() ? QStringLiteral(KARTEKO_BINARY) : QString::fromLocal8Bit(other);
}

QProcessEnvironment headless()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

// The user groups' data files lying in the folder.
QStringList dataFiles(const QString &folder)
{
    static const QRegularExpression pattern(QStringLiteral("^addr\\d{4}\\.dat$"));
    QStringList files;
    // The built-in group is left out because it has no entry in the catalogue, and checkListed
    // would report its file as unlisted.
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (pattern.match(name).hasMatch() && name != BuiltInGroupFileName)
            files.append(name);
    return files;
}

// When to kill: once the catalogue exists and at least `files` data files
// are there, or after `delay` milliseconds, whichever the point asks for.
struct KillPoint
{
    // -1 means unused. A delay of 0 or more wins over files, and files = 0 waits for the catalogue
    // alone.
    int files = -1;
    int delay = -1;
};

} // namespace

class ImportKillsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void killedAtAnyMoment();

private:
    void checkListed(const QString &folder, const QString &where);
    void checkComplete(const QString &folder, const QString &where);

    QTemporaryDir m_shared;
    QString m_cards;
};

void ImportKillsTest::initTestCase()
{
    QVERIFY(m_shared.isValid());
    m_cards = m_shared.filePath(QStringLiteral("cards.vcf"));
    QByteArray bytes;
    // The number in the name fixes everything else, so checkComplete can work out the group again:
    // card 1234 gets Street 234, postcode 2234 and Group 34.
    for (int i = 0; i < Cards; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Card " + QByteArray::number(i) + "\r\nADR:;;Street " +
                 QByteArray::number(i % 500) + ";Town;;" + QByteArray::number(1000 + i % 8000) +
                 ";\r\nCATEGORIES:Group " + QByteArray::number(i % Groups) + "\r\nEND:VCARD\r\n";
    QFile file(m_cards);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void ImportKillsTest::checkListed(const QString &folder, const QString &where)
{
    const QString previous = QDir::currentPath();
    // Disk is given no folder, so the current one decides what it reads. It is put back before the
    // checks, because a failing QVERIFY2 returns at once and would leave the test process in a
    // temporary folder.
    QDir::setCurrent(folder);
    const Disk disk;
    const QList<GroupEntry> listed = readCatalogue(disk);
    QDir::setCurrent(previous);
    QStringList names;
    for (const GroupEntry &entry : listed)
        names.append(entry.fileName);
    // This goes one way only: a group listed without its data file is accepted, since a kill may
    // fall between the two writes.
    for (const QString &file : dataFiles(folder))
        QVERIFY2(names.contains(file),
                 qPrintable(where + QStringLiteral(": ") + file + QStringLiteral(" is on disk but not listed")));
}

void ImportKillsTest::checkComplete(const QString &folder, const QString &where)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    const Disk disk;
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    QHash<QString, int> seen; // card name -> times found
    bool rightGroups = true;
    // k = 0 is the built-in group, which has no entry of its own; k = 1 is entries[0]. The empty
    // name given to the built-in group equals no "Group n", so a card that landed there clears
    // rightGroups.
    for (int k = 0; k <= catalogue.count(); ++k) {
        const QString group = k == 0 ? QString() : catalogue.entries[k - 1].name;
        for (const AddressRecord &record : readGroupFile(disk, ownDataFile(catalogue, k))) {
            ++seen[record.name()];
            // Skips the five characters of "Card ", so "Card 1234" gives 1234 and, with 1234 % 50,
            // expects Group 34. The result is gathered in a flag so that no check returns before
            // the current folder is restored.
            const int number = record.name().mid(5).toInt();
            rightGroups = rightGroups && group == QStringLiteral("Group %1").arg(number % Groups);
        }
    }
    QDir::setCurrent(previous);
    QCOMPARE(catalogue.count(), Groups);
    QVERIFY2(rightGroups, qPrintable(where));
    // A lost card makes the number of names too small, while a doubled one leaves it right and
    // shows in its own count, so both checks are needed.
    QCOMPARE(seen.size(), Cards);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(where + QStringLiteral(": ") + it.key() + QStringLiteral(" found ") +
                                             QString::number(it.value())));
}

void ImportKillsTest::killedAtAnyMoment()
{
    // While the cards are read, as the catalogue appears, and at many counts
    // of data files written. Four imports run side by side, each in its own
    // folder, to keep the test short.
    const QList<KillPoint> points{{-1, 300}, {0, -1}, {1, -1}, {3, -1}, {10, -1}, {24, -1}, {40, -1}, {49, -1}};
    int killedWhileRunning = 0;
    constexpr qsizetype Batch = 4;
    for (qsizetype first = 0; first < points.size(); first += Batch) {
        const QList<KillPoint> batch = points.mid(first, Batch);
        std::vector<std::unique_ptr<QTemporaryDir>> folders;
        // Declared after the folders and so destroyed first: on an early return QProcess kills a
        // child still running before its folder is removed.
        std::vector<std::unique_ptr<QProcess>> processes;
        QStringList where;
        for (const KillPoint &point : batch) {
            where.append(point.delay >= 0 ? QStringLiteral("killed after %1 ms").arg(point.delay)
                                          : QStringLiteral("killed at %1 data files").arg(point.files));
            folders.push_back(std::make_unique<QTemporaryDir>());
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->setProcessEnvironment(headless());
            processes.back()->start(program(), {QStringLiteral("--import"), m_cards, QStringLiteral("--all-groups"),
                                                folders.back()->path()});
            QVERIFY(processes.back()->waitForStarted());
        }
        QElapsedTimer clock;
        clock.start();
        std::vector<bool> done(size_t(batch.size()), false);
        for (qsizetype left = batch.size(); left > 0;) {
            for (qsizetype i = 0; i < batch.size(); ++i) {
                if (done[size_t(i)])
                    continue;
                const KillPoint &point = batch[i];
                QProcess &process = *processes[size_t(i)];
                const QString folder = folders[size_t(i)]->path();
                const bool ended = process.state() == QProcess::NotRunning;
                // With files = 3 this turns true once a look finds three or more; the import goes
                // on between the look and the kill, so a few more may be there by then.
                const bool due = point.delay >= 0   ? clock.elapsed() >= point.delay
                                 : point.files == 0 ? QFile::exists(QDir(folder).filePath(CatalogueFileName))
                                                    : dataFiles(folder).size() >= point.files;
                if (due && !ended)
                    ::kill(pid_t(process.processId()), SIGKILL);
                if (due || ended) {
                    done[size_t(i)] = true;
                    --left;
                }
            }
            QThread::usleep(200);
        }
        for (qsizetype i = 0; i < batch.size(); ++i) {
            processes[size_t(i)]->waitForFinished(60000);
            if (processes[size_t(i)]->exitStatus() == QProcess::CrashExit)
                ++killedWhileRunning;
            checkListed(folders[size_t(i)]->path(), where[i]);
            // A failed check inside checkListed returns from that method alone, so the test has to
            // ask for the failure and stop here.
            if (QTest::currentTestFailed())
                return;
        }
        // The same import again, side by side too, completes each folder.
        for (qsizetype i = 0; i < batch.size(); ++i) {
            processes[size_t(i)] = std::make_unique<QProcess>();
            processes[size_t(i)]->setProcessEnvironment(headless());
            processes[size_t(i)]->start(program(), {QStringLiteral("--import"), m_cards, QStringLiteral("--all-groups"),
                                                    folders[size_t(i)]->path()});
        }
        for (qsizetype i = 0; i < batch.size(); ++i) {
            QProcess &process = *processes[size_t(i)];
            QVERIFY(process.waitForFinished(120000));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
            checkComplete(folders[size_t(i)]->path(), where[i]);
            if (QTest::currentTestFailed())
                return;
        }
    }
    // The points were reached while the program ran, not after it ended.
    QVERIFY(killedWhileRunning >= points.size() - 1);
}

KARTEKO_CORE_TEST_MAIN(ImportKillsTest)
#include "tst_import_kills.moc"
