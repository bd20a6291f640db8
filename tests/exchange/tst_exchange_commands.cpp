// The export and import commands on real folders of data files: what they
// write, the one line they print, and that a failure leaves every file as it
// was.
#include "exchange/exchange_commands.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_operations.h"

#include "book/entry_operations.h"
#include "book/group_operations.h"
#include "exchange_test_data.h"
#include "storage/catalogue_file.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "support/small_disk.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace karteko;
using karteko::test::storedBytes;

namespace {

// Runs export and import against temporary data folders and judges them by file bytes, printed
// text and exit status. makeDataFolder fills a folder, the two command wrappers catch status and
// output, and a snapshot before and after shows what changed. Tests of interrupted imports work
// one level lower: they read contacts, plan against a loaded catalogue and commit that plan, with
// a disk whose save fails or a file changed in between. Disk is given bare file names, so the
// current folder is shared state and must be the data folder while a Disk works. The last test
// starts the real program.
struct CommandRun
{
    // Stays -1 when no exit status was obtained, which differs from both 0 and 2, the statuses the
    // tests expect.
    int status = -1;
    QString out, err;
};

// The options are positional: file, group, the all-groups flag, format, separator, data folder. An
// empty group with the flag false means the built-in group, and an empty format is settled from
// the file name.
CommandRun exportCommand(const ExportOptions &options)
{
    CommandRun run;
    // A text stream on a string appends straight to it, so both texts are complete at the return
    // without a flush.
    QTextStream out(&run.out), err(&run.err);
    run.status = runExportCommand(options, out, err);
    return run;
}

// Positional as well: file, group, the flag for groups named in the file, column map, data folder.
// With the flag false the file's own group column has no say: tooManyGroups sends rows marked G5
// and New both into G9999.
CommandRun importCommand(const ImportOptions &options)
{
    CommandRun run;
    QTextStream out(&run.out), err(&run.err);
    run.status = runImportCommand(options, out, err);
    return run;
}

// Every file of a folder and its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden and system entries are listed too, so a temporary or lock file left in the folder
    // makes a comparison fail just as a changed data file does.
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        // A subfolder, or a file that cannot be opened, still gets an entry with a marker text, so
        // that its appearance is noticed instead of passing as an empty file.
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not a file>"));
    }
    return files;
}

// A data folder: the given groups made through the New group operation, in
// name order, each filled with entries in name order.
void makeDataFolder(const QString &folder, const QStringList &groups, int perGroup, quint32 start)
{
    const QString previous = QDir::currentPath();
    // The names passed to Disk below carry no folder, so the data folder has to be current until
    // the last save; the earlier one is restored because callers may work elsewhere.
    QDir::setCurrent(folder);
    Disk disk;
    GroupCatalogue catalogue;
    // A fixed seed gives the same entries on each run, so a failure can be repeated.
    QRandomGenerator random(start);
    for (const QString &name : groups) {
        const GroupCommitResult result = commitNewGroup(disk, catalogue, name);
        QCOMPARE(result.outcome, GroupCommit::Done);
        // The next group must be added to the catalogue that already holds this one; without this
        // step each commit would start from an empty list and the file numbers would collide.
        catalogue.entries = result.change.entries;
    }
    // The bound is inclusive because group 0 is the built-in one: three named groups give k = 0 to
    // 3, four files. With perGroup 0 the files are still saved, holding no entries.
    for (int k = 0; k <= catalogue.count(); ++k) {
        // Sorting before the save matters to the round trips: an import stores entries in name
        // order, so unsorted files here could not come back with the same bytes.
        QList<AddressRecord> records = insertInNameOrder({}, test::randomEntries(random, perGroup));
        QVERIFY(saveGroupFile(disk, ownDataFile(catalogue, k), records));
    }
    QDir::setCurrent(previous);
}

// Saves that fail from the n-th on (counted from 1).
class FailingFromDisk : public Disk
{
public:
    explicit FailingFromDisk(int n) : m_failAt(n) {}
    bool save(const QString &name, const QByteArray &bytes) override
    {
        // One save fails and no more. With n = 2 the first save passes, the second returns false
        // without touching the file, and from the third on m_failing is false, so the saves that
        // put files back reach the real disk.
        if (++m_saves >= m_failAt && m_failing) {
            m_failing = false; // the undo that follows may write again
            return false;
        }
        return Disk::save(name, bytes);
    }

private:
    int m_failAt;
    int m_saves = 0;
    bool m_failing = true;
};

// Saves that fail at the n-th (counted from 1), after another program has
// changed a file of the folder in the meantime.
class FailingAfterAnotherWriterDisk : public Disk
{
public:
    FailingAfterAnotherWriterDisk(int n, QString changed, QByteArray change)
        : m_failAt(n), m_changed(std::move(changed)), m_change(std::move(change))
    {
    }
    bool save(const QString &name, const QByteArray &bytes) override
    {
        // The failing save is counted too, and equality makes it a single failure: saves before
        // and after the n-th go through to the real disk.
        if (++m_saves == m_failAt) {
            // The change is appended with a plain QFile and not through Disk, as a separate
            // program would do it. The name is relative, so it lands in the current folder, where
            // the import's own saves go.
            QFile other(m_changed);
            if (other.open(QIODevice::Append))
                other.write(m_change);
            // The import sees an ordinary failed save and begins to put files back, at a moment
            // when the changed file no longer holds what the import wrote.
            return false;
        }
        return Disk::save(name, bytes);
    }

private:
    int m_failAt;
    int m_saves = 0;
    QString m_changed;
    QByteArray m_change;
};

} // namespace

class ExchangeCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void roundTripsGiveTheSameFiles_data();
    void roundTripsGiveTheSameFiles();
    void countsAndDuplicates();
    void everyGroupAContactNames();
    void columnsForAnUnknownHeader();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
    void aFailedWriteSaysWhichFileAndWhy_data();
    void aFailedWriteSaysWhichFileAndWhy();
    void aFailedSaveIsUndone_data();
    void aFailedSaveIsUndone();
    void aPutBackLeavesAnotherWritersChange_data();
    void aPutBackLeavesAnotherWritersChange();
    void tooManyGroups();
    void aFileChangedMeanwhileIsNotWrittenOver();
    void theProgramWithoutDisplay();
};

// An empty format leaves the choice to the ending of the file name. The ending .txt decides
// nothing, so the last row has to name csv; failuresChangeNothing expects x.txt without a format
// to be refused.
void ExchangeCommandsTest::roundTripsGiveTheSameFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    QTest::newRow("vCard 4.0") << "all.vcf"
                               << ""
                               << "";
    QTest::newRow("vCard 3.0") << "all.vcf"
                               << "vcard3"
                               << "";
    QTest::newRow("CSV comma") << "all.csv"
                               << ""
                               << "";
    QTest::newRow("CSV semicolon") << "all.txt"
                                   << "csv"
                                   << ";";
}

void ExchangeCommandsTest::roundTripsGiveTheSameFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QTemporaryDir from, to, one, exchange;
    // The names hold a comma, a semicolon, quotes and a backslash, characters with a meaning of
    // their own in vCard or CSV, so a group name that is not escaped and restored exactly would
    // come back as another group.
    const QStringList groups{QStringLiteral("Barátok"), QStringLiteral("Család; \"közeli\""),
                             QStringLiteral("Munka, régi \\ x")};
    // The seed depends on the row: 7 for the two rows with neither format nor separator, 7 + 6 =
    // 13 for vcard3, and 7 + 3 + 1 = 11 for csv with a semicolon.
    makeDataFolder(from.path(), groups, 60, 7u + quint32(format.size() + separator.size()));
    const QString file = QDir(exchange.path()).filePath(fileName);

    // All groups.
    CommandRun run = exportCommand({file, {}, true, format, separator, from.path()});
    QCOMPARE(run.status, 0);
    // Three named groups and the built-in one, 60 entries in each, make 240.
    QCOMPARE(run.out, QStringLiteral("written 240\n"));
    QVERIFY(run.err.isEmpty());
    run = importCommand({file, {}, true, {}, to.path()});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("imported 240, duplicates 0, shortened 0, characters replaced 0, skipped 0\n"));
    // The target folder began empty, so equality covers the catalogue and the file numbers the
    // import gave out as well as the entries.
    QCOMPARE(snapshot(to.path()), snapshot(from.path()));

    // One group, by name, into a folder where it does not exist yet.
    run = exportCommand({file, groups[1], false, format, separator, from.path()});
    QCOMPARE(run.out, QStringLiteral("written 60\n"));
    run = importCommand({file, groups[1], false, {}, one.path()});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QMap<QString, QByteArray> made = snapshot(one.path());
    // No addr0000.dat appears: an import into a named group leaves the built-in group's file
    // unmade.
    QCOMPARE(made.keys(), (QStringList{"addr0001.dat", "address.dat"}));
    // File numbers belong to a folder, not to a group. This group was made second in the source,
    // hence addr0002.dat there, and is the first in the new folder, hence addr0001.dat; the
    // contents must still match.
    QCOMPARE(made["addr0001.dat"], snapshot(from.path())["addr0002.dat"]);

    // The built-in group: no group named.
    run = exportCommand({file, {}, false, format, separator, from.path()});
    QCOMPARE(run.out, QStringLiteral("written 60\n"));
    QTemporaryDir builtIn;
    QCOMPARE(importCommand({file, {}, false, {}, builtIn.path()}).status, 0);
    // The reverse of the named group: filling the built-in group makes no catalogue file.
    QCOMPARE(snapshot(builtIn.path()).keys(), QStringList{"addr0000.dat"});
    QCOMPARE(snapshot(builtIn.path())["addr0000.dat"], snapshot(from.path())["addr0000.dat"]);
}

void ExchangeCommandsTest::countsAndDuplicates()
{
    QTemporaryDir folder, exchange;
    const QString file = QDir(exchange.path()).filePath(QStringLiteral("in.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Six rows after the header: B, A, A again, a name of 60 letters, a row with no content, and a
    // name with an accent that is not storable. One repeat and one empty row drop out, so four are
    // imported; the long name is cut to 50 and è is stored as e.
    out.write("Name,Line 1\r\nB,1\r\nA,2\r\nA,2\r\n" + QByteArray(60, 'L') + ",x\r\n,\r\nCr\xC3\xA8me,\r\n");
    out.close();
    CommandRun run = importCommand({file, {}, false, {}, folder.path()});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("imported 4, duplicates 1, shortened 1, characters replaced 1, skipped 1\n"));
    QList<AddressRecord> stored = decodeGroupFile(snapshot(folder.path())["addr0000.dat"]);
    QStringList names;
    for (const AddressRecord &record : stored)
        names.append(record.name());
    // The stored order is by name and not by row: B came before A in the file.
    QCOMPARE(names, (QStringList{"A", "B", "Creme", QString(50, u'L')}));
    // A group named on the command line is made by the New group rules.
    QTemporaryDir named;
    QCOMPARE(importCommand({file, QString::fromUtf8("Жена и дети, очень длинное имя"), false, {}, named.path()}).status,
             0);
    const QList<GroupEntry> groups = decodeCatalogue(snapshot(named.path())["address.dat"]);
    QCOMPARE(groups.size(), 1);
    // The name of 30 characters is stored as 26: each Cyrillic letter becomes a question mark, the
    // comma and spaces stay, and the last word is dropped.
    QCOMPARE(groups[0].name, QStringLiteral("???? ? ????, ????? ???????"));
    QCOMPARE(decodeGroupFile(snapshot(named.path())["addr0001.dat"]).size(), 4);

    // Again: every entry is there already; nothing is written, and that is no failure.
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    run = importCommand({file, {}, false, {}, folder.path()});
    QCOMPARE(run.status, 0);
    // Entries are compared in the form in which they would be stored, so the long and the accented
    // name match what the first run saved. The four stored entries and the repeated A make five
    // duplicates, while shortening and replacing are counted as before.
    QCOMPARE(run.out, QStringLiteral("imported 0, duplicates 5, shortened 1, characters replaced 1, skipped 1\n"));
    QCOMPARE(snapshot(folder.path()), before);
}

// --all-groups: a contact goes into every group its file names, counted once
// in each; one that names none into the built-in group.
void ExchangeCommandsTest::everyGroupAContactNames()
{
    QTemporaryDir folder, exchange;
    // Munka exists beforehand with no entries and Ügyfelek does not, so one contact tests both
    // filling an existing group and making a new one.
    makeDataFolder(folder.path(), {QStringLiteral("Munka")}, 0, 1);
    const QString file = QDir(exchange.path()).filePath(QStringLiteral("in.vcf"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QString::fromUtf8("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kovács János\r\nCATEGORIES:Munka,Ügyfelek\r\n"
                                "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Senki\r\nEND:VCARD\r\n")
                  .toUtf8());
    out.close();
    const CommandRun run = importCommand({file, {}, true, {}, folder.path()});
    QCOMPARE(run.status, 0);
    // Two cards give three: the first is counted in both of its groups, the second once in the
    // built-in group.
    QCOMPARE(run.out, QStringLiteral("imported 3, duplicates 0, shortened 0, characters replaced 0, skipped 0\n"));
    const QMap<QString, QByteArray> files = snapshot(folder.path());
    const QList<GroupEntry> groups = decodeCatalogue(files["address.dat"]);
    QCOMPARE(groups.size(), 2);
    auto names = [&](const QString &fileName) {
        QStringList list;
        for (const AddressRecord &record : decodeGroupFile(files[fileName]))
            list.append(record.name());
        return list;
    };
    for (const GroupEntry &group : groups)
        QCOMPARE(names(group.fileName), QStringList{QString::fromUtf8("Kovács János")});
    QCOMPARE(names(QStringLiteral("addr0000.dat")), QStringList{QStringLiteral("Senki")});
}

void ExchangeCommandsTest::columnsForAnUnknownHeader()
{
    QTemporaryDir folder, exchange;
    const QString file = QDir(exchange.path()).filePath(QStringLiteral("other.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("Nev;Utca;Tel;Varos\r\nKiss;Fo u. 1;123;Pecs\r\n");
    out.close();
    CommandRun run = importCommand({file, {}, false, {}, folder.path()});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(u"--columns"), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QVERIFY(snapshot(folder.path()).isEmpty());
    run = importCommand({file, {}, false, QStringLiteral("name,1,-,2"), folder.path()});
    QCOMPARE(run.status, 0);
    const QList<AddressRecord> stored = decodeGroupFile(snapshot(folder.path())["addr0000.dat"]);
    // The header row is not taken for an entry, even when the columns are given by hand.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].lines[0], QStringLiteral("Kiss"));
    QCOMPARE(stored[0].lines[2], QStringLiteral("Pecs"));
}

void ExchangeCommandsTest::failuresChangeNothing_data()
{
    QTest::addColumn<bool>("isExport");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("extra"); // format for an export, columns for an import
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("words");
    QTest::newRow("export: unknown group") << true << "x.vcf"
                                           << "Nincs"
                                           << "" << QByteArray() << "Nincs";
    QTest::newRow("export: unknown format") << true << "x.vcf"
                                            << ""
                                            << "xml" << QByteArray() << "xml";
    QTest::newRow("export: no format from the name") << true << "x.txt"
                                                     << ""
                                                     << "" << QByteArray() << "format";
    QTest::newRow("export: over a data file") << true << "@addr0000.dat"
                                              << ""
                                              << "" << QByteArray() << "own";
    QTest::newRow("export: into a folder that is not there") << true << "none/x.vcf"
                                                             << ""
                                                             << "" << QByteArray() << "cannot be written";
    QTest::newRow("import: missing file") << false << "absent.vcf"
                                          << ""
                                          << "" << QByteArray() << "no such file";
    // The length is passed because the data begins with a zero byte, which would otherwise end the
    // array at once and leave the content empty, so that no file would be made.
    QTest::newRow("import: binary") << false << "x.csv"
                                    << ""
                                    << "" << QByteArray("\0\1\2\3", 4) << "not text";
    QTest::newRow("import: unfinished card") << false << "x.vcf"
                                             << ""
                                             << "" << QByteArray("BEGIN:VCARD\r\nFN:A\r\n") << "END:VCARD";
    QTest::newRow("import: bad column map") << false << "x.csv"
                                            << ""
                                            << "name,street" << QByteArray("a,b\r\n") << "column map";
}

void ExchangeCommandsTest::failuresChangeNothing()
{
    QFETCH(bool, isExport);
    QFETCH(QString, file);
    QFETCH(QString, group);
    QFETCH(QString, extra);
    QFETCH(QByteArray, content);
    QFETCH(QString, words);
    QTemporaryDir folder, exchange;
    makeDataFolder(folder.path(), {QStringLiteral("Egy")}, 5, 3);
    QString path = QDir(exchange.path()).filePath(file);
    // A leading @ places the file in the data folder instead of the exchange folder, which lets a
    // row aim an export at one of the program's own files.
    if (file.startsWith(u'@'))
        path = QDir(folder.path()).filePath(file.mid(1));
    // Empty content means that no file is made, as needed for the exports and for the import of a
    // missing file. The inner scope closes the file, so its bytes are on disk before the snapshots
    // are taken.
    if (!content.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const QMap<QString, QByteArray> data = snapshot(folder.path());
    const QMap<QString, QByteArray> files = snapshot(exchange.path());
    const CommandRun run = isExport ? exportCommand({path, group, false, extra, {}, folder.path()})
                                    : importCommand({path, group, false, extra, folder.path()});
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(words), qPrintable(run.err));
    QVERIFY(run.err.endsWith(u'\n'));
    QCOMPARE(snapshot(folder.path()), data);
    // A refused export must leave no partial file and no new folder behind, and must not alter the
    // file it was to read.
    QCOMPARE(snapshot(exchange.path()), files);
}

// A write that fails on a real disk names the file and why: the disk is full,
// or the data folder no longer exists; nothing is changed.
void ExchangeCommandsTest::aFailedWriteSaysWhichFileAndWhy_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::newRow("import into a full disk")
        << "import"
        << "The group \"My karteko\" (addr0000.dat) cannot be written: the disk is full. Nothing was imported.";
    QTest::newRow("import of a new group into a full disk")
        << "import new group"
        << "The list of groups (address.dat) cannot be written: the disk is full. Nothing was imported.";
    QTest::newRow("export onto a full disk") << "export"
                                             << "x.vcf cannot be written: the disk is full. Nothing was written.";
    QTest::newRow("import into a folder removed meanwhile")
        << "folder gone"
        << "The group \"My karteko\" (addr0000.dat) cannot be written: its folder no longer exists. Nothing was "
           "imported.";
}

void ExchangeCommandsTest::aFailedWriteSaysWhichFileAndWhy()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    QTemporaryDir exchange;
    const QString in = QDir(exchange.path()).filePath(QStringLiteral("in.csv"));
    {
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString::fromUtf8("Name,Line 1,Group\r\nÚj,1,Három\r\n").toUtf8());
    }
    // The command plans and commits in one call, leaving no moment to remove the folder, so this
    // row calls the steps itself. It returns before the small disk is needed and therefore runs
    // even where none can be mounted.
    if (what == u"folder gone") {
        // The plan is made, then the folder goes before the commit.
        QTemporaryDir parent;
        const QString folder = QDir(parent.path()).filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        makeDataFolder(folder, {}, 3, 7);
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);
        Disk disk;
        const GroupCatalogue catalogue = loadSortedCatalogue(disk);
        const ReadOutcome read = readExchangeFile(in);
        // A default target sends the contact to the built-in group although the row names Három,
        // hence addr0000.dat in the expected message.
        const ImportPlan plan = planImport(disk, catalogue, read.contacts, ImportTarget{});
        QVERIFY(QDir(folder).removeRecursively());
        const ImportCommitResult result = commitImport(disk, catalogue, plan);
        // The current folder has just been deleted, so the process must leave it before anything
        // else uses a relative path.
        QDir::setCurrent(previous);
        QCOMPARE(result.outcome, ImportCommit::CannotWrite);
        QCOMPARE(result.why, WriteProblem::FolderGone);
        QCOMPARE(ImportTexts::notWritten(result, QStringLiteral("My karteko")), expected);
        return;
    }
    test::SmallDisk small("256k");
    if (!small.mounted())
        QSKIP(qPrintable(small.whyNot()));
    QTemporaryDir data;
    // For an export the data folder stays on an ordinary disk and only the target is full; for an
    // import the data folder itself lies on the full disk.
    const QString folder = what == u"export" ? data.path() : small.path();
    makeDataFolder(folder, {}, 3, 7);
    const QMap<QString, QByteArray> before = snapshot(folder);
    QVERIFY(small.fill() >= 0);
    const QString out = small.filePath(QStringLiteral("x.vcf"));
    // The flag is true just for the row with a new group: Három then has to be listed first, so
    // the failure is reported for address.dat and not for a group file.
    const CommandRun run = what == u"export" ? exportCommand({out, {}, false, {}, {}, folder})
                                             : importCommand({in, {}, what == u"import new group", {}, folder});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(expected), qPrintable(run.err));
    // The snapshot was taken before the disk was filled, so the filler has to go or it would count
    // as a change in the import rows.
    QFile::remove(small.filePath(QStringLiteral("filler")));
    QCOMPARE(snapshot(folder), before);
    QVERIFY(!QFile::exists(out));
}

void ExchangeCommandsTest::aFailedSaveIsUndone_data()
{
    QTest::addColumn<int>("failingSave");
    // New groups are listed first, then the group files are saved.
    QTest::newRow("the catalogue") << 1;
    QTest::newRow("the first group file") << 2;
    QTest::newRow("the second group file") << 3;
    QTest::newRow("the third group file, a new group's") << 4;
}

// The import makes four saves: the catalogue, addr0000.dat, addr0002.dat for Kettő and
// addr0003.dat for Három. Egy receives nothing and is not saved. Failing at save 4 therefore means
// that three files must be put back.
void ExchangeCommandsTest::aFailedSaveIsUndone()
{
    QFETCH(int, failingSave);
    test::WorkFolder folder;
    makeDataFolder(folder.path(), {QStringLiteral("Egy"), QStringLiteral("Kettő")}, 4, 11);
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    const QByteArray file = QString::fromUtf8("Name,Line 1,Group\r\nÚj,1,\r\nÚj,2,Kettő\r\nÚj,3,Három\r\n").toUtf8();
    const ReadOutcome read = readExchangeBytes(file, QStringLiteral("x.csv"));
    QVERIFY(read.ok());
    FailingFromDisk disk(failingSave);
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    ImportTarget target;
    target.fileGroups = true;
    const ImportPlan plan = planImport(disk, catalogue, read.contacts, target);
    QCOMPARE(plan.groups.size(), 3);
    const ImportCommitResult result = commitImport(disk, catalogue, plan);
    QCOMPARE(result.outcome, ImportCommit::CannotWrite);
    QCOMPARE(snapshot(folder.path()), before);

    // The same with nothing failing.
    Disk real;
    // The same plan can be committed again because the undo restored the exact bytes it was made
    // from; a difference would give ChangedOnDisk, as aFileChangedMeanwhileIsNotWrittenOver shows.
    const ImportCommitResult done = commitImport(real, catalogue, plan);
    QCOMPARE(done.outcome, ImportCommit::Done);
    QCOMPARE(done.imported, 3);
    QCOMPARE(done.groupsMade, 1);
    QCOMPARE(done.catalogue.size(), 3);
    QCOMPARE(done.catalogue[0].name, QStringLiteral("Egy"));
    QCOMPARE(done.catalogue[1].name, QStringLiteral("Három"));
    // Position and file number are independent: Három sorts between Egy and Kettő, yet takes
    // number 3 because 1 and 2 are in use.
    QCOMPARE(done.catalogue[1].fileName, QStringLiteral("addr0003.dat"));
    // Kettő was group 2, counting the built-in one as 0. With Három inserted before it, the same
    // group is now 3, and a selection has to follow it there.
    QCOMPARE(groupAfterChange(catalogue.entries, 2, done.catalogue), 3);
    QCOMPARE(readCatalogue(real).size(), 3);
}

void ExchangeCommandsTest::aPutBackLeavesAnotherWritersChange_data()
{
    QTest::addColumn<int>("failingSave");
    QTest::addColumn<QString>("changed"); // by another program, after the import saved it
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("listedEmpty");
    // The saves: the catalogue with the new group, then the built-in group,
    // "Kettő" and the new group "Három".
    QTest::newRow("a group file") << 4 << "addr0002.dat" << QStringList{"Kettő"} << QStringList{};
    // Here the third save fails, Kettő's, because the built-in group's file was already saved as
    // the second. In each row the changed file must be one that the import has saved before the
    // failure.
    QTest::newRow("the built-in group's file") << 3 << "addr0000.dat" << QStringList{"My karteko"} << QStringList{};
    // The catalogue cannot be put back without losing the other change, so Három stays listed
    // although its file was not made.
    QTest::newRow("the catalogue") << 4 << "address.dat" << QStringList{} << QStringList{"Három"};
}

void ExchangeCommandsTest::aPutBackLeavesAnotherWritersChange()
{
    QFETCH(int, failingSave);
    QFETCH(QString, changed);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, listedEmpty);
    test::WorkFolder folder;
    makeDataFolder(folder.path(), {QStringLiteral("Egy"), QStringLiteral("Kettő")}, 4, 17);
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    // The appended bytes match the kind of file: a group name with its file name for the
    // catalogue, one entry for a group file.
    const QByteArray change = changed == CatalogueFileName
                                  ? storedBytes({QStringLiteral("Elsewhere"), QStringLiteral("addr0009.dat")})
                                  : storedBytes(test::entry({QStringLiteral("Someone else's")}));
    const QByteArray file = QString::fromUtf8("Name,Line 1,Group\r\nÚj,1,\r\nÚj,2,Kettő\r\nÚj,3,Három\r\n").toUtf8();
    const ReadOutcome read = readExchangeBytes(file, QStringLiteral("x.csv"));
    FailingAfterAnotherWriterDisk disk(failingSave, changed, change);
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    ImportTarget target;
    target.fileGroups = true;
    const ImportPlan plan = planImport(disk, catalogue, read.contacts, target);
    const ImportCommitResult result = commitImport(disk, catalogue, plan);

    // The other program's change stays; every other file is as it was.
    QMap<QString, QByteArray> expected = before;
    expected[changed] = expected.value(changed) + change;
    const QMap<QString, QByteArray> after = snapshot(folder.path());
    // Equal names also prove that addr0003.dat is absent, including in the row where Három remains
    // in the catalogue.
    QCOMPARE(after.keys(), expected.keys());
    for (const QString &name : expected.keys()) {
        // The changed file holds the import's bytes followed by the change, not the old bytes
        // followed by it, so only its end is compared. The others must match the snapshot fully.
        if (name == changed)
            QVERIFY2(after[name].endsWith(change), qPrintable(name)); // the change, over the imported entry
        else
            QVERIFY2(after[name] == expected[name], qPrintable(name));
    }
    // Told as it is: not "nothing was imported", nor a success.
    QCOMPARE(result.outcome, ImportCommit::PartlyImported);
    QCOMPARE(result.kept, kept);
    QCOMPARE(result.listedEmpty, listedEmpty);
    // A kept group file retains the one entry imported into it. When just the catalogue was
    // changed, the group files are put back and the count is 0.
    QCOMPARE(result.imported, kept.isEmpty() ? 0 : 1);
    const QString message = ImportTexts::partlyImported(result.kept, result.listedEmpty);
    for (const QString &name : kept + listedEmpty)
        QVERIFY2(message.contains(name), qPrintable(message));
    QVERIFY(message.contains(u"Nothing else was changed."));
    // The catalogue the window is given is the one on disk.
    QCOMPARE(result.catalogue, loadSortedCatalogue(disk).entries);
}

void ExchangeCommandsTest::tooManyGroups()
{
    QTemporaryDir folder, exchange;
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QList<GroupEntry> entries;
        // Fills the catalogue to its limit in one save. The groups are listed without data files,
        // which is enough for the limit to apply.
        for (int k = 1; k <= MaxUserGroups; ++k)
            entries.append({QStringLiteral("G%1").arg(k), userGroupFileName(k)});
        Disk disk;
        QVERIFY(saveCatalogue(disk, entries));
        QDir::setCurrent(previous);
    }
    const QString file = QDir(exchange.path()).filePath(QStringLiteral("g.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("Name,Line 1,Group\r\nA,1,G5\r\nB,2,New\r\n");
    out.close();
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    // Row A is for the existing G5 and could be stored, but New has no place, so the import is
    // refused as a whole and A is not stored either.
    CommandRun run = importCommand({file, {}, true, {}, folder.path()});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(u"9999"), qPrintable(run.err));
    QCOMPARE(snapshot(folder.path()), before);
    run = importCommand({file, QStringLiteral("Another"), false, {}, folder.path()});
    QCOMPARE(run.status, 2);
    QCOMPARE(snapshot(folder.path()), before);
    // Into groups that exist, it works.
    run = importCommand({file, QStringLiteral("G9999"), false, {}, folder.path()});
    QCOMPARE(run.status, 0);
    // The listed group had no file until now; the import makes it and puts both rows in.
    QCOMPARE(decodeGroupFile(snapshot(folder.path())["addr9999.dat"]).size(), 2);
}

void ExchangeCommandsTest::aFileChangedMeanwhileIsNotWrittenOver()
{
    // Another copy of the program (or a sync tool) changes a file between the
    // preview and O.K.: the import writes nothing over it.
    for (const QString &changed : {QStringLiteral("addr0002.dat"), QStringLiteral("address.dat")}) {
        test::WorkFolder folder;
        makeDataFolder(folder.path(), {QStringLiteral("Egy"), QStringLiteral("Kettő")}, 3, 13);
        const QByteArray file =
            QString::fromUtf8("Name,Line 1,Group\r\nÚj,1,\r\nÚj,2,Kettő\r\nÚj,3,Három\r\n").toUtf8();
        const ReadOutcome read = readExchangeBytes(file, QStringLiteral("x.csv"));
        Disk disk;
        const GroupCatalogue catalogue = loadSortedCatalogue(disk);
        ImportTarget target;
        target.fileGroups = true;
        const ImportPlan plan = planImport(disk, catalogue, read.contacts, target);
        // The change falls between plan and commit, the gap in which a preview would be on screen.
        // The snapshot is taken after it, so the comparison shows that the change survived and
        // that no other file was written.
        folder.write(changed, folder.read(changed) + storedBytes(QStringList(10, QStringLiteral("other"))));
        const QMap<QString, QByteArray> before = snapshot(folder.path());
        const ImportCommitResult result = commitImport(disk, catalogue, plan);
        QCOMPARE(result.outcome, ImportCommit::ChangedOnDisk);
        QCOMPARE(snapshot(folder.path()), before);
    }
}

void ExchangeCommandsTest::theProgramWithoutDisplay()
{
    // The third folder is the working directory, separate from both data folders, so a file name
    // resolved against the wrong folder is noticed.
    QTemporaryDir from, to, here;
    makeDataFolder(from.path(), {QStringLiteral("Egy")}, 3, 5);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    auto run = [&](const QStringList &arguments) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(here.path());
        program.start(QStringLiteral(KARTEKO_BINARY), arguments);
        const bool finished = program.waitForFinished(60000);
        CommandRun result;
        // The exit code has meaning only after a normal end, so a crash or a run longer than 60
        // seconds gives -1.
        result.status = finished && program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        result.out = QString::fromUtf8(program.readAllStandardOutput());
        result.err = QString::fromUtf8(program.readAllStandardError());
        return result;
    };
    // FILE is named from where the program runs, the data folder apart.
    CommandRun result =
        run({QStringLiteral("--export"), QStringLiteral("all.vcf"), QStringLiteral("--all-groups"), from.path()});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    // The built-in group and Egy hold three entries each.
    QCOMPARE(result.out, QStringLiteral("written 6\n"));
    QVERIFY(QFile::exists(QDir(here.path()).filePath(QStringLiteral("all.vcf"))));
    result = run({QStringLiteral("--import"), QStringLiteral("all.vcf"), QStringLiteral("--all-groups"), to.path()});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QCOMPARE(result.out, QStringLiteral("imported 6, duplicates 0, shortened 0, characters replaced 0, skipped 0\n"));
    QCOMPARE(snapshot(to.path()), snapshot(from.path()));
    result = run({QStringLiteral("--export"), QStringLiteral("x.csv"), QStringLiteral("--group"),
                  QStringLiteral("Kettő"), from.path()});
    QCOMPARE(result.status, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY2(result.err.contains(u"Kettő"), qPrintable(result.err));
    // An unknown group must be found out before the target is created, or its file must be removed
    // again; either way none remains.
    QVERIFY(!QFile::exists(QDir(here.path()).filePath(QStringLiteral("x.csv"))));
}

KARTEKO_CORE_TEST_MAIN(ExchangeCommandsTest)
#include "tst_exchange_commands.moc"
