// Imports that would make files the program refuses to load, files that are
// not regular files, an import that runs out of memory, and the Add and New
// group operations at the same limits: the real program on real folders.
#include "book/entry_operations.h"
#include "book/group_operations.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_table.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace karteko;

namespace {

// The program under test; KARTEKO_IMPORT_BINARY runs the same checks on
// another build of it.
QString program()
{
    const QByteArray other = qgetenv("KARTEKO_IMPORT_BINARY");
    return other.isEmpty() ? QStringLiteral(KARTEKO_BINARY) : QString::fromLocal8Bit(other);
}

struct Run
{
    int status = -1; // -1: killed, crashed or still running at the deadline
    QString out, err;
};

Run runProgram(const QStringList &arguments, const QStringList &prefix = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    if (prefix.isEmpty())
        process.start(program(), arguments);
    else
        process.start(prefix.first(), prefix.mid(1) + QStringList{program()} + arguments);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not a file>"));
    }
    return files;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One entry of ten full lines (fifty letters each), as stored.
QByteArray fullEntry(char letter)
{
    QByteArray line(50, letter);
    QByteArray entry;
    for (int j = 0; j < LinesPerEntry; ++j)
        entry += line + "\r\n";
    return entry;
}

} // namespace

class ImportLimitsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedPastALimit_data();
    void refusedPastALimit();
    void notARegularFile_data();
    void notARegularFile();
    void outOfMemoryIsAMessage();
    void addAndNewGroupAtTheLimit();

private:
    QTemporaryDir m_shared;
    QString m_million; // a CSV file of 1,000,000 contacts, made once
};

void ImportLimitsTest::initTestCase()
{
    QVERIFY(m_shared.isValid());
    m_million = m_shared.filePath(QStringLiteral("million.csv"));
    QByteArray bytes = "Name,Line 1\r\n";
    bytes.reserve(20'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        bytes += "N" + QByteArray::number(i) + ",Street " + QByteArray::number(i % 977) + "\r\n";
    writeFile(m_million, bytes);
}

void ImportLimitsTest::refusedPastALimit_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("words"); // the group and the limit
    QTest::newRow("a million cards into one group: past 4,000,000 lines")
        << "million" << QStringList{"\"My karteko\"", "4,000,000 lines"};
    QTest::newRow("a group file past 64 MiB") << "bytes" << QStringList{"\"Full\"", "64 MiB"};
    QTest::newRow("past 9999 groups") << "groups" << QStringList{"\"New 10\"", "9999 groups"};
}

void ImportLimitsTest::refusedPastALimit()
{
    QFETCH(QString, setUp);
    QFETCH(QStringList, words);
    QTemporaryDir folder, exchange;
    QStringList arguments{QStringLiteral("--import")};
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    Disk disk;
    // The user's own entries, which a refused import must leave as they are.
    QVERIFY(disk.save(BuiltInGroupFileName, fullEntry('a') + fullEntry('b')));
    if (setUp == u"million") {
        arguments << m_million;
    } else if (setUp == u"bytes") {
        // A group a few entries short of 64 MiB, and ten more full entries.
        QVERIFY(saveCatalogue(disk, {{QStringLiteral("Full"), userGroupFileName(1)}}));
        const QByteArray one = fullEntry('c');
        const qsizetype count = GroupFileLimit.bytes / one.size() - 3;
        QVERIFY(disk.save(userGroupFileName(1), one.repeated(count)));
        QByteArray csv = "Name,Line 1,Line 2,Line 3,Line 4,Line 5,Line 6,Line 7,Line 8,Line 9\r\n";
        for (int i = 0; i < 10; ++i)
            csv += QByteArray::number(i).rightJustified(50, 'x') +
                   QByteArray(",").append(QByteArray(50, 'y')).repeated(9) + "\r\n";
        writeFile(exchange.filePath(QStringLiteral("ten.csv")), csv);
        arguments << exchange.filePath(QStringLiteral("ten.csv")) << QStringLiteral("--group")
                  << QStringLiteral("Full");
    } else {
        QList<GroupEntry> groups;
        for (int k = 1; k <= MaxUserGroups - 9; ++k)
            groups.append({QStringLiteral("G%1").arg(k), userGroupFileName(k)});
        QVERIFY(saveCatalogue(disk, groups));
        QByteArray csv = "Name,Line 1,Group\r\n";
        for (int i = 1; i <= 20; ++i)
            csv += "A" + QByteArray::number(i) + ",x,New " + QByteArray::number(i) + "\r\n";
        writeFile(exchange.filePath(QStringLiteral("groups.csv")), csv);
        arguments << exchange.filePath(QStringLiteral("groups.csv")) << QStringLiteral("--all-groups");
    }
    QDir::setCurrent(previous);
    arguments << folder.path();
    const QMap<QString, QByteArray> before = snapshot(folder.path());

    const Run run = runProgram(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    for (const QString &word : std::as_const(words))
        QVERIFY2(run.err.contains(word), qPrintable(run.err));
    QVERIFY(snapshot(folder.path()) == before);
}

void ImportLimitsTest::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a device") << "device";
}

void ImportLimitsTest::notARegularFile()
{
    QFETCH(QString, kind);
    QTemporaryDir folder, exchange;
    const QString path = exchange.filePath(QStringLiteral("in.vcf"));
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        // The machine's null device, made privately here: only root may.
        QSKIP("mknod of a device node needs root");
    }
    const Run run = runProgram({QStringLiteral("--import"), path, folder.path()});
    QCOMPARE(run.status, 2); // a FIFO without a writer must not block the program
    QVERIFY2(run.err.contains(u"in.vcf is not a regular file"), qPrintable(run.err));
    QVERIFY(snapshot(folder.path()).isEmpty());
}

// Whether this build (and so the program it tests) runs under AddressSanitizer,
// whose shadow memory no address-space limit leaves room for.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KARTEKO_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KARTEKO_UNDER_ASAN 1
#endif

void ImportLimitsTest::outOfMemoryIsAMessage()
{
#ifdef KARTEKO_UNDER_ASAN
    QSKIP("an address-space limit leaves no room for AddressSanitizer's shadow memory");
#endif
    if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty())
        QSKIP("prlimit is not installed");
    // An address space of 300 MiB: room for the program and a small import,
    // none for a file of 512 MiB (sparse: it takes no room on the disk).
    const QStringList limit{QStringLiteral("prlimit"), QStringLiteral("--as=%1").arg(qint64(300) << 20)};
    QTemporaryDir folder, exchange;
    const QString small = exchange.filePath(QStringLiteral("small.csv"));
    writeFile(small, "Name,Line 1\r\nA,B\r\n");
    Run run = runProgram({QStringLiteral("--import"), small, folder.path()}, limit);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    QFile large(exchange.filePath(QStringLiteral("large.csv")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    QVERIFY(large.resize(qint64(512) << 20));
    large.close();
    run = runProgram({QStringLiteral("--import"), large.fileName(), folder.path()}, limit);
    QCOMPARE(run.status, 2); // a message, never an abort
    QVERIFY2(run.err.contains(u"not enough memory"), qPrintable(run.err));
    QVERIFY(snapshot(folder.path()) == before);
}

void ImportLimitsTest::addAndNewGroupAtTheLimit()
{
    test::WorkFolder folder;
    Disk disk;
    // A group of 400,000 entries holds the 4,000,000 lines the program loads:
    // one more is refused, and the table stays as it was.
    const CurrentGroupTable full(QByteArray("\r\n").repeated(GroupFileLimit.lines));
    QCOMPARE(full.count(), GroupFileLimit.lines / LinesPerEntry);
    AddressRecord entry;
    entry.lines[0] = QStringLiteral("One more");
    const AddedEntry added = addEntry(full, entry);
    QVERIFY(!added.storable);
    QVERIFY(added.tooLarge);
    QCOMPARE(added.table.count(), full.count());
    // Below the limit it goes in.
    const CurrentGroupTable small(QByteArray("\r\n").repeated(20));
    QVERIFY(addEntry(small, entry).storable);

    // A catalogue a few bytes short of 64 MiB: a new group would pass it.
    QList<GroupEntry> groups;
    const QString longName(1 << 16, u'n');
    qint64 total = 0;
    for (int k = 1; total + longName.size() + 16 < CatalogueLimit.bytes - 50; ++k) {
        groups.append({longName, userGroupFileName(k)});
        total += longName.size() + 16;
    }
    // Fifty bytes left: room for a short name, none for a long one.
    groups.last().name += QString(CatalogueLimit.bytes - 50 - total, u'n');
    QVERIFY(saveCatalogue(disk, groups));
    const QByteArray before = folder.read(CatalogueFileName);
    QVERIFY(before.size() <= CatalogueLimit.bytes);
    GroupCatalogue catalogue;
    catalogue.entries = groups;
    catalogue.stamp = FileStamp::of(before);
    const GroupCommitResult result = commitNewGroup(disk, catalogue, QString(100, u'x'));
    QCOMPARE(result.outcome, GroupCommit::TooManyGroups);
    QVERIFY(folder.read(CatalogueFileName) == before);
    QCOMPARE(commitNewGroup(disk, catalogue, QStringLiteral("x")).outcome, GroupCommit::Done);
}

KARTEKO_CORE_TEST_MAIN(ImportLimitsTest)
#include "tst_import_limits.moc"
