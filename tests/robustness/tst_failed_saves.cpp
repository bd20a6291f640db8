// Saves that fail for real: a read-only data file, catalogue or folder and
// files that cannot be read (as an unprivileged user, since root ignores
// permission bits), a full disk, links out of the folder, and files changed
// by someone else since they were read. Each is reported with the program's
// message and leaves the bytes on disk as they were.
#include "addresses/address_commands.h"
#include "common/message_box.h"
#include "groups/group_commands.h"
#include "storage/file_names.h"
#include "support/failing_disk.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/small_disk.h"
#include "support/unprivileged.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

using namespace karteko;

namespace {

// Drives the program's own dialogs while a save is bound to fail or to meet changed files, then
// compares the messages, the window's lists and the bytes on disk. The helpers ending in
// ThroughTheDialog each carry out one command as a user would, and Answers gathers what the
// program says meanwhile. Files are laid out before the harness is built, because the window reads
// them at start-up; the two ChangedElsewhere tests rewrite them afterwards, behind its back. Where
// a harness sits in an inner block, it ends before the files are compared, so writes made on
// closing are covered too.
struct Answers
{
    // One "title|text" string for each message that is not a question, in the order shown.
    QStringList texts;
    Answers()
    {
        MessageBox::setResponder([this](MessageBox::Kind kind, const QString &title, const QString &text) {
            // Questions get Yes and are not recorded, so confirming a deletion does not count as a
            // message in the comparisons.
            if (kind == MessageBox::Kind::Question)
                return MessageBox::Answer::Yes;
            texts << title + u'|' + text;
            return MessageBox::Answer::Ok;
        });
    }
    // The responder points into this object, so it is removed before the object goes.
    ~Answers() { MessageBox::setResponder({}); }
};

// Adds an entry through the Add address dialog, as a user would.
void addThroughTheDialog(test::MainWindowHarness &h, const QString &name)
{
    runAddAddress(*h.window);
    auto *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
    // A failed check leaves only this helper; the calling test carries on with the failure
    // recorded.
    QVERIFY(add);
    add->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(name);
    add->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
}

void newGroupThroughTheDialog(test::MainWindowHarness &h, const QString &name)
{
    // The driver has to exist before the command runs, because it acts on the dialog while that
    // call is still under way. Capturing by reference is enough, as both end inside this function.
    test::ModalDriver driver([&](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    runNewGroup(*h.window);
    QVERIFY(driver.ran());
}

// Modify address: the entry at `position` gets a new name.
void modifyThroughTheDialog(test::MainWindowHarness &h, int position, const QString &name)
{
    test::ModalDriver driver([&](QWidget *dialog) {
        // The entry is chosen before the name is typed. If the choice fills the fields, the other
        // order would lose the typed name.
        dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(position);
        dialog->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    runModifyAddress(*h.window);
    QVERIFY(driver.ran());
}

// Delete address or Delete group: the item at `position`, and Yes.
void deleteThroughTheDialog(test::MainWindowHarness &h, int position, bool group)
{
    // Both delete dialogs use the same object names, so one driver serves them. The Yes comes from
    // Answers, which must be installed by then.
    test::ModalDriver driver([&](QWidget *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(position);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    if (group)
        runDeleteGroup(*h.window);
    else
        runDeleteAddress(*h.window);
    QVERIFY(driver.ran());
}

// The position counts from 0 in the combo box, which is one less than the number in the group's
// menu action.
void renameThroughTheDialog(test::MainWindowHarness &h, int position, const QString &name)
{
    test::ModalDriver driver([&](QWidget *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(position);
        dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    runRenameGroup(*h.window);
    QVERIFY(driver.ran());
}

// Names as the window lists them, in order, so a wrongly placed entry fails a comparison just as a
// missing one does.
QStringList shownNames(const test::MainWindowHarness &h)
{
    QStringList names;
    for (int i = 0; i < test::nameCount(*h.window); ++i)
        names << test::nameAt(*h.window, i);
    return names;
}

// Reads the catalogue held by the book, not the menu's actions; a test that cares about the
// actions checks them separately.
QStringList menuGroups(const test::MainWindowHarness &h)
{
    QStringList names;
    for (const GroupEntry &entry : h.window->book().catalogue().entries)
        names << entry.name;
    return names;
}

// Stored bytes of a group whose entries have nothing but a name. It serves both as a fixture and
// as the expected file after a save, so the names must be passed in the order in which they should
// be stored.
QByteArray groupOf(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines += test::entry({name});
    return test::storedBytes(lines);
}

// Makes a folder current while it lives.
struct InFolder
{
    // Member initialisers run before the constructor's body, so this holds the folder that was
    // current before the change.
    QString previous = QDir::currentPath();
    explicit InFolder(const QString &path) { QDir::setCurrent(path); }
    // Runs on an early return from a failed check as well, so the next test does not start in the
    // wrong folder.
    ~InFolder() { QDir::setCurrent(previous); }
};

} // namespace

class TestFailedSaves : public QObject
{
    Q_OBJECT

private slots:
    // Called before each row, so no window starts with settings from an earlier one.
    void init() { test::clearSettings(); }
    void readOnlyTargets_data();
    void readOnlyTargets();
    void unreadableFilesAreNeverWrittenOver_data();
    void unreadableFilesAreNeverWrittenOver();
    void fullDisk_data();
    void fullDisk();
    void linksOutOfTheFolder_data();
    void linksOutOfTheFolder();
    void groupChangedElsewhere_data();
    void groupChangedElsewhere();
    void catalogueChangedElsewhere_data();
    void catalogueChangedElsewhere();
};

void TestFailedSaves::readOnlyTargets_data()
{
    QTest::addColumn<QString>("readOnly");
    QTest::newRow("data file") << BuiltInGroupFileName;
    QTest::newRow("catalogue") << CatalogueFileName;
    // "." joined to the work folder's path names the folder itself.
    QTest::newRow("folder") << ".";
}

void TestFailedSaves::readOnlyTargets()
{
    KARTEKO_RUN_UNPRIVILEGED();
    QFETCH(QString, readOnly);
    const test::WorkFolder folder;
    const QByteArray group = test::storedBytes(test::entries({{"Adams"}, {"Young"}}));
    const QByteArray catalogue = test::storedBytes({"Friends", "addr0001.dat"});
    folder.write(BuiltInGroupFileName, group);
    folder.write(CatalogueFileName, catalogue);
    const QString target = folder.filePath(readOnly);
    // The execute bit matters for the folder row: without it the files inside could not be opened
    // even for reading, and the test would check something else.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));

    Answers answers;
    {
        test::MainWindowHarness h;
        const QString cannotWrite = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgCannotWrite;
        // Adding an entry writes the data file, so it would succeed when only the catalogue is
        // read-only. In the folder row both files are writable themselves, and still both saves
        // must be refused.
        if (readOnly != CatalogueFileName) {
            addThroughTheDialog(h, QStringLiteral("Brown"));
            QCOMPARE(answers.texts, QStringList{cannotWrite});
            QCOMPARE(h.window->book().shownTable().count(), 2);
            QCOMPARE(test::nameCount(*h.window), 2);
            // Brown would sort between Adams and Young, so Young in second place shows that it was
            // not slipped into the list.
            QCOMPARE(test::nameAt(*h.window, 1), QStringLiteral("Young"));
        }
        // Creating a group writes the catalogue and leaves the data file alone, so this part is
        // left out when only the data file is read-only.
        if (readOnly != BuiltInGroupFileName) {
            // In the folder row the first part has already left its message here.
            answers.texts.clear();
            newGroupThroughTheDialog(h, QStringLiteral("Work"));
            QCOMPARE(answers.texts, QStringList{cannotWrite});
            QCOMPARE(h.window->book().catalogue().count(), 1);
            // The title still names the group shown at start-up, so the window has not moved to a
            // group that was never stored.
            QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
        }
    }
    // Gives write access back once the window is gone, so that the folder can be cleaned up after
    // the checks.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(folder.read(BuiltInGroupFileName), group);
    QCOMPARE(folder.read(CatalogueFileName), catalogue);
    // Exactly the two files remain, which rules out a leftover temporary file or a data file for
    // the refused group.
    QCOMPARE(folder.entries(), (QStringList{BuiltInGroupFileName, CatalogueFileName}));
}

void TestFailedSaves::unreadableFilesAreNeverWrittenOver_data()
{
    QTest::addColumn<QString>("unreadable");
    QTest::newRow("data file") << BuiltInGroupFileName;
    QTest::newRow("catalogue") << CatalogueFileName;
}

void TestFailedSaves::unreadableFilesAreNeverWrittenOver()
{
    KARTEKO_RUN_UNPRIVILEGED();
    QFETCH(QString, unreadable);
    const test::WorkFolder folder;
    const QByteArray group = groupOf({"Adams", "Brown", "Young"});
    const QByteArray catalogue = test::storedBytes({"Friends", "addr0001.dat", "Work", "addr0002.dat"});
    folder.write(BuiltInGroupFileName, group);
    folder.write(CatalogueFileName, catalogue);
    const QString target = folder.filePath(unreadable);
    // Writing is allowed on purpose. The system would let a save through, so the refusal has to
    // come from the program knowing that it could not read the file.
    QVERIFY(QFile::setPermissions(target, QFile::WriteOwner)); // mode 0200

    Answers answers;
    {
        test::MainWindowHarness h;
        const QString cannotWrite = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgCannotWrite;
        QCOMPARE(answers.texts, QStringList()); // shown empty, without a word
        if (unreadable == BuiltInGroupFileName) {
            // The window shows no names although the file holds three. Saving Cole on top of that
            // empty list would wipe out Adams, Brown and Young.
            QCOMPARE(test::nameCount(*h.window), 0);
            addThroughTheDialog(h, QStringLiteral("Cole"));
            QCOMPARE(answers.texts, QStringList{cannotWrite});
            QCOMPARE(test::nameCount(*h.window), 0);
        } else {
            // Same danger for the catalogue: storing Family alone would lose Friends and Work.
            QCOMPARE(h.window->book().catalogue().count(), 0);
            newGroupThroughTheDialog(h, QStringLiteral("Family"));
            QCOMPARE(answers.texts, QStringList{cannotWrite});
            QCOMPARE(h.window->book().catalogue().count(), 0);
            QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
        }
    }
    // Reading must be allowed again before the bytes can be compared.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(folder.read(BuiltInGroupFileName), group);
    QCOMPARE(folder.read(CatalogueFileName), catalogue);
    QCOMPARE(folder.entries(), (QStringList{BuiltInGroupFileName, CatalogueFileName}));
}

void TestFailedSaves::fullDisk_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("entries"); // in the group, or groups in the catalogue
    // Below Qt's 16 KiB write buffer nothing reaches the disk before the
    // save ends; above it the writes themselves fail.
    QTest::newRow("add to a small group") << "add" << 2;
    QTest::newRow("add to a large group") << "add" << 400;
    QTest::newRow("new group, small catalogue") << "new group" << 1;
    QTest::newRow("rename, large catalogue") << "rename" << 400;
}

void TestFailedSaves::fullDisk()
{
    QFETCH(QString, action);
    QFETCH(int, entries);
    // A small file system of its own can really be filled up, without touching the disk the tests
    // run on.
    const test::SmallDisk small("256k");
    if (!small.mounted())
        QSKIP(qPrintable(QStringLiteral("no real full disk here (%1)").arg(small.whyNot())));
    // The program's files get a folder to themselves, so the filler does not appear when that
    // folder is listed at the end.
    QVERIFY(QDir(small.path()).mkdir(QStringLiteral("data")));
    // Declared after the disk and so destroyed before it: the current folder has left the disk by
    // the time the disk is taken down.
    const InFolder in(small.filePath(QStringLiteral("data")));

    QStringList names;
    // Four padded digits keep the sorted order equal to the order of creation, with 0009 before
    // 0010. Each name is 81 characters long, so 400 of them exceed 16384 bytes by themselves.
    for (int i = 0; i < entries; ++i)
        names << QStringLiteral("Entry %1 %2").arg(i, 4, 10, QLatin1Char('0')).arg(QString(70, u'x'));
    // The size goes into the file that the action saves: the group for "add", the catalogue for
    // the others. The other file stays small.
    const QByteArray group = groupOf(action == u"add" ? names : QStringList{"Adams"});
    QStringList catalogueLines;
    for (int i = 0; i < (action == u"add" ? 1 : entries); ++i)
        catalogueLines << names.value(i, QStringLiteral("Friends")) << userGroupFileName(i + 1);
    const QByteArray catalogue = test::storedBytes(catalogueLines);
    for (const auto &[name, bytes] :
         {std::pair{BuiltInGroupFileName, group}, std::pair{CatalogueFileName, catalogue}}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Confirms that each row lies on its intended side of the buffer size: with 1 or 2 entries
    // neither file exceeds 16384 bytes, with 400 one does.
    QVERIFY((group.size() > 16384 || catalogue.size() > 16384) == (entries > 100));
    // Filled only after the fixtures are written, as they need room themselves.
    QVERIFY(small.fill() > 0);

    Answers answers;
    {
        test::MainWindowHarness h;
        const QString cannotWrite = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgCannotWrite;
        // The state before the attempt is kept so that a refused change can be shown to leave the
        // lists exactly as they were.
        const QStringList shownBefore = shownNames(h);
        const QStringList menuBefore = menuGroups(h);
        if (action == u"add") {
            h.window->book().select(1);
            // This name sorts before the first entry, since "n" comes before "x". Had it been
            // added, the rows would have shifted and the selected row would no longer be 1.
            addThroughTheDialog(h, QStringLiteral("Entry 0000 new"));
            QCOMPARE(test::selectedRow(*h.window), 1);
        } else if (action == u"new group") {
            newGroupThroughTheDialog(h, QStringLiteral("Work"));
        } else {
            // "Renamed" would sort behind the names beginning with "Entry", so a rename that took
            // effect in memory would change the order as well as the name.
            renameThroughTheDialog(h, 0, QStringLiteral("Renamed"));
        }
        QCOMPARE(answers.texts, QStringList{cannotWrite});
        QCOMPARE(shownNames(h), shownBefore);
        QCOMPARE(menuGroups(h), menuBefore);
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
    }
    // A QDir built without a path stands for the current folder, here the data folder on the full
    // disk.
    QDir data;
    // Hidden and system entries are listed too, so a half-written temporary file would be noticed.
    QCOMPARE(data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{BuiltInGroupFileName, CatalogueFileName}));
    for (const auto &[name, bytes] :
         {std::pair{BuiltInGroupFileName, group}, std::pair{CatalogueFileName, catalogue}}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }
}

// Each of the two files is tried with three targets. Only a link that stays inside the folder is
// expected to be followed.
void TestFailedSaves::linksOutOfTheFolder_data()
{
    QTest::addColumn<QString>("link");    // the program's file that is a link
    QTest::addColumn<QString>("leadsTo"); // outside, nowhere, or inside
    QTest::newRow("data file to a file outside") << BuiltInGroupFileName << "outside";
    QTest::newRow("data file to nothing outside") << BuiltInGroupFileName << "nowhere";
    QTest::newRow("data file to a file inside") << BuiltInGroupFileName << "inside";
    QTest::newRow("catalogue to a file outside") << CatalogueFileName << "outside";
    QTest::newRow("catalogue to nothing outside") << CatalogueFileName << "nowhere";
    QTest::newRow("catalogue to a file inside") << CatalogueFileName << "inside";
}

void TestFailedSaves::linksOutOfTheFolder()
{
    QFETCH(QString, link);
    QFETCH(QString, leadsTo);
    const test::WorkFolder folder;
    // A second folder outside the work folder, holding the file that must not change.
    const QTemporaryDir elsewhere(QDir::tempPath() + QStringLiteral("/karteko-elsewhere-XXXXXX"));
    const bool group = link == BuiltInGroupFileName;
    const QByteArray bytes = group ? groupOf({"Adams", "Young"}) : test::storedBytes({"Friends", "addr0001.dat"});
    const QString outside = elsewhere.filePath(QStringLiteral("victim.dat"));
    // The inside target is a relative name, which the system resolves from the folder that holds
    // the link. The "nowhere" target is not created, so that link dangles.
    const QString target = leadsTo == u"outside"   ? outside
                           : leadsTo == u"nowhere" ? elsewhere.filePath(QStringLiteral("missing.dat"))
                                                   : QStringLiteral("real.dat");
    // The file outside and the one inside get the same valid bytes. A link wrongly followed would
    // therefore show names or groups instead of an empty list.
    for (const QString &file : {outside, folder.filePath(QStringLiteral("real.dat"))}) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QVERIFY(QFile::link(target, folder.filePath(link)));
    const bool followed = leadsTo == u"inside";

    Answers answers;
    {
        test::MainWindowHarness h;
        const QString cannotWrite = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgCannotWrite;
        // A link that is not followed is treated as empty at start-up, without a message; the
        // message comes only with the attempt to save.
        QCOMPARE(answers.texts, QStringList());
        if (group) {
            QCOMPARE(shownNames(h), followed ? (QStringList{"Adams", "Young"}) : QStringList());
            addThroughTheDialog(h, QStringLiteral("Brown"));
            QCOMPARE(shownNames(h), followed ? (QStringList{"Adams", "Brown", "Young"}) : QStringList());
        } else {
            QCOMPARE(menuGroups(h), followed ? QStringList{"Friends"} : QStringList());
            newGroupThroughTheDialog(h, QStringLiteral("Work"));
            QCOMPARE(menuGroups(h), followed ? (QStringList{"Friends", "Work"}) : QStringList());
        }
        QCOMPARE(answers.texts, followed ? QStringList() : QStringList{cannotWrite});
    }
    // The link itself must survive the save; replacing it with an ordinary file would cut it off
    // from real.dat.
    QVERIFY(QFileInfo(folder.filePath(link)).isSymLink());
    // Following the link means that real.dat receives the change. Number 1 is taken by Friends, so
    // Work gets addr0002.dat, and its two lines go at the end of the catalogue.
    const QByteArray after =
        followed ? (group ? groupOf({"Adams", "Brown", "Young"}) : bytes + test::storedBytes({"Work", "addr0002.dat"}))
                 : bytes;
    QCOMPARE(folder.read(QStringLiteral("real.dat")), followed ? after : bytes);
    QFile victim(outside);
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), bytes);
    // For the dangling link this shows that saving did not create missing.dat outside.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"victim.dat"});
    // No file for the new group and no temporary file has appeared next to the link and its
    // neighbour.
    QCOMPARE(folder.entries(), (QStringList{link, QStringLiteral("real.dat")}));
}

void TestFailedSaves::groupChangedElsewhere_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("add") << "add";
    QTest::newRow("modify") << "modify";
    QTest::newRow("delete") << "delete";
}

// Another copy of the program, or a sync tool, rewrites the shown group's file
// after it was read: the next change writes nothing, the group is read again
// and the user is told; made again, the change keeps the other's work.
void TestFailedSaves::groupChangedElsewhere()
{
    QFETCH(QString, action);
    const test::WorkFolder folder;
    folder.write(BuiltInGroupFileName, groupOf({"Adams", "Young"}));
    Answers answers;
    test::MainWindowHarness h;
    const QString changed = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgChangedOutside;
    QCOMPARE(shownNames(h), (QStringList{"Adams", "Young"}));

    // Baker sorts between the two names already read, so the reread list differs from the old one
    // in length and in the row of Young.
    const QByteArray theirs = groupOf({"Adams", "Baker", "Young"});
    folder.write(BuiltInGroupFileName, theirs);
    // Kept as a lambda because exactly the same change is made twice, first against the stale list
    // and then against the fresh one.
    auto act = [&] {
        if (action == u"add")
            addThroughTheDialog(h, QStringLiteral("Cole"));
        else if (action == u"modify")
            modifyThroughTheDialog(h, 0, QStringLiteral("Abel"));
        else
            deleteThroughTheDialog(h, 0, false);
    };
    act();
    QCOMPARE(answers.texts, QStringList{changed});
    // The refused change must leave the other writer's bytes alone.
    QCOMPARE(folder.read(BuiltInGroupFileName), theirs);
    QCOMPARE(shownNames(h), (QStringList{"Adams", "Baker", "Young"}));
    QCOMPARE(test::selectedRow(*h.window), 0);

    // Position 0 is Adams both before and after the reread, so the second attempt works on the
    // same entry as the first.
    answers.texts.clear();
    act();
    QCOMPARE(answers.texts, QStringList());
    // Baker is present in each outcome: Cole goes in after it, Abel takes the place of Adams, or
    // Adams alone disappears.
    const QStringList expected = action == u"add"      ? QStringList{"Adams", "Baker", "Cole", "Young"}
                                 : action == u"modify" ? QStringList{"Abel", "Baker", "Young"}
                                                       : QStringList{"Baker", "Young"};
    QCOMPARE(shownNames(h), expected);
    // The whole file is compared, so the order on disk has to match the order shown.
    QCOMPARE(folder.read(BuiltInGroupFileName), groupOf(expected));
}

void TestFailedSaves::catalogueChangedElsewhere_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("rename") << "rename";
    QTest::newRow("delete") << "delete";
    QTest::newRow("new group") << "new group";
}

// Another copy adds group Work (number 2) after this one read the catalogue.
// Rename and delete write nothing, read the catalogue again and say so; a new
// group is added to the catalogue as it is on disk, with a number of its own.
void TestFailedSaves::catalogueChangedElsewhere()
{
    QFETCH(QString, action);
    const test::WorkFolder folder;
    folder.write(CatalogueFileName, test::storedBytes({"Friends", "addr0001.dat"}));
    // The group has a file with one entry, so the test can tell whether a refused deletion removed
    // it and whether the entry stays shown.
    folder.write(QStringLiteral("addr0001.dat"), groupOf({"Frank"}));
    Answers answers;
    test::MainWindowHarness h;
    const QString changed = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgChangedOutside;
    // Friends is shown before the catalogue changes, which lets the later checks see whether
    // rereading moves the window to another group.
    h.action(QStringLiteral("mnua_1"))->trigger();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Friends"));

    const QByteArray theirs = test::storedBytes({"Friends", "addr0001.dat", "Work", "addr0002.dat"});
    folder.write(CatalogueFileName, theirs);
    if (action == u"rename")
        renameThroughTheDialog(h, 0, QStringLiteral("Zoo"));
    else if (action == u"delete")
        deleteThroughTheDialog(h, 0, true);
    else
        newGroupThroughTheDialog(h, QStringLiteral("Home"));

    if (action == u"new group") {
        QCOMPARE(answers.texts, QStringList());
        // Number 2 was taken on disk in the meantime, so Home gets addr0003.dat. A number chosen
        // from the old catalogue would have clashed with Work.
        QCOMPARE(folder.read(CatalogueFileName), theirs + test::storedBytes({"Home", "addr0003.dat"}));
        // The new pair stands last in the file, while the list puts Home between Friends and Work.
        QCOMPARE(menuGroups(h), (QStringList{"Friends", "Home", "Work"}));
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Home"));
        h.window->fillGroupsMenu(); // as the menu shows itself when it opens
        QCOMPARE(h.find<QMenu>(QStringLiteral("mnu2"))->actions().size(), 5);
        // The new group went through at the first attempt, so the checks for a refusal and a
        // second try do not apply.
        return;
    }
    QCOMPARE(answers.texts, QStringList{changed});
    QCOMPARE(folder.read(CatalogueFileName), theirs);
    // A refused deletion must keep the group's data file, or the catalogue would name a file that
    // is gone.
    QVERIFY(folder.exists(QStringLiteral("addr0001.dat")));
    // The menu shows the catalogue as it is now; the shown group stays shown.
    QCOMPARE(menuGroups(h), (QStringList{"Friends", "Work"}));
    QCOMPARE(h.window->book().shownGroup(), 1);
    QVERIFY(h.action(QStringLiteral("mnua_1"))->isChecked());
    QCOMPARE(h.action(QStringLiteral("mnua_2"))->text(), QStringLiteral("Work"));
    // The entries still belong to Friends, so rereading the catalogue has not emptied or switched
    // the list.
    QCOMPARE(shownNames(h), QStringList{"Frank"});

    // The second attempt starts from the reread catalogue, where Friends is still at position 0,
    // and has to pass without a message.
    answers.texts.clear();
    if (action == u"rename") {
        renameThroughTheDialog(h, 0, QStringLiteral("Zoo"));
        // Zoo sorts after Work, so the renamed pair is stored second, and it keeps its file name
        // addr0001.dat.
        QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"Work", "addr0002.dat", "Zoo", "addr0001.dat"}));
    } else {
        deleteThroughTheDialog(h, 0, true);
        // Only the pair of Friends goes; Work, which the other copy added, stays.
        QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"Work", "addr0002.dat"}));
    }
    QCOMPARE(answers.texts, QStringList());
}

KARTEKO_TEST_MAIN(TestFailedSaves)
#include "tst_failed_saves.moc"
