// Damaged and hostile files: whatever is on disk, start-up, loading a group
// and searching never crash and show what the files hold, and creating,
// renaming and deleting groups and editing entries never touch a file that is
// not the program's own. The group file and catalogue fixtures are the fuzz
// corpus, so both read the same damaged files.
#include "addresses/address_commands.h"
#include "common/message_box.h"
#include "common/search_words.h"
#include "groups/group_commands.h"
#include "search/search_commands.h"
#include "storage/file_names.h"
#include "support/book_support.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <map>
#include <optional>

using namespace karteko;

namespace {

// Puts stored bytes on disk, opens the main window on them, and compares what it shows with what
// the bytes hold. The two fixture tests take one row per corpus file from their _data functions;
// the other three build their own input. A test writes its files first, then installs Answers so
// that no message box waits for a user, and only then builds the harness, because the window loads
// the group and the catalogue as it starts. The last test compares snapshots of the whole folder
// tree taken before and after its changes.
QByteArray corpusFile(const QString &kind, const QString &name)
{
    QFile file(QStringLiteral(KARTEKO_CORPUS_DIR "/") + kind + u'/' + name);
    // The Qt test macros leave a function with a plain return, which one that returns bytes cannot
    // use, so a missing fixture ends the whole run here.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s/%s", qPrintable(kind), qPrintable(name));
    return file.readAll();
}

// Sorted by name, so the rows come in the same order on each run. The tests build their rows from
// this list, so a file added to the corpus is picked up without a change here.
QStringList corpusNames(const QString &kind)
{
    return QDir(QStringLiteral(KARTEKO_CORPUS_DIR "/") + kind).entryList(QDir::Files, QDir::Name);
}

// Lines in stored bytes, counted here without the program's reader: each LF
// ends a line, and a last line may have none.
qsizetype countLines(const QByteArray &bytes)
{
    // "a\nb" counts 1 + 1 = 2 lines, "a\nb\n" counts 2 + 0 = 2, and empty bytes count 0. A lone CR
    // ends nothing.
    return bytes.count('\n') + (!bytes.isEmpty() && !bytes.endsWith('\n') ? 1 : 0);
}

// Collects the names from position 0 upwards, so a comparison with the result checks their order
// as well as their presence.
QStringList listNames(const Form1 &window)
{
    QStringList names;
    for (int i = 0; i < test::nameCount(window); ++i)
        names << test::nameAt(window, i);
    return names;
}

// Every file below a folder with its bytes (folders as a mark).
std::map<QString, QByteArray> snapshot(const QString &root)
{
    // The iterator promises no order; the map sorts by path, so two snapshots can be compared
    // directly.
    std::map<QString, QByteArray> files;
    // Hidden and system entries are included so that a leftover temporary file or a broken link
    // shows up as a difference too.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // The key keeps its leading slash: below root "/t/r", the file "/t/r/work/a" becomes
        // "/work/a". A file that cannot be opened gets a mark instead of being left out, so its
        // appearing or vanishing still counts.
        files[path.mid(root.size())] = it.fileInfo().isDir()            ? QByteArray("<folder>")
                                       : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                        : QByteArray("<unreadable>");
    }
    return files;
}

// Answers every message box and remembers the texts.
struct Answers
{
    // Texts in the order they were shown, questions included; the titles are dropped.
    QStringList texts;
    Answers()
    {
        // The lambda keeps a pointer to this object, so Answers is declared before the harness and
        // therefore outlives the window that may still raise messages.
        MessageBox::setResponder([this](MessageBox::Kind kind, const QString &, const QString &text) {
            texts << text;
            return kind == MessageBox::Kind::Question ? MessageBox::Answer::Yes : MessageBox::Answer::Ok;
        });
    }
    // Takes the responder away before the list it writes to is gone.
    ~Answers() { MessageBox::setResponder({}); }
};

// Runs one search from its first hit onwards. It checks nothing itself; callers look at the
// messages, the shown group or the bytes on disk afterwards.
void searchEverything(test::MainWindowHarness &h, const QString &words, bool nameOnly)
{
    test::setSearchWords(h.window->book(), words, nameOnly);
    findFirstAndShow(*h.window);
    // Stops when no further hit is offered. The limit of 50 steps keeps a search that goes round
    // in circles from hanging the test.
    for (int step = 0; step < 50 && test::findNextEnabled(*h.window); ++step)
        findNextAndShow(*h.window);
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once for each row.
class TestDamagedFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row, so settings left by one window cannot shape the next.
    void init() { test::clearSettings(); }

    void groupFiles_data();
    void groupFiles();
    void catalogues_data();
    void catalogues();
    void hugeCatalogue();
    void dataFileThatIsAFolder();
    void hostileNamesAreNeverTouched();
};

void TestDamagedFiles::groupFiles_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("names"); // empty: only the count is known here
    const std::map<QString, QStringList> known{
        {"two_entries.dat", {QString::fromUtf8("Kovács Éva"), "Smith & Sons"}},
        {"twenty_three_lines.dat", {"line 0", "line 10", "line 20"}},
        {"lone_lf.dat", {QString::fromUtf8("Nagy Péter")}},
        {"no_final_end.dat", {QString::fromUtf8("Horváth")}},
        {"extra_empty_line.dat", {"Kiss", ""}},
        {"nul_bytes.dat", {QString::fromUtf8("Na\0me", 5)}},
        {"mixed_line_ends.dat", {"Mixed"}},
        {"long_line.dat", {"Long"}},
        {"undefined_bytes.dat", {QString::fromUtf8("\u0081\u0083\u0088\u0090\u0098"), ""}},
        {"empty.dat", {}},
    };
    for (const QString &name : corpusNames(QStringLiteral("group_file"))) {
        const auto it = known.find(name);
        // A corpus file without known names still gets a row. Its empty list makes the test check
        // the count and skip the names.
        QTest::newRow(qPrintable(name)) << name << (it == known.end() ? QStringList() : it->second);
    }
}

// The fixture is stored as the built-in group's file, which is the group shown after start-up, so
// the checks need no menu step first.
void TestDamagedFiles::groupFiles()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, names);
    const test::WorkFolder folder;
    const QByteArray bytes = corpusFile(QStringLiteral("group_file"), fixture);
    folder.write(BuiltInGroupFileName, bytes);
    const Answers answers;
    test::MainWindowHarness h;

    // Rounds up, so a cut-off last entry still counts: 23 lines give 32 / 10 = 3, 10 lines give 19
    // / 10 = 1, and no lines give 9 / 10 = 0.
    const qsizetype entries = (countLines(bytes) + 9) / 10;
    QCOMPARE(test::nameCount(*h.window), int(entries));
    // An empty list means "names not known" unless the file has no entries; then the shown list
    // has to be empty as well.
    if (!names.isEmpty() || entries == 0)
        QCOMPARE(listNames(*h.window), names);
    QCOMPARE(h.action("mnucopy")->isEnabled(), entries > 0);
    // 1 << 20 is 1048576 characters, so the long line must arrive whole, neither cut nor split.
    if (fixture == u"long_line.dat")
        QCOMPARE(h.window->book().shownTable().line(0, 1).size(), 1 << 20);
    if (fixture == u"mixed_line_ends.dat") {
        QCOMPARE(h.window->book().shownTable().line(0, 1), QStringLiteral("one"));
        // A CR without an LF stays inside the line as an ordinary character.
        QCOMPARE(h.window->book().shownTable().line(0, 2), QStringLiteral("two\rthree"));
    }

    // Every entry shows, and the searches walk the file to its end.
    for (int i = 0; i < test::nameCount(*h.window); ++i)
        h.window->book().select(i);
    // Three kinds of search: a common letter in all fields, blanks only in the names, and a text
    // that is not there, which has to run to the end.
    searchEverything(h, QStringLiteral("e"), false);
    searchEverything(h, QStringLiteral("   "), true);
    searchEverything(h, QStringLiteral("nothing-like-this"), false);
    // Looks for the message anywhere in the list, because the earlier searches may have added
    // messages of their own.
    QVERIFY(answers.texts.contains(h.state->messages.msgNotFound));
    QCOMPARE(folder.read(BuiltInGroupFileName), bytes); // reading never writes
}

void TestDamagedFiles::catalogues_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("menu");
    // Menus are listed in sorted order, which need not be the order of the lines in the fixture.
    const std::map<QString, QStringList> known{
        {"two_groups.dat", {"Friends", "Work"}},
        {"odd_lines.dat", {"Friends"}},
        {"outside.dat", {"Abs", "Same", "Twice", "Up"}},
        {"foreign_forms.dat", {"Blank", "Builtin", "Upper"}},
        {"no_final_end.dat", {"Friends"}},
        {"upper_and_blank.dat", {"Blank", "Upper"}},
    };
    for (const QString &name : corpusNames(QStringLiteral("catalogue"))) {
        const auto it = known.find(name);
        // Stricter than the group files: a new catalogue fixture fails here until its menu is
        // written down. The check also keeps the next line from reading past the end of the map.
        QVERIFY2(it != known.end(), qPrintable(name + QStringLiteral(": say what its menu shows")));
        QTest::newRow(qPrintable(name)) << name << it->second;
    }
}

void TestDamagedFiles::catalogues()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, menu);
    const test::WorkFolder folder;
    folder.write(CatalogueFileName, corpusFile(QStringLiteral("catalogue"), fixture));
    // Ten lines make one entry. The word "entry" occurs in this file and not in the other group's,
    // which the search at the end relies on.
    folder.write(BuiltInGroupFileName, test::storedBytes({"Builtin entry", "", "", "", "", "", "", "", "", ""}));
    folder.write(QStringLiteral("addr0001.dat"), test::storedBytes({"Friend", "", "", "", "", "", "", "", "", ""}));
    const Answers answers;
    test::MainWindowHarness h;

    QStringList shown;
    for (const GroupEntry &entry : h.window->book().catalogue().entries)
        shown << entry.name;
    QCOMPARE(shown, menu);
    // Menu actions are numbered from 1 and the catalogue's list from 0, hence k - 1 for the same
    // group.
    for (int k = 1; k <= menu.size(); ++k) {
        h.action(QStringLiteral("mnua_%1").arg(k))->trigger();
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  ") + menu[k - 1]);
        // Only a group of the program's own file name shows entries, and no
        // group shows the built-in group's entries.
        const QString file = h.window->book().catalogue().entries[k - 1].fileName;
        QCOMPARE(test::nameCount(*h.window), file == u"addr0001.dat" ? 1 : 0);
    }
    // The loop left the last group of the menu shown, so ending at group 0 proves that the search
    // moved to the built-in group.
    searchEverything(h, QStringLiteral("entry"), false);
    QCOMPARE(h.window->book().shownGroup(), 0); // found in the built-in group only
}

void TestDamagedFiles::hugeCatalogue()
{
    const test::WorkFolder folder;
    QStringList lines;
    // Names are written in falling order, "Group 20000" first and "Group 1" last. File numbers run
    // through 1 to 9999 and repeat: k = 1 gives 2, k = 9998 gives 9999, k = 9999 gives 1.
    for (int k = 1; k <= 20000; ++k)
        lines << QStringLiteral("Group %1").arg(20001 - k) << userGroupFileName(k % 9999 + 1);
    folder.write(CatalogueFileName, test::storedBytes(lines));
    const Answers answers;
    test::MainWindowHarness h;
    QCOMPARE(h.window->book().catalogue().count(), 20000);
    // The last pair in the file comes first here, so the catalogue was sorted after reading.
    QCOMPARE(h.window->book().catalogue().entries.first().name, QStringLiteral("Group 1"));
    h.window->fillGroupsMenu();
    QCOMPARE(h.find<QListView>("mnua")->model()->rowCount(), 20000); // every group in the menu
    // Past the limit, a new group is refused with the program's message.
    test::ModalDriver driver([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("One more"));
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    runNewGroup(*h.window);
    // Without this check a dialog that never opened could go unnoticed.
    QVERIFY(driver.ran());
    QCOMPARE(answers.texts, QStringList{h.state->messages.msgTooManyGroups});
    QCOMPARE(h.window->book().catalogue().count(), 20000);
}

void TestDamagedFiles::dataFileThatIsAFolder()
{
    const test::WorkFolder folder;
    // A folder under the data file's name can be neither read nor written as a file, even by a
    // privileged user.
    QVERIFY(QDir(folder.path()).mkdir(BuiltInGroupFileName));
    const Answers answers;
    test::MainWindowHarness h;
    QCOMPARE(test::nameCount(*h.window), 0);
    runAddAddress(*h.window);
    // The Add dialog is still open when the command returns, so it is looked up afterwards instead
    // of being handled by a ModalDriver.
    auto *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
    QVERIFY(add);
    add->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("Adams"));
    add->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QCOMPARE(answers.texts, QStringList{h.state->messages.msgCannotWrite});
    QCOMPARE(test::nameCount(*h.window), 0);
    // The failed save must not have replaced the folder with a file.
    QVERIFY(QFileInfo(folder.filePath(BuiltInGroupFileName)).isDir());
    searchEverything(h, QStringLiteral("adams"), false);
}

void TestDamagedFiles::hostileNamesAreNeverTouched()
{
    // root/outside.dat and root/abs.dat lie outside the working folder; inside
    // it, files whose names are near the program's own but not its own.
    const test::WorkFolder root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("work")));
    root.write(QStringLiteral("outside.dat"), test::storedBytes({"Outside", "", "", "", "", "", "", "", "", ""}));
    root.write(QStringLiteral("abs.dat"), test::storedBytes({"Absolute", "", "", "", "", "", "", "", "", ""}));
    const QString work = root.filePath(QStringLiteral("work"));
    // The window takes its files from the current folder, so this must come before the harness is
    // built.
    QDir::setCurrent(work);
    const QByteArray someone = test::storedBytes({"Someone", "", "", "", "", "", "", "", "", ""});
    root.write(QStringLiteral("work/ADDR0003.DAT"), someone);
    root.write(QStringLiteral("work/addr0004.dat "), someone);
    root.write(QStringLiteral("work/addr0005.dat"), someone);
    // The built-in group has an entry too, so a refused name that fell back to this file would
    // show one name instead of none.
    root.write(QStringLiteral("work/") + BuiltInGroupFileName, someone);
    // Names and file names alternate, one pair for each group. Two twins share one file with a
    // name of the program's own form.
    root.write(QStringLiteral("work/") + CatalogueFileName,
               test::storedBytes({"Up", "../outside.dat", "Abs", root.filePath(QStringLiteral("abs.dat")), "Builtin",
                                  "addr0000.dat", "Upper", "ADDR0003.DAT", "Blank", "addr0004.dat ", "Twin one",
                                  "addr0005.dat", "Twin two", "addr0005.dat"}));
    // Taken before the window exists, so that changes made during start-up are caught as well.
    const auto before = snapshot(root.path());
    Answers answers;
    test::MainWindowHarness h;

    // Positions count from 1, and -1 means no such group. They are looked up afresh each time,
    // because renaming re-sorts the list and deleting shortens it.
    auto groupIndex = [&](const QString &name) {
        for (int k = 1; k <= h.window->book().catalogue().count(); ++k)
            if (h.window->book().catalogue().entries[k - 1].name == name)
                return k;
        return -1;
    };
    for (const QString &name : {QStringLiteral("Up"), QStringLiteral("Abs"), QStringLiteral("Builtin"),
                                QStringLiteral("Upper"), QStringLiteral("Blank")}) {
        // Show the group and try to add an entry: refused, nothing written.
        h.action(QStringLiteral("mnua_%1").arg(groupIndex(name)))->trigger();
        QCOMPARE(test::nameCount(*h.window), 0);
        answers.texts.clear();
        runAddAddress(*h.window);
        auto *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
        add->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("Intruder"));
        add->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        // The dialog may go away a little later. Looking it up first means the old pointer is not
        // used once the dialog has been destroyed.
        QTRY_VERIFY(!h.window->findChild<QDialog *>(QStringLiteral("Form5")) || !add->isVisible());
        QCOMPARE(answers.texts, QStringList{h.state->messages.msgCannotWrite});
        QCOMPARE(test::nameCount(*h.window), 0);

        // Rename it, then delete it.
        test::ModalDriver rename([](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Renamed"));
            dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        runRenameGroup(*h.window);
        QVERIFY(rename.ran());
        // Renaming succeeds even for a refused file name, since it needs only the catalogue.
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Renamed"));
        test::ModalDriver remove([&](QWidget *dialog) {
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("Combo1"));
            // The combo box counts from 0 and groupIndex from 1. The position is worked out after
            // the rename, as "Renamed" may sort elsewhere than the old name.
            combo->setCurrentIndex(groupIndex(QStringLiteral("Renamed")) - 1);
            dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        runDeleteGroup(*h.window);
        QVERIFY(remove.ran());
        QCOMPARE(groupIndex(QStringLiteral("Renamed")), -1);
    }
    // Deleting one twin leaves the file the other still names.
    test::ModalDriver twin([&](QWidget *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(groupIndex("Twin one") - 1);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    runDeleteGroup(*h.window);
    QVERIFY(twin.ran());
    // A new group takes a fresh number and never one of the names in use.
    test::ModalDriver created([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("New"));
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    runNewGroup(*h.window);
    QVERIFY(created.ran());
    // Seven groups, less the five deleted in the loop and one twin, plus the new one, leave 2.
    QCOMPARE(h.window->book().catalogue().count(), 2);

    // Only the catalogue changed; every other file is as it was.
    auto after = snapshot(root.path());
    // The catalogue is taken out of both sides because it was meant to change. What remains also
    // shows that the new group has created no file yet.
    auto expected = before;
    expected.erase(QStringLiteral("/work/") + CatalogueFileName);
    after.erase(QStringLiteral("/work/") + CatalogueFileName);
    QCOMPARE(after, expected);
    // Steps out of the inner folder before root goes out of scope.
    QDir::setCurrent(root.path());
}

KARTEKO_TEST_MAIN(TestDamagedFiles)
#include "tst_damaged_files.moc"
