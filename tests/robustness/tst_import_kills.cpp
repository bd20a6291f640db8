// Imports killed with SIGKILL at many moments: every data file left on disk is
// listed by the catalogue, and the same import run again completes it, every
// card present exactly once. Real processes of the built program.
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "support/test_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

using namespace karteko;

namespace {

constexpr int Cards = 32767;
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
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (pattern.match(name).hasMatch() && name != BuiltInGroupFileName)
            files.append(name);
    return files;
}

// When to kill: once the catalogue exists and at least `files` data files
// are there, or after `delay` milliseconds, whichever the point asks for.
struct KillPoint
{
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
    // Runs the import to its end; its exit status.
    int importWhole(const QString &folder);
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
    for (int i = 0; i < Cards; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Card " + QByteArray::number(i) + "\r\nADR:;;Street " +
                 QByteArray::number(i % 500) + ";Town;;" + QByteArray::number(1000 + i % 8000) +
                 ";\r\nCATEGORIES:Group " + QByteArray::number(i % Groups) + "\r\nEND:VCARD\r\n";
    QFile file(m_cards);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

int ImportKillsTest::importWhole(const QString &folder)
{
    QProcess process;
    process.setProcessEnvironment(headless());
    process.start(program(), {QStringLiteral("--import"), m_cards, QStringLiteral("--all-groups"), folder});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

void ImportKillsTest::checkListed(const QString &folder, const QString &where)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    const Disk disk;
    const QList<GroupEntry> listed = readCatalogue(disk);
    QDir::setCurrent(previous);
    QStringList names;
    for (const GroupEntry &entry : listed)
        names.append(entry.fileName);
    for (const QString &file : dataFiles(folder))
        QVERIFY2(names.contains(file), qPrintable(where + QStringLiteral(": ") + file + QStringLiteral(" is on disk but not listed")));
}

void ImportKillsTest::checkComplete(const QString &folder, const QString &where)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    const Disk disk;
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    QHash<QString, int> seen; // card name -> times found
    bool rightGroups = true;
    for (int k = 0; k <= catalogue.count(); ++k) {
        const QString group = k == 0 ? QString() : catalogue.entries[k - 1].name;
        for (const AddressRecord &record : readGroupFile(disk, ownDataFile(catalogue, k))) {
            ++seen[record.name()];
            const int number = record.name().mid(5).toInt();
            rightGroups = rightGroups && group == QStringLiteral("Group %1").arg(number % Groups);
        }
    }
    QDir::setCurrent(previous);
    QCOMPARE(catalogue.count(), Groups);
    QVERIFY2(rightGroups, qPrintable(where));
    QCOMPARE(seen.size(), Cards);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(where + QStringLiteral(": ") + it.key() + QStringLiteral(" found ") + QString::number(it.value())));
}

void ImportKillsTest::killedAtAnyMoment()
{
    // While the cards are read, as the catalogue appears, and at many counts
    // of data files written.
    const QList<KillPoint> points{{-1, 300}, {0, -1}, {1, -1}, {3, -1}, {10, -1}, {24, -1}, {40, -1}, {49, -1}};
    int killedWhileWriting = 0;
    for (const KillPoint &point : points) {
        const QString where = point.delay >= 0 ? QStringLiteral("killed after %1 ms").arg(point.delay)
                                               : QStringLiteral("killed at %1 data files").arg(point.files);
        QTemporaryDir folder;
        QProcess process;
        process.setProcessEnvironment(headless());
        process.start(program(), {QStringLiteral("--import"), m_cards, QStringLiteral("--all-groups"), folder.path()});
        QVERIFY(process.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        const QString catalogueFile = QDir(folder.path()).filePath(CatalogueFileName);
        for (;;) {
            if (process.state() == QProcess::NotRunning)
                break;
            const bool due = point.delay >= 0  ? clock.elapsed() >= point.delay
                             : point.files == 0 ? QFile::exists(catalogueFile)
                                                : dataFiles(folder.path()).size() >= point.files;
            if (due) {
                ::kill(pid_t(process.processId()), SIGKILL);
                break;
            }
            QThread::usleep(200);
        }
        process.waitForFinished(60000);
        if (process.exitStatus() == QProcess::CrashExit)
            ++killedWhileWriting;
        checkListed(folder.path(), where);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(importWhole(folder.path()), 0);
        checkComplete(folder.path(), where);
        if (QTest::currentTestFailed())
            return;
    }
    // The points were reached while the program ran, not after it ended.
    QVERIFY(killedWhileWriting >= points.size() - 1);
}

KARTEKO_CORE_TEST_MAIN(ImportKillsTest)
#include "tst_import_kills.moc"
