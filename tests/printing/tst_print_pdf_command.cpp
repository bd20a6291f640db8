// The headless PDF print: every entry of a group as envelopes or labels,
// every line where the rule puts it, and the failures that leave no file.
#include "common/settings_store.h"
#include "printing/bulk_print.h"
#include "printing/page_output.h"
#include "printing/pdf_words.h"
#include "printing/print_pdf_command.h"
#include "printing/recording_surface.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "support/storage_support.h"
#include "support/window_fixture.h"

#include <QProcess>
#include <QTest>
#include <QTextStream>

using namespace karteko;

namespace {

using test::entry;

// What one run of the command leaves behind. The two streams are kept apart so that a test can
// require one to be empty while it compares the other word for word.
struct Run
{
    // Starts at a value no test expects: the checks below accept 0 for a written PDF and 2 for a
    // refused job.
    int status = -1;
    QString out, err;
};

// Runs the command inside the test process with both streams writing into strings, so no program
// is started and the exact text can be compared. Only runsWithoutADisplay goes through the real
// binary.
Run run(const PrintPdfOptions &options)
{
    Run r;
    QTextStream out(&r.out), err(&r.err);
    r.status = runPrintPdfCommand(options, out, err);
    return r;
}

} // namespace

class TestPrintPdfCommand : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_folder.reset(); }

    void pagesAndLinesFollowTheRule_data();
    void pagesAndLinesFollowTheRule();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void shortenedLabelsAreNamed();
    void allGroupsInMenuOrder();
    void runsWithoutADisplay();

private:
    // Filled by init and emptied by cleanup, which Qt Test calls around each test function and
    // around each data row. Every row therefore starts with a fresh folder, and files left by one
    // row cannot affect the next.
    std::optional<test::WorkFolder> m_folder;
};

void TestPrintPdfCommand::init()
{
    // Has to come before the sender lines are saved below. It also drops the print mode that an
    // earlier layout row stored, so each test starts from the same settings.
    test::clearSettings();
    m_folder.emplace();
    QStringList builtIn;
    for (int i = 0; i < 9; ++i)
        builtIn += entry({QStringLiteral("Person %1 Adams").arg(i + 1), "Kings Road 25", "London SW1", "", "unused"});
    m_folder->write(BuiltInGroupFileName, test::storedBytes(builtIn));
    // The catalogue is a flat list of pairs, a group's name followed by the file that holds its
    // entries. "Friends" gets one entry and "Empty" a file of no bytes, which gives the failure
    // rows a group that exists but has nothing to print.
    m_folder->write(QStringLiteral("address.dat"),
                    test::storedBytes({"Friends", "addr0001.dat", "Empty", "addr0002.dat"}));
    m_folder->write(
        QStringLiteral("addr0001.dat"),
        test::storedBytes(entry({QString::fromUtf8("Tóth Éva"), QString::fromUtf8("Fő utca 12."), "1011 Budapest"})));
    m_folder->write(QStringLiteral("addr0002.dat"), QByteArray());
    SettingsStore settings;
    saveSenderLine(settings, 0, QStringLiteral("Sender & Co"));
    saveSenderLine(settings, 3, QStringLiteral("Springfield"));
}

void TestPrintPdfCommand::pagesAndLinesFollowTheRule_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("allGroups");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("line");
    // One row for each envelope layout. An envelope takes a page of its own, so nine entries make
    // nine pages whatever the layout.
    for (int layout = 0; layout < LayoutCount; ++layout)
        QTest::addRow("envelopes, layout %d", layout)
            << "" << false << "" << 0 << layout << 9 << 9 << "9 pages, 9 entries";
    QTest::newRow("envelopes of a named group") << "Friends" << false << "" << 0 << 0 << 1 << 1 << "1 page, 1 entry";
    QTest::newRow("3x7 labels") << "" << false << "3x7" << 0 << 0 << 9 << 1 << "1 page, 9 entries";
    // A 3x8 sheet holds 24 labels. Starting at 20 leaves places 20 to 24 for five entries, and the
    // other four go on a second page.
    QTest::newRow("3x8 labels from label 20") << "" << false << "3x8" << 20 << 0 << 9 << 2 << "2 pages, 9 entries";
    // Nine built-in entries, one of "Friends" and none of "Empty" make ten, which fit the 14
    // places of one sheet. The empty group adds nothing and is no error here.
    QTest::newRow("2x7 labels of all groups") << "" << true << "2x7" << 0 << 0 << 10 << 1 << "1 page, 10 entries";
    // The first sheet takes one entry in its last place, 8. The remaining eight fill the second
    // sheet exactly, and no empty third page may follow.
    QTest::newRow("2x4 labels from the last label") << "" << false << "2x4" << 8 << 0 << 9 << 2 << "2 pages, 9 entries";
}

// Each page's words lie within 0.5 mm of the rule: envelopes drawn from a
// printable origin 5 mm in from the sheet's corner, labels from the corner.
void TestPrintPdfCommand::pagesAndLinesFollowTheRule()
{
    QFETCH(QString, group);
    QFETCH(bool, allGroups);
    QFETCH(QString, labels);
    QFETCH(int, firstLabel);
    QFETCH(int, layout);
    QFETCH(int, entries);
    QFETCH(int, pages);
    QFETCH(QString, line);
    SettingsStore settings;
    // The layout is no part of the options passed to run, so it has to be in the settings before
    // the command starts.
    savePrintMode(settings, std::uint8_t(layout));
    const QString file = m_folder->filePath(QStringLiteral("job.pdf"));
    const Run r = run({file, group, allGroups, labels, firstLabel});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, file + QStringLiteral(": ") + line + u'\n');

    // The rule: the same job drawn on a recording surface.
    BulkJob job;
    // The expected job takes its print mode and sender lines from the same stored settings, so
    // both sides are drawn from equal input.
    const PrintSettings stored = loadPrintSettings(settings, nullptr);
    job.printMode = stored.printMode;
    job.senderLines = stored.senderLines;
    if (!labels.isEmpty()) {
        job.layout = BulkLayout::Labels;
        job.grid = *standardLabelGrid(labels);
        // In the table 0 stands for an option not given, which means the first label of the sheet;
        // BulkJob counts labels from 1.
        job.firstLabel = firstLabel == 0 ? 1 : firstLabel;
    }
    Disk disk;
    GroupCatalogue catalogue;
    catalogue.entries = readCatalogue(disk);
    // Index 0 is the built-in group and 1 the first group of the catalogue, "Friends", the only
    // one the table names. A row with another group name would need its own index here.
    const QList<ListedEntry> listed = allGroups         ? entriesOfAllGroups(disk, catalogue)
                                      : group.isEmpty() ? entriesOfGroup(disk, catalogue, 0)
                                                        : entriesOfGroup(disk, catalogue, 1);
    for (const ListedEntry &e : listed)
        job.entries.append(e.entry);
    QCOMPARE(job.entries.size(), entries);
    test::RecordingSurface measure;
    const BulkPages plan = layOutBulkJob(measure, job);
    QCOMPARE(plan.pageCount, pages);

    QString failure;
    const QList<test::PdfPage> read = test::readPdfPages(file, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // A failed QCOMPARE leaves the function, so past this point read holds exactly as many pages
    // as the loop below indexes.
    QCOMPARE(read.size(), pages);
    double worst = 0;
    for (int page = 0; page < pages; ++page) {
        QVERIFY(std::abs(read[page].width - 210) < 0.5 && std::abs(read[page].height - 297) < 0.5);
        // A new surface for each page, so that the expected words are those of this page alone.
        test::RecordingSurface rule;
        drawBulkPage(rule, true, job, plan, page, {5, 5});
        const QString mismatch = test::wordMismatch(read[page], test::expectedWordsOf(rule, 5, 5), 0.5, &worst);
        QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(mismatch)));
    }
    qInfo("every word within %.3f mm of the rule", worst);
}

void TestPrintPdfCommand::failuresLeaveNoFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<bool>("emptyBuiltIn");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown group") << "out.pdf"
                                   << "Nobody"
                                   << "" << 0 << false << "karteko: There is no group named \"Nobody\".\n";
    QTest::newRow("a group without entries")
        << "out.pdf"
        << "Empty"
        << "" << 0 << false << "karteko: There is no entry to print in the group \"Empty\".\n";
    QTest::newRow("an empty built-in group")
        << "out.pdf"
        << ""
        << "" << 0 << true << "karteko: There is no entry to print in the built-in group.\n";
    QTest::newRow("unknown grid") << "out.pdf"
                                  << ""
                                  << "3x9" << 0 << false
                                  << "karteko: Unknown label grid \"3x9\": use 3x7, 3x8, 2x7 or 2x4.\n";
    // A 3x7 sheet has 21 places, so 22 is the first number out of range.
    QTest::newRow("first label past the sheet")
        << "out.pdf"
        << ""
        << "3x7" << 22 << false << "karteko: The first label must be from 1 to 21 on a 3x7 sheet.\n";
    QTest::newRow("first label without labels") << "out.pdf"
                                                << ""
                                                << "" << 2 << false << "karteko: --first-label needs --labels.\n";
    // The %1 in a message is replaced by the full path of the file asked for, which is known only
    // once the work folder exists.
    QTest::newRow("a folder that does not exist")
        << "missing/out.pdf"
        << ""
        << "" << 0 << false
        << "karteko: %1 cannot be written: its folder does not exist or cannot be entered; nothing was written.\n";
    QTest::newRow("a folder in the file's place")
        << "taken"
        << ""
        << "" << 0 << false << "karteko: %1 is a folder, not a file; nothing was written.\n";
}

void TestPrintPdfCommand::failuresLeaveNoFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, group);
    QFETCH(QString, labels);
    QFETCH(int, firstLabel);
    QFETCH(bool, emptyBuiltIn);
    QFETCH(QString, message);
    // Made before the listing is taken, as is the emptied built-in file, so that a difference
    // afterwards can only come from the run.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("taken")));
    if (emptyBuiltIn)
        m_folder->write(BuiltInGroupFileName, QByteArray());
    const QStringList before = m_folder->entries();
    const QString file = m_folder->filePath(fileName);
    const Run r = run({file, group, false, labels, firstLabel});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    // Only messages with a placeholder go through arg, since QString::arg prints a warning when
    // there is nothing to replace.
    QCOMPARE(r.err, message.contains(u'%') ? message.arg(file) : message);
    QCOMPARE(m_folder->entries(), before);
}

void TestPrintPdfCommand::shortenedLabelsAreNamed()
{
    // The second entry is too wide in both of its lines but is counted once and named by its first
    // line. Shortening is a notice, not a failure: the status stays 0 and the PDF is written.
    m_folder->write(BuiltInGroupFileName,
                    test::storedBytes(entry({"Short", "Line"}) + entry({QString(50, u'W'), QString(50, u'X')})));
    const Run r = run({m_folder->filePath("labels.pdf"), {}, false, QStringLiteral("3x7"), 0});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err,
             QStringLiteral("karteko: 1 entry does not fit a label and was shortened:\n  %1\n").arg(QString(50, u'W')));
    QVERIFY(m_folder->exists("labels.pdf"));
}

// The real program: no display, the offscreen platform chosen by itself.
// The groups in the Groups menu's order, as the window prints them: the
// catalogue lists "Zeta" before "Alpha", the menu shows Alpha first.
void TestPrintPdfCommand::allGroupsInMenuOrder()
{
    m_folder->write(QStringLiteral("address.dat"),
                    test::storedBytes({"Zeta", "addr0001.dat", "Alpha", "addr0002.dat"}));
    // Both the catalogue and the numbers of the files put Zeta first, so neither order can pass
    // for the menu's.
    m_folder->write(QStringLiteral("addr0001.dat"), test::storedBytes(entry({"Zed Zetason", "Last Street 1"})));
    m_folder->write(QStringLiteral("addr0002.dat"), test::storedBytes(entry({"Al Alphason", "First Street 1"})));
    const QString file = m_folder->filePath(QStringLiteral("order.pdf"));
    const Run r = run({file, QString(), true, QString(), 0});
    QCOMPARE(r.status, 0);
    QString failure;
    const QList<test::PdfPage> pages = test::readPdfPages(file, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(pages.size(), 11); // nine of the built-in group, then one of each user group
    QStringList lastNames;
    // Skips the nine built-in pages. A page with neither last name adds an empty string, which
    // makes the comparison below fail.
    for (const test::PdfPage &page : pages.mid(9)) {
        QString found;
        for (const test::PdfWord &word : page.words)
            if (word.text == u"Alphason" || word.text == u"Zetason")
                found = word.text;
        lastNames << found;
    }
    QCOMPARE(lastNames, (QStringList{"Alphason", "Zetason"}));
}

void TestPrintPdfCommand::runsWithoutADisplay()
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A child process inherits the test's environment. With these variables removed, neither a
    // display nor a platform chosen for the test run reaches the program, which must then pick one
    // itself.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(m_folder->path());
    program.start(QStringLiteral(KARTEKO_BINARY),
                  {QStringLiteral("--print-pdf"), m_folder->filePath("cli.pdf"), QStringLiteral("--labels"),
                   QStringLiteral("2x4"), QStringLiteral("--first-label"), QStringLiteral("3"), m_folder->path()});
    // False if the program could not be started or is still running after 60 seconds. The exit
    // status is checked before the code, because the code means something only after a normal
    // exit.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // From label 3 a 2x4 sheet has six places left, so nine entries need a second page for the
    // last three.
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
             m_folder->filePath("cli.pdf") + QStringLiteral(": 2 pages, 9 entries\n"));
    QString failure;
    QCOMPARE(test::readPdfPages(m_folder->filePath("cli.pdf"), &failure).size(), 2);

    // The same QProcess is started again and keeps its environment and working folder, so the
    // refusal too is tested without a display.
    program.start(QStringLiteral(KARTEKO_BINARY),
                  {QStringLiteral("--print-pdf"), m_folder->filePath("none.pdf"), QStringLiteral("--group"),
                   QStringLiteral("Nobody"), m_folder->path()});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 2);
    // Looks for the message within the error output instead of comparing all of it, so other lines
    // written there do not matter.
    QVERIFY(QString::fromUtf8(program.readAllStandardError()).contains("There is no group named \"Nobody\"."));
    QVERIFY(!m_folder->exists("none.pdf"));
}

KARTEKO_TEST_MAIN(TestPrintPdfCommand)
#include "tst_print_pdf_command.moc"
