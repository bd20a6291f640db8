// The Add, Modify and Delete address dialogs in the running program: the
// keyboard, the captions, and what each leaves in the list, the panel and the
// data file, also when the save fails.
#include "addresses/add_address_dialog.h"
#include "addresses/delete_address_dialog.h"
#include "addresses/modify_address_dialog.h"
#include "common/dialog_look.h"
#include "common/line_box.h"
#include "common/message_box.h"
#include "support/failing_disk.h"
#include "support/keyboard.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <functional>

using namespace karteko;

namespace {

using Entry = QStringList; // the first lines of an entry; the rest are empty

// The file of the built-in group, which the program shows at the start. It needs no entry in
// address.dat, so most tests write this file alone.
const QString DataFile = QStringLiteral("addr0000.dat");

// The file contents expected for these entries: ten lines for each, with the missing ones empty,
// and each line ended by CR LF. The tests use it both to prepare a file and to compare the result
// byte for byte.
QByteArray bytesOf(const QList<Entry> &entries)
{
    return test::storedBytes(test::entries(entries));
}

QList<AddressRecord> recordsOf(const QList<Entry> &entries)
{
    const QStringList lines = test::entries(entries);
    QList<AddressRecord> records(entries.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        records[i / LinesPerEntry].lines[size_t(i % LinesPerEntry)] = lines[i];
    return records;
}

// The three names are in sorted order, so the tests can use rows 0, 1 and 2 for them. The accented
// letters make each comparison also cover text outside ASCII.
const Entry Adams{"Adams", "Main Street 25", "London"};
const Entry Brown{"Brown", QString::fromUtf8("Fő utca 12."), "1051 Budapest"};
const Entry Smith{"Smith", QString::fromUtf8("Hlavná 7"), QString::fromUtf8("Košice")};

// The program over the current folder, shown and active, with a disk that
// can be told to fail.
struct Program : test::MainWindowHarness
{
    // Reads the names from the list on the screen, not from the table, so a list that fell behind
    // the table would show up.
    QStringList names() const
    {
        QStringList names;
        for (int i = 0; i < test::nameCount(*window); ++i)
            names.append(test::nameAt(*window, i));
        return names;
    }
    // The search starts at the central widget, because the Delete dialog has labels with the same
    // names, Label1_0 to Label1_9.
    QStringList panel() const
    {
        QStringList lines;
        for (int i = 0; i < LinesPerEntry; ++i)
            lines.append(window->centralWidget()->findChild<QLabel *>(QStringLiteral("Label1_%1").arg(i))->text());
        return lines;
    }
    // The four commands are expected to be enabled or disabled together. If they differ, a warning
    // is printed and the result is false, the same as when all four are disabled.
    bool entryCommandsEnabled() const
    {
        bool all = true, any = false;
        for (const char *name : {"mnu32", "mnu33", "mnuprint", "mnucopy"}) {
            const bool enabled = window->findChild<QAction *>(QLatin1String(name))->isEnabled();
            all = all && enabled;
            any = any || enabled;
        }
        if (all != any)
            qWarning("the entry commands disagree");
        return all;
    }
};

using test::activate;
using test::focusName;
using test::press;
using test::type;

// Gives null when no child has both this name and this type. The widgets are looked up by object
// name, so the tests do not depend on captions or language.
template <typename T> T *child(QWidget *dialog, const QString &name)
{
    return dialog->findChild<T *>(name);
}

// Box 0 holds the name, boxes 1 to 9 the address lines.
QLineEdit *box(QWidget *dialog, int i)
{
    return child<QLineEdit>(dialog, QStringLiteral("Text1_%1").arg(i));
}

// Opens the Add dialog with Ctrl+A and waits until it has the keyboard.
Form5 *openAdd(Program &program)
{
    if (!activate(program.window.get()))
        return nullptr;
    // The dialog is looked for right after the key press, so the shortcut must create it before
    // press() returns; just its activation is waited for. On failure the result is null, which
    // each caller checks. Callers keep the dialog in a QPointer, as it is deleted once closed.
    press(Qt::Key_A, Qt::ControlModifier);
    auto *dialog = program.window->findChild<Form5 *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
        return nullptr;
    return dialog;
}

// Opens a dialog with its shortcut, Ctrl and the key, as a user would.
std::function<void()> withCtrl(int key)
{
    // Returned as a function and not pressed at once, because driveModal() has to open the dialog
    // itself before it can hand it to the test's own steps.
    return [key] { press(key, Qt::ControlModifier); };
}

// Every message box shown, answered Yes or OK.
struct Shown
{
    MessageBox::Kind kind;
    QString title;
    QString text;
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row. init() and cleanup() run around
// each of these runs, so no row sees the settings or the message boxes of the row before.
class TestAddressDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addThroughTheKeyboard();
    void lineBoxKeys();
    void addGoesAfterEqualNames();
    void addUsesTheGroupShownAtOk();
    void addTwiceOpensOneDialog();
    void addNamesTheGroupItAddsTo();

    void modify_data();
    void modify();
    void modifyOutOfOrderGroup();
    void modifyWithNothingSelected();
    void modifyPickOverwritesEdits();
    void modifyKeepsLongLinesWhole();

    void walkKeysPutTheCaretAtTheEnd_data();
    void walkKeysPutTheCaretAtTheEnd();
    void nameListsAreShortAndShowCutNamesWhole_data();
    void nameListsAreShortAndShowCutNamesWhole();
    void pasteFillsTheBoxesBelow_data();
    void pasteFillsTheBoxesBelow();
    void pastedEntriesKeepTenLinesAFile();

    void deleteEntry_data();
    void deleteEntry();
    void deleteQuestionDefaultsToNo();
    void deletePreview();

    void escapeCancels_data();
    void escapeCancels();
    void enterPressesOnlyTheFocusedButton_data();
    void enterPressesOnlyTheFocusedButton();

    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();

    void dialogsAsDesigned_data();
    void dialogsAsDesigned();

private:
    void answerEverything();
    // Filled while the responder from answerEverything() is set. In a test that did not call it,
    // the list stays empty whatever boxes appear.
    QList<Shown> m_shown;
};

void TestAddressDialogs::init()
{
    test::clearSettings();
    m_shown.clear();
}

// Runs after a failed test too. The responder holds a pointer to this object and would otherwise
// answer boxes in the next test, for example the real question that deleteQuestionDefaultsToNo()
// wants to see.
void TestAddressDialogs::cleanup()
{
    MessageBox::setResponder({});
}

// Puts a recorder in place of the real boxes, so none opens and blocks the test. Questions get Yes
// and the other kinds Ok, which means that a delete goes through unless the test stops it earlier.
void TestAddressDialogs::answerEverything()
{
    MessageBox::setResponder([this](MessageBox::Kind kind, const QString &title, const QString &text) {
        m_shown.append({kind, title, text});
        return kind == MessageBox::Kind::Question ? MessageBox::Answer::Yes : MessageBox::Answer::Ok;
    });
}

// The name, Enter, nine lines each followed by Enter, Enter on O.K.
void TestAddressDialogs::addThroughTheKeyboard()
{
    // The folder comes before the program in each test: the program reads its files when it
    // starts, and C++ destroys the two in reverse order, so the program ends before its folder
    // goes.
    const test::WorkFolder folder;
    Program program;
    QVERIFY(!program.entryCommandsEnabled());

    QPointer<Form5> dialog = openAdd(program);
    QVERIFY(dialog);
    QCOMPARE(focusName(), QStringLiteral("Text1_0"));
    // Picked for the awkward cases: accented letters, an empty line in the middle, blanks at both
    // ends and an "&", which a label could take for a shortcut mark. Each must reach the panel and
    // the file unchanged.
    const Entry typed{QString::fromUtf8("Kovács Éva"), QString::fromUtf8("Fő utca 12."), "", "1051 Budapest",
                      " Smith & Sons "};
    const QStringList lines = test::entry(typed);
    // The focus is checked before each line, which proves that Enter in the line above moved on by
    // exactly one box.
    for (int i = 0; i < LinesPerEntry; ++i) {
        QCOMPARE(focusName(), QStringLiteral("Text1_%1").arg(i));
        type(lines[i]);
        press(Qt::Key_Return);
        QCOMPARE(box(dialog, i)->text(), lines[i]); // the Enter went nowhere
    }
    QCOMPARE(focusName(), QStringLiteral("Command1"));
    QVERIFY(folder.entries().isEmpty()); // nothing stored before O.K.
    press(Qt::Key_Return);
    // The dialog is deleted later through the event loop, not within the key press, so the test
    // waits for the QPointer to become null.
    QTRY_VERIFY(!dialog);

    QCOMPARE(program.names(), QStringList{typed[0]});
    QCOMPARE(test::selectedRow(*program.window), 0);
    QCOMPARE(program.panel(), lines);
    QVERIFY(program.entryCommandsEnabled());
    QCOMPARE(program.window->book().shownTable().records(), recordsOf({typed}));
    QCOMPARE(folder.read(DataFile), bytesOf({typed}));
}

void TestAddressDialogs::lineBoxKeys()
{
    const test::WorkFolder folder;
    Program program;
    QPointer<Form5> dialog = openAdd(program);
    QVERIFY(dialog);

    // Up in the first box has nowhere to go and leaves the focus where it is.
    press(Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("Text1_0"));
    press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("Text1_1"));
    press(Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("Text1_0"));
    // Nine presses from box 0 end in box 9.
    for (int i = 1; i < LinesPerEntry; ++i)
        press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("Text1_9"));
    press(Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("Text1_8"));
    // From box 8, the first Down reaches box 9 and the second leaves the boxes for the O.K.
    // button.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("Command1"));

    // Fifty characters a line, and nothing the stored files cannot hold.
    box(dialog, 4)->setFocus();
    // Of 55 characters typed, the first 50 stay and the rest are ignored.
    type(QString(55, QLatin1Char('x')));
    QCOMPARE(box(dialog, 4)->text(), QString(50, QLatin1Char('x')));
    box(dialog, 5)->setFocus();
    // Characters the files cannot hold are dropped one by one while typing, and the letters around
    // them stay. A paste behaves differently: there, one such character refuses the whole text.
    type(QString::fromUtf8("aЖ中b"));
    QCOMPARE(box(dialog, 5)->text(), QStringLiteral("ab"));

    // Enter in a box never presses O.K.
    box(dialog, 9)->setFocus();
    // In box 9 Enter moves the focus to O.K. as Down does. It takes a second Enter to press the
    // button, so the dialog must still be open and the folder empty.
    press(Qt::Key_Return);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(folder.entries().isEmpty());
}

// A new entry goes after the entries of the same name: the stored Brown stays in row 1, the new
// one takes row 2 and is selected. The second line "second" tells the two apart in the panel and
// in the file.
void TestAddressDialogs::addGoesAfterEqualNames()
{
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams, Brown, Smith}));
    Program program;
    QPointer<Form5> dialog = openAdd(program);
    QVERIFY(dialog);
    const Entry twin{"Brown", "second"};
    type(twin[0]);
    press(Qt::Key_Down);
    type(twin[1]);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    QCOMPARE(program.names(), (QStringList{"Adams", "Brown", "Brown", "Smith"}));
    QCOMPARE(test::selectedRow(*program.window), 2);
    QCOMPARE(program.panel(), test::entry(twin));
    QCOMPARE(folder.read(DataFile), bytesOf({Adams, Brown, twin, Smith}));
}

// The dialog leaves the main window usable; O.K. stores into the group shown
// at that moment.
void TestAddressDialogs::addUsesTheGroupShownAtOk()
{
    const test::WorkFolder folder;
    // address.dat holds two lines for each group, its name and its data file. Friends is therefore
    // group 1, reached through the action mnua_1.
    folder.write(QStringLiteral("address.dat"), test::storedBytes({"Friends", "addr0001.dat"}));
    folder.write(DataFile, bytesOf({Adams}));
    const Entry zoltan{"Zoltan", "Petőfi utca 3."};
    folder.write(QStringLiteral("addr0001.dat"), bytesOf({zoltan}));
    Program program;

    QPointer<Form5> dialog = openAdd(program);
    QVERIFY(dialog);
    // Because the dialog is not modal, the group can be switched while "Brown" is already typed in
    // it.
    QVERIFY(!dialog->isModal());
    type(QStringLiteral("Brown"));

    QVERIFY(activate(program.window.get()));
    program.window->fillGroupsMenu(); // as when the Groups menu opens
    program.window->findChild<QAction *>(QStringLiteral("mnua_1"))->trigger();
    QCOMPARE(program.names(), QStringList{"Zoltan"});
    QVERIFY(dialog);

    QVERIFY(activate(dialog));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY(!dialog);

    QCOMPARE(program.names(), (QStringList{"Brown", "Zoltan"}));
    QCOMPARE(test::selectedRow(*program.window), 0);
    // The entry is stored in the group shown when O.K. was pressed, sorted in before Zoltan. The
    // group that was shown when the dialog opened must keep its bytes, which the next check
    // proves.
    QCOMPARE(folder.read(QStringLiteral("addr0001.dat")), bytesOf({{"Brown"}, zoltan}));
    QCOMPARE(folder.read(DataFile), bytesOf({Adams}));
}

// A second Ctrl+A must bring the open dialog to the front with its text kept, and not create
// another one that hides the half-typed entry.
void TestAddressDialogs::addTwiceOpensOneDialog()
{
    const test::WorkFolder folder;
    Program program;
    QPointer<Form5> first = openAdd(program);
    QVERIFY(first);
    type(QStringLiteral("Half typed"));

    QVERIFY(activate(program.window.get()));
    press(Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::activeWindow(), first.data());
    QCOMPARE(program.window->findChildren<Form5 *>().size(), 1);
    QCOMPARE(box(first, 0)->text(), QStringLiteral("Half typed"));

    // Once closed, the command opens a fresh, empty dialog.
    press(Qt::Key_Escape);
    QTRY_VERIFY(!first);
    QPointer<Form5> second = openAdd(program);
    QVERIFY(second);
    QCOMPARE(box(second, 0)->text(), QString());
    QVERIFY(folder.entries().isEmpty());
}

// The Add dialog stays open while the shown group changes under it: its
// line names the group O.K. will add to, in the interface language.
void TestAddressDialogs::addNamesTheGroupItAddsTo()
{
    const test::WorkFolder folder;
    folder.write(QStringLiteral("address.dat"), test::storedBytes({"Work", "addr0001.dat", "Zoo", "addr0002.dat"}));
    Program program;
    QPointer<Form5> dialog = openAdd(program);
    QVERIFY(dialog);
    auto *line = child<QLabel>(dialog, QStringLiteral("Label3"));
    // Without a choice the built-in group is shown. Its name comes from the interface language, as
    // the Slovak and Hungarian checks below show.
    QCOMPARE(line->text(), QStringLiteral("Into group: My karteko"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add new address"));
    program.action("mnua_1")->trigger();
    QCOMPARE(line->text(), QStringLiteral("Into group: Work"));
    // Renames the shown group behind the open dialog. The label must follow the rename itself, as
    // no other group is chosen in between.
    QCOMPARE(program.window->book().renameGroup(1, QStringLiteral("Office")), GroupCommit::Done);
    QCOMPARE(line->text(), QStringLiteral("Into group: Office"));
    // Back to the built-in group before the language changes: its name is translated together with
    // the words in front of it, so the whole line changes.
    program.action("mnuma")->trigger();
    program.action("mnul_2")->trigger();
    QCOMPARE(line->text(), QStringLiteral("Do skupiny: Moje adresy"));
    program.action("mnul_1")->trigger();
    QCOMPARE(line->text(), QString::fromUtf8("Ebbe a csoportba: Saját címeim"));
    // English again, as the next check compares with the English words.
    program.action("mnul_0")->trigger();
    // O.K. adds to the group named.
    program.action("mnua_2")->trigger();
    QCOMPARE(line->text(), QStringLiteral("Into group: Zoo"));
    box(dialog, 0)->setText(QStringLiteral("Keeper"));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    // The entry lands in the file of group 2, the group the label named last.
    QCOMPARE(folder.read(QStringLiteral("addr0002.dat")), bytesOf({{"Keeper"}}));
}

void TestAddressDialogs::modify_data()
{
    // `before` and `after` are whole groups, `selected` is the row to change and `position` the
    // row where the changed entry must end up, selected.
    QTest::addColumn<QList<Entry>>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<Entry>("typed");
    QTest::addColumn<QList<Entry>>("after");
    QTest::addColumn<int>("position");

    // Keeps Brown's address under a new name, so the move from row 1 to row 2 comes from the name
    // alone.
    const Entry young{"Young", Brown[1], Brown[2]};
    QTest::newRow("Brown becomes Young") << QList<Entry>{Adams, Brown, Smith} << 1 << young
                                         << QList<Entry>{Adams, Smith, young} << 2;
    // The order tells capital and small letters apart: "smith" stands after "Young", because small
    // letters come after capitals. Changed to "Smith" it moves from row 2 to row 1.
    const Entry smallSmith{"smith", Smith[1]};
    const Entry bigSmith{"Smith", Smith[1]};
    const Entry youngOnly{"Young"};
    QTest::newRow("letter case only") << QList<Entry>{Adams, youngOnly, smallSmith} << 2 << bigSmith
                                      << QList<Entry>{Adams, bigSmith, youngOnly} << 1;
    // With the name unchanged the entry keeps its row. The shorter address also checks that old
    // lines do not stay behind.
    const Entry newAddress{"Brown", "Smith & Sons & Co", "", "Budapest"};
    QTest::newRow("address lines only") << QList<Entry>{Adams, Brown, Smith} << 1 << newAddress
                                        << QList<Entry>{Adams, newAddress, Smith} << 1;
    // Renamed to a name that exists already, the entry goes behind the one that had it, into row
    // 1, and before Brown.
    const Entry twin{"Adams", "the other one"};
    QTest::newRow("to an existing name") << QList<Entry>{Adams, Brown, Smith} << 2 << twin
                                         << QList<Entry>{Adams, twin, Brown} << 1;
}

// Picks the selected entry, retypes every line through the keyboard, and
// presses Enter on the focused O.K.
void TestAddressDialogs::modify()
{
    QFETCH(QList<Entry>, before);
    QFETCH(int, selected);
    QFETCH(Entry, typed);
    QFETCH(QList<Entry>, after);
    QFETCH(int, position);

    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf(before));
    Program program;
    program.window->book().select(selected);

    // The steps in the lambda run while the modal dialog is open. A failed check in there leaves
    // the lambda and not the test function, though the test still counts as failed. `ran` is
    // checked afterwards, so a dialog that never opened cannot pass unnoticed.
    const bool ran = test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *dialog) {
        auto *combo = child<QComboBox>(dialog, QStringLiteral("Combo1"));
        QCOMPARE(combo->currentIndex(), selected);
        QCOMPARE(box(dialog, 0)->text(), before[selected][0]);
        QVERIFY(child<QPushButton>(dialog, QStringLiteral("Command1"))->isEnabled());
        box(dialog, 0)->setFocus();
        const QStringList lines = test::entry(typed);
        for (int i = 0; i < LinesPerEntry; ++i) {
            QCOMPARE(focusName(), QStringLiteral("Text1_%1").arg(i));
            // End, Shift+Home and Delete empty the box through the keyboard. Enter puts the caret
            // at the end without selecting, so plain typing would add to the old text.
            press(Qt::Key_End);
            press(Qt::Key_Home, Qt::ShiftModifier);
            press(Qt::Key_Delete);
            type(lines[i]);
            press(Qt::Key_Return);
        }
        QCOMPARE(focusName(), QStringLiteral("Command1"));
        // Enter works here because the focus has reached O.K.; no button of the dialog is a
        // default button.
        press(Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(ran);

    QStringList expectedNames;
    for (const Entry &entry : after)
        expectedNames.append(entry[0]);
    QCOMPARE(program.names(), expectedNames);
    QCOMPARE(test::selectedRow(*program.window), position);
    QCOMPARE(program.panel(), test::entry(typed)); // "&" shown as typed
    QCOMPARE(program.window->book().shownTable().records(), recordsOf(after));
    QCOMPARE(folder.read(DataFile), bytesOf(after));
}

// A file written elsewhere, out of name order: the whole group is sorted and
// the list follows the table.
void TestAddressDialogs::modifyOutOfOrderGroup()
{
    const test::WorkFolder folder;
    const Entry young{"Young"};
    folder.write(DataFile, bytesOf({Smith, Adams, young}));
    Program program;
    // Row 2 counts in the order of the file, since the group is shown unsorted until it is
    // changed: 0 is Smith, 1 is Adams, 2 is Young.
    program.window->book().select(2);
    const bool ran = test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *dialog) {
        box(dialog, 0)->setText(QStringLiteral("Brown"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    });
    QVERIFY(ran);
    QCOMPARE(program.names(), (QStringList{"Adams", "Brown", "Smith"}));
    QCOMPARE(test::selectedRow(*program.window), 1);
    // Not just the changed entry moves: Smith, stored first, goes to the end as well, so the file
    // comes out fully sorted.
    QCOMPARE(folder.read(DataFile), bytesOf({Adams, {"Brown"}, Smith}));
}

void TestAddressDialogs::modifyWithNothingSelected()
{
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams, Brown}));
    Program program;
    // Needed because the program selects the first entry at the start; -1 takes the selection
    // away.
    program.window->book().select(-1);
    const bool ran = test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *dialog) {
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("Combo1"))->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("Combo1"))->count(), 2);
        for (int i = 0; i < LinesPerEntry; ++i)
            QCOMPARE(box(dialog, i)->text(), QString());
        // With nothing picked there is no entry to change, so O.K. is disabled, while the list
        // still offers both names.
        QVERIFY(!child<QPushButton>(dialog, QStringLiteral("Command1"))->isEnabled());
    });
    QVERIFY(ran);
    QCOMPARE(folder.read(DataFile), bytesOf({Adams, Brown}));
}

void TestAddressDialogs::modifyPickOverwritesEdits()
{
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams, Brown, Smith}));
    Program program;
    program.window->book().select(0);
    const bool ran = test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *dialog) {
        box(dialog, 1)->setFocus();
        // setFocus() without a reason does not select the text, so the typed words are added to
        // the line and do not replace it.
        type(QStringLiteral(" edited"));
        QCOMPARE(box(dialog, 1)->text(), Adams[1] + QStringLiteral(" edited"));
        child<QComboBox>(dialog, QStringLiteral("Combo1"))->setFocus();
        press(Qt::Key_Down); // picks the next name
        // Picking another name loads its ten lines over the edits without a question. The edits to
        // Adams are gone, and after Escape the file is as before.
        for (int i = 0; i < LinesPerEntry; ++i)
            QCOMPARE(box(dialog, i)->text(), test::entry(Brown)[i]);
        press(Qt::Key_Escape);
    });
    QVERIFY(ran);
    QCOMPARE(folder.read(DataFile), bytesOf({Adams, Brown, Smith}));
}

// A line longer than the boxes take (from a file written elsewhere) survives a
// change of another line whole.
void TestAddressDialogs::modifyKeepsLongLinesWhole()
{
    const test::WorkFolder folder;
    // Seventy characters, where a box takes fifty from the keyboard. The limit must not cut a line
    // that is merely loaded, or changing the street would shorten the line below it too.
    const QString longLine = QString(70, QLatin1Char('L'));
    folder.write(DataFile, bytesOf({{"Adams", "Main Street 25", longLine}}));
    Program program;
    // No entry is selected by the test; it relies on the program selecting the first one at the
    // start.
    const bool ran = test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *dialog) {
        QCOMPARE(box(dialog, 2)->text(), longLine);
        box(dialog, 1)->setText(QStringLiteral("High Street 1"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    });
    QVERIFY(ran);
    QCOMPARE(folder.read(DataFile), bytesOf({{"Adams", "High Street 1", longLine}}));
}

// Enter, Down and Up leave the next line's text whole with the caret at its
// end, so a key typed adds to it; Tab selects all, as everywhere.
void TestAddressDialogs::walkKeysPutTheCaretAtTheEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 1 << "Main Street 25X";
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 1 << "Main Street 25X";
    QTest::newRow("Up") << int(Qt::Key_Up) << 2 << 1 << "Main Street 25X";
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 1 << "X";
}

void TestAddressDialogs::walkKeysPutTheCaretAtTheEnd()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, stored);
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams}));
    Program program;
    QVERIFY(test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *dialog) {
        // Focus given with the mouse reason does not select the text, unlike focus by Tab. What is
        // selected afterwards comes from the key under test.
        box(dialog, from)->setFocus(Qt::MouseFocusReason);
        press(key);
        QCOMPARE(focusName(), QStringLiteral("Text1_%1").arg(to));
        QCOMPARE(box(dialog, to)->hasSelectedText(), key == Qt::Key_Tab);
        // After Tab the caret is not checked, as the selection matters there.
        if (key != Qt::Key_Tab)
            QCOMPARE(box(dialog, to)->cursorPosition(), int(box(dialog, to)->text().size()));
        type("X");
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    }));
    QCOMPARE(program.window->book().shownTable().line(0, 1), stored);
}

// With 300 entries the drop-down list opens at most 20 rows high and
// scrolls; a name too long for the box ends in "…" and shows whole as the
// tooltip, in the box and in the list.
void TestAddressDialogs::nameListsAreShortAndShowCutNamesWhole_data()
{
    QTest::addColumn<int>("shortcut");
    QTest::newRow("modify") << int(Qt::Key_M);
    QTest::newRow("delete") << int(Qt::Key_D);
}

void TestAddressDialogs::nameListsAreShortAndShowCutNamesWhole()
{
    QFETCH(int, shortcut);
    const test::WorkFolder folder;
    // Two characters and 58 more make 60, above the 50 a box takes. Starting with "A " it sorts
    // before the "Name" entries and stays in row 0.
    const QString longName = QStringLiteral("A ") + QString(58, QLatin1Char('W')); // from a file written elsewhere
    QList<Entry> entries{{longName}};
    // With the long name this makes 300 entries. The numbers are filled up to three digits, so 002
    // sorts before 010 and the group is in name order.
    for (int i = 0; i < 299; ++i)
        entries.append(Entry{QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0'))});
    folder.write(DataFile, bytesOf(entries));
    Program program;
    program.window->book().select(0);
    QVERIFY(test::driveModal(withCtrl(shortcut), [&](QDialog *dialog) {
        auto *combo = child<QComboBox>(dialog, QStringLiteral("Combo1"));
        QCOMPARE(combo->currentText(), longName);
        // Makes sure that the name really is too wide for the box on this machine; otherwise the
        // tooltip check would prove nothing.
        QVERIFY(combo->fontMetrics().horizontalAdvance(longName) > combo->width() - 20);
        QToolTip::hideText();
        // The tooltip event is sent directly, which needs neither a mouse movement nor the usual
        // delay. hideText() before it removes an older tooltip that could be mistaken for this
        // one.
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 5), combo->mapToGlobal(QPoint(10, 5)));
        QApplication::sendEvent(combo, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longName);
        QToolTip::hideText();

        // The Delete dialog alone shows the entry in labels. A cut line ends in the character
        // U+2026 and carries the whole text as its tooltip.
        if (shortcut == Qt::Key_D) { // the entry's lines under the list
            auto *row = child<QLabel>(dialog, QStringLiteral("Label1_0"));
            QVERIFY(row->text().endsWith(QChar(0x2026)));
            QCOMPARE(row->toolTip(), longName);
        }
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const int row = view->sizeHintForRow(0);
        // Twenty rows and one more row's height as allowance for the frame. A scroll bar range
        // above zero then proves that the remaining names can be reached.
        QVERIFY2(view->height() <= 21 * row,
                 qPrintable(QStringLiteral("%1 px for rows of %2 px").arg(view->height()).arg(row)));
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        combo->hidePopup();
    }));
}

// Text on the real clipboard, pasted the way a user would: Ctrl+V, the box's
// own menu, a drop.
void pasteInto(QLineEdit *target, const QString &how, const QString &text)
{
    if (how == "drop") {
        QMimeData data;
        data.setText(text);
        const QPoint at = target->rect().center();
        // The box receives the events in the order of a real drag, enter before drop. The mime
        // data is local and outlives both calls, which handle the events before they return.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    if (how == "keys") {
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "menu") {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &request);
        QMenu *menu = nullptr;
        // Waits until the box's menu is the active popup. The action is then found by object name
        // and not by its caption, and must be enabled, as there is text on the clipboard.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        menu->close();
    }
}

// Each row pastes one text into box `into` and gives the ten texts expected afterwards, with
// `focus` the box that has the caret at the end: the last box the paste filled, or the starting
// box if the paste was refused.
void TestAddressDialogs::pasteFillsTheBoxesBelow_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("into");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("focus");

    // Five pieces if cut at each break, but the final break does not start another line. Name,
    // street, an empty line and the town fill boxes 0 to 3, so the focus ends in box 3.
    const QString copied = QString::fromUtf8("Kovács Éva\r\nFő utca 12.\r\n\r\n1051 Budapest\r\n");
    const QStringList four =
        test::entry({QString::fromUtf8("Kovács Éva"), QString::fromUtf8("Fő utca 12."), "", "1051 Budapest"});
    // Three ways of pasting in two dialogs give six rows with the same result.
    for (const char *how : {"keys", "menu", "drop"}) {
        QTest::addRow("add, program's own copy, %s", how) << "add" << how << 0 << copied << four << 3;
        QTest::addRow("modify, program's own copy, %s", how) << "modify" << how << 0 << copied << four << 3;
    }
    QTest::newRow("lone LF") << "add"
                             << "keys" << 0 << "A\nB\nC" << test::entry({"A", "B", "C"}) << 2;
    QTest::newRow("lone CR") << "add"
                             << "keys" << 0 << "A\rB\r" << test::entry({"A", "B"}) << 1;
    // Read as A, empty, B, empty, C: CR LF ends A, the lone LF an empty line, the lone CR ends B,
    // and the next CR LF another empty line. CR LF counts as one break, or there would be more
    // empty boxes.
    QTest::newRow("mixed, empty lines kept")
        << "add"
        << "keys" << 0 << "A\r\n\nB\r\r\nC" << test::entry({"A", "", "B", "", "C"}) << 4;
    // Starting in box 8, x fits there, and y and z share box 9, since no box is left for z. The
    // break at the end adds no blank.
    QStringList last = test::entry({});
    last[8] = "x";
    last[9] = "y z";
    QTest::newRow("last boxes: the rest joined by blanks") << "add"
                                                           << "keys" << 8 << "x\ny\nz\n"
                                                           << last << 9;
    QStringList onlyLast = test::entry({});
    // Two blanks between "two" and "three": the empty line between them is joined like the others,
    // with a blank on each side.
    onlyLast[9] = "one two  three";
    QTest::newRow("last box") << "modify"
                              << "menu" << 9 << "one\r\ntwo\n\nthree" << onlyLast << 9;
    // Eleven lines for ten boxes: L0 to L8 have a box each, L9 and L10 are joined in the last one.
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QStringLiteral("L%1").arg(i);
    QStringList tenBoxes = eleven.mid(0, 9);
    tenBoxes << "L9 L10";
    QTest::newRow("more lines than boxes") << "add"
                                           << "keys" << 0 << eleven.join("\r\n") << tenBoxes << 9;
    // The break after a single line must not move the focus on to box 3.
    QTest::newRow("one line with a final break") << "add"
                                                 << "keys" << 2 << "Street\r\n"
                                                 << test::entry({"", "", "Street"}) << 2;
    // The bad character is in the second line, yet the A of the first is not pasted either: the
    // text is taken whole or not at all.
    QTest::newRow("a character the files cannot hold refuses the paste")
        << "add"
        << "keys" << 0 << QString::fromUtf8("A\nЖ\n") << test::entry({}) << 0;
    // Sixty characters are cut to the fifty a box takes. The ten left over do not flow into the
    // next box, which holds "b".
    QStringList cut = test::entry({QString(50, 'n'), "b"});
    QTest::newRow("a line longer than a box is cut") << "add"
                                                     << "drop" << 0 << QString(60, 'n') + "\nb" << cut << 1;
}

void TestAddressDialogs::pasteFillsTheBoxesBelow()
{
    QFETCH(QString, dialog);
    QFETCH(QString, how);
    QFETCH(int, into);
    QFETCH(QString, pasted);
    QFETCH(QStringList, expected);
    QFETCH(int, focus);
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams}));
    Program program;

    // The same steps for both dialogs. It takes a plain widget, because Add is driven directly
    // while Modify arrives through driveModal().
    auto check = [&](QWidget *window) {
        // Modify opens with the lines of Adams. Cleared, its boxes can be compared with the same
        // expected texts as in Add.
        if (dialog == "modify") // start from empty boxes, as in Add
            for (int i = 0; i < LinesPerEntry; ++i)
                box(window, i)->clear();
        box(window, into)->setFocus();
        pasteInto(box(window, into), how, pasted);
        QStringList texts;
        for (int i = 0; i < LinesPerEntry; ++i) {
            texts << box(window, i)->text();
            // A line break inside a box would split the entry into eleven lines when it is saved,
            // and so shift the entries after it in the file.
            QVERIFY(!texts.last().contains('\r') && !texts.last().contains('\n'));
        }
        QCOMPARE(texts, expected);
        QCOMPARE(focusName(), QStringLiteral("Text1_%1").arg(focus));
        QCOMPARE(box(window, focus)->cursorPosition(), int(expected[focus].size()));
        QVERIFY(!box(window, focus)->hasSelectedText());
    };
    if (dialog == "add") {
        QPointer<Form5> add = openAdd(program);
        QVERIFY(add);
        check(add);
        // Closed without O.K.; this test is about the boxes and not about what is stored.
        add->close();
    } else {
        QVERIFY(test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *modify) { check(modify); }));
    }
}

// Pasted lines through both dialogs and O.K.: the file holds ten lines an
// entry, and a restart reads every entry back whole.
void TestAddressDialogs::pastedEntriesKeepTenLinesAFile()
{
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams}));
    {
        Program program;
        QPointer<Form5> add = openAdd(program);
        QVERIFY(add);
        pasteInto(box(add, 0), "keys", QStringLiteral("Brown\r\nLine 1\r\nLine 2\r\n"));
        QTest::mouseClick(child<QPushButton>(add, QStringLiteral("Command1")), Qt::LeftButton);
        QTRY_VERIFY(!add);
        // Adding Brown has selected it, so Adams is selected again before Modify opens.
        program.window->book().select(0);
        QVERIFY(activate(program.window.get()));
        QVERIFY(test::driveModal(withCtrl(Qt::Key_M), [&](QDialog *modify) {
            // In the last box both words stay together as "last words", since there is no box
            // below it.
            pasteInto(box(modify, 9), "keys", QStringLiteral("last\nwords\n"));
            box(modify, 0)->selectAll(); // the pasted lines replace the name
            // With the name selected, the first pasted line replaces it. "Main" and "Street"
            // replace the old contents of boxes 1 and 2, "Main Street 25" and "London".
            pasteInto(box(modify, 0), "menu", QStringLiteral("Adams\nMain\rStreet"));
            QTest::mouseClick(child<QPushButton>(modify, QStringLiteral("Command1")), Qt::LeftButton);
        }));
    }
    const QByteArray bytes = folder.read(DataFile);
    // Two entries of ten lines give 20 line ends. Counting CR and LF on their own as well shows
    // that none stands outside a CR LF pair.
    QCOMPARE(bytes.count("\r\n"), 20);
    QCOMPARE(bytes.count('\r'), 20);
    QCOMPARE(bytes.count('\n'), 20);
    Entry adams{"Adams", "Main", "Street"};
    // Filled up to nine lines, so that "last words" becomes the tenth, at index 9.
    while (adams.size() < 9)
        adams << QString();
    adams << "last words";
    QCOMPARE(bytes, bytesOf({adams, {"Brown", "Line 1", "Line 2"}}));
    Program again;
    QCOMPARE(again.names(), (QStringList{"Adams", "Brown"}));
}

void TestAddressDialogs::deleteEntry_data()
{
    // `selection` is the row selected after the delete, -1 for none. It is the row before the
    // deleted one: deleting row 2 selects row 1, and deleting row 0 leaves nothing selected even
    // if entries remain.
    QTest::addColumn<QList<Entry>>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<Entry>>("after");
    QTest::addColumn<int>("selection");

    QTest::newRow("the only entry") << QList<Entry>{Adams} << 0 << QList<Entry>{} << -1;
    QTest::newRow("the first entry") << QList<Entry>{Adams, Brown, Smith} << 0 << QList<Entry>{Brown, Smith} << -1;
    QTest::newRow("a middle entry") << QList<Entry>{Adams, Brown, Smith} << 1 << QList<Entry>{Adams, Smith} << 0;
    QTest::newRow("the last entry") << QList<Entry>{Adams, Brown, Smith} << 2 << QList<Entry>{Adams, Brown} << 1;
}

void TestAddressDialogs::deleteEntry()
{
    QFETCH(QList<Entry>, before);
    QFETCH(int, selected);
    QFETCH(QList<Entry>, after);
    QFETCH(int, selection);

    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf(before));
    Program program;
    program.window->book().select(selected);
    answerEverything();
    const bool ran = test::driveModal(withCtrl(Qt::Key_D), [&](QDialog *dialog) {
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("Combo1"))->currentIndex(), selected);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
        // The click runs through the question, answered Yes by the responder, and the save, so the
        // dialog is already closed when it returns.
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(ran);

    // Exactly one box, the question. A failed save would have added an error box.
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].kind, MessageBox::Kind::Question);
    QCOMPARE(m_shown[0].title, QStringLiteral("Deleting address..."));
    // The name stands between two blanks on each side, as in the program's own text.
    QCOMPARE(m_shown[0].text,
             QStringLiteral("Do you want delete address of  ") + before[selected][0] + QStringLiteral("  ?"));

    QStringList names;
    for (const Entry &entry : after)
        names.append(entry[0]);
    QCOMPARE(program.names(), names);
    QCOMPARE(test::selectedRow(*program.window), selection);
    // With no row selected the panel shows ten empty lines; otherwise it shows the entry before
    // the deleted one.
    QCOMPARE(program.panel(), selection < 0 ? QStringList(LinesPerEntry, QString()) : test::entry(after[selection]));
    // The commands depend on whether the group has entries, not on the selection: after the first
    // of three entries is deleted nothing is selected, yet they stay enabled.
    QCOMPARE(program.entryCommandsEnabled(), !after.isEmpty());
    QCOMPARE(program.window->book().shownTable().records(), recordsOf(after));
    QVERIFY(folder.exists(DataFile));
    QCOMPARE(folder.read(DataFile), bytesOf(after)); // zero bytes when none is left
}

// The real question box: question icon, Yes and No, and Enter answers No.
void TestAddressDialogs::deleteQuestionDefaultsToNo()
{
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams, Brown}));
    Program program;
    program.window->book().select(1);
    bool asked = false;
    const bool ran = test::driveModal(withCtrl(Qt::Key_D), [&](QDialog *dialog) {
        // Set up before the click, as the click does not return until the question is answered.
        // The responder is not set in this test, so the real box appears.
        test::ModalDriver question([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            // Without this flag the test would also pass if no question came up and the dialog
            // simply closed.
            asked = true;
            QCOMPARE(box->windowTitle(), QStringLiteral("Deleting address..."));
            QCOMPARE(box->text(), QStringLiteral("Do you want delete address of  Brown  ?"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            // The key goes to the active window, so the box has to be active before Enter is
            // pressed.
            QTRY_COMPARE(QApplication::activeWindow(), box);
            press(Qt::Key_Return);
        });
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible()); // the dialog closes whatever the answer
    });
    QVERIFY(ran);
    QVERIFY(asked);
    QCOMPARE(program.names(), (QStringList{"Adams", "Brown"}));
    QCOMPARE(test::selectedRow(*program.window), 1);
    QCOMPARE(folder.read(DataFile), bytesOf({Adams, Brown}));
}

void TestAddressDialogs::deletePreview()
{
    const test::WorkFolder folder;
    // The "&" in two lines and the empty line between them check that labels show stored text
    // literally and that an empty line keeps its place.
    const Entry sons{"Smith & Sons", "", "Mill Lane & Co", "Leeds"};
    folder.write(DataFile, bytesOf({Adams, sons}));
    Program program;
    program.window->book().select(-1);
    const bool ran = test::driveModal(withCtrl(Qt::Key_D), [&](QDialog *dialog) {
        auto *ok = child<QPushButton>(dialog, QStringLiteral("Command1"));
        QVERIFY(!ok->isEnabled());
        for (int i = 0; i < LinesPerEntry; ++i)
            QCOMPARE(child<QLabel>(dialog, QStringLiteral("Label1_%1").arg(i))->text(), QString());
        auto *combo = child<QComboBox>(dialog, QStringLiteral("Combo1"));
        combo->setFocus();
        // From no selection, the first Down picks row 0 and the second row 1, the entry to
        // preview.
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(ok->isEnabled());
        const QStringList lines = test::entry(sons);
        // Each label must lie below the one before it, empty ones included. The start value -1
        // lets the first label stand at the very top.
        int previousTop = -1;
        for (int i = 0; i < LinesPerEntry; ++i) {
            auto *row = child<QLabel>(dialog, QStringLiteral("Label1_%1").arg(i));
            QCOMPARE(row->property("index").toInt(), i);
            QCOMPARE(row->text(), lines[i]); // "&" shown as stored
            QVERIFY(row->y() > previousTop);
            previousTop = row->y();
            if (!lines[i].isEmpty()) {
                QCOMPARE(row->width(), row->sizeHint().width());
                // The sum is the left margin minus the right one, so up to 1 means centred, with
                // one pixel for odd widths. In a dialog 480 wide, a label of 101 at x 189 gives
                // 378 + 101 - 480 = -1.
                QVERIFY(qAbs(2 * row->x() + row->width() - dialog->width()) <= 1);
            }
        }
    });
    QVERIFY(ran);
}

void TestAddressDialogs::escapeCancels_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("add") << "add";
    QTest::newRow("modify") << "modify";
    QTest::newRow("delete") << "delete";
}

void TestAddressDialogs::escapeCancels()
{
    QFETCH(QString, dialog);
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams, Brown, Smith}));
    Program program;
    program.window->book().select(1);
    answerEverything();
    // The folder is listed before the dialog opens, so the last check also finds a file that was
    // created or left behind on the way.
    const QStringList entries = folder.entries();

    if (dialog == u"add") {
        QPointer<Form5> add = openAdd(program);
        QVERIFY(add);
        // Half-typed text makes the cancel meaningful: if Escape stored anything, "Zed" would
        // appear among the names.
        type(QStringLiteral("Zed"));
        press(Qt::Key_Down);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!add);
    } else {
        const bool ran = test::driveModal(withCtrl(dialog == u"modify" ? Qt::Key_M : Qt::Key_D), [&](QDialog *open) {
            if (dialog == u"modify") {
                box(open, 0)->setFocus();
                type(QStringLiteral("Zed"));
            }
            press(Qt::Key_Escape);
            QVERIFY(!open->isVisible());
        });
        QVERIFY(ran);
    }

    // Neither a question about lost edits nor the delete question may appear. The responder would
    // have recorded either, and would have answered a delete question with Yes.
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(program.names(), (QStringList{"Adams", "Brown", "Smith"}));
    QCOMPARE(test::selectedRow(*program.window), 1);
    QCOMPARE(program.panel(), test::entry(Brown));
    QCOMPARE(program.window->book().shownTable().records(), recordsOf({Adams, Brown, Smith}));
    QCOMPARE(folder.read(DataFile), bytesOf({Adams, Brown, Smith}));
    QCOMPARE(folder.entries(), entries);
}

void TestAddressDialogs::enterPressesOnlyTheFocusedButton_data()
{
    // The same three rows, one for each dialog.
    escapeCancels_data();
}

// No button is the default: Enter where no button has the focus presses
// nothing, and Enter on a focused button presses that one.
void TestAddressDialogs::enterPressesOnlyTheFocusedButton()
{
    QFETCH(QString, dialog);
    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams, Brown, Smith}));
    Program program;
    program.window->book().select(1);
    answerEverything();

    // Tries Enter in three places: in the first field, past the last button and on Command2. Just
    // the last may close the dialog. Command1 is checked to be enabled first, since a disabled
    // button could not be pressed by mistake and the test would prove nothing.
    auto walk = [&](QDialog *open) {
        QVERIFY(child<QPushButton>(open, QStringLiteral("Command1"))->isEnabled());
        const QString first = dialog == u"add" ? QStringLiteral("Text1_0") : QStringLiteral("Combo1");
        child<QWidget>(open, first)->setFocus();
        press(Qt::Key_Return);
        QVERIFY(open->isVisible());
        child<QPushButton>(open, QStringLiteral("Command1"))->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Command2"));
        // The second Tab leaves Command2, so Enter meets no focused button and must do nothing.
        press(Qt::Key_Tab);
        press(Qt::Key_Return);
        QVERIFY(open->isVisible());
        child<QPushButton>(open, QStringLiteral("Command2"))->setFocus();
        press(Qt::Key_Return);
        QVERIFY(!open->isVisible());
    };
    if (dialog == u"add") {
        QPointer<Form5> add = openAdd(program);
        QVERIFY(add);
        // A name that would show in the list and in the file if Enter pressed O.K. somewhere on
        // the way.
        type(QStringLiteral("Zed"));
        walk(add);
        QTRY_VERIFY(!add);
    } else {
        QVERIFY(test::driveModal(withCtrl(dialog == u"modify" ? Qt::Key_M : Qt::Key_D), walk));
    }
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(program.names(), (QStringList{"Adams", "Brown", "Smith"}));
    QCOMPARE(folder.read(DataFile), bytesOf({Adams, Brown, Smith}));
}

void TestAddressDialogs::failedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("fault");
    // The faults travel through the table as ints and are cast back in the test. Three dialogs
    // with two faults each give six rows.
    const auto refuses = int(test::FailingDisk::Fault::RefusesTarget);
    const auto afterWriting = int(test::FailingDisk::Fault::FailsAfterWriting);
    for (const char *dialog : {"add", "modify", "delete"}) {
        QTest::addRow("%s, target not writable", dialog) << dialog << refuses;
        QTest::addRow("%s, failure after writing", dialog) << dialog << afterWriting;
    }
}

void TestAddressDialogs::failedSaveChangesNothing()
{
    QFETCH(QString, dialog);
    QFETCH(int, fault);
    const test::WorkFolder folder;
    const QByteArray before = bytesOf({Adams, Brown, Smith});
    folder.write(DataFile, before);
    Program program;
    program.window->book().select(1);
    // Set after the program has started and loaded its files, so the fault hits the save from the
    // dialog and not the start.
    program.disk.saveFault = test::FailingDisk::Fault(fault);
    answerEverything();
    const QStringList entries = folder.entries();

    if (dialog == u"add") {
        QPointer<Form5> add = openAdd(program);
        QVERIFY(add);
        type(QStringLiteral("Zed"));
        QTest::mouseClick(child<QPushButton>(add, QStringLiteral("Command1")), Qt::LeftButton);
        // The dialog closes even though the save failed, and the typed text goes with it; the
        // error box is what tells the user.
        QTRY_VERIFY(!add);
    } else {
        const bool ran = test::driveModal(withCtrl(dialog == u"modify" ? Qt::Key_M : Qt::Key_D), [&](QDialog *open) {
            if (dialog == u"modify")
                box(open, 0)->setText(QStringLiteral("Young"));
            QTest::mouseClick(child<QPushButton>(open, QStringLiteral("Command1")), Qt::LeftButton);
            QVERIFY(!open->isVisible());
        });
        QVERIFY(ran);
    }

    // Proves that this fault really struck after a temporary file was written. Without it, the
    // check that no file is left behind could pass for the wrong reason.
    if (program.disk.saveFault == test::FailingDisk::Fault::FailsAfterWriting)
        QVERIFY(program.disk.wroteTemporary);
    // With no box recorded, Information stands in and the next check fails in the ordinary way,
    // before last() is called on an empty list. The last box is compared because Delete asks its
    // question first.
    const MessageBox::Kind lastKind = m_shown.isEmpty() ? MessageBox::Kind::Information : m_shown.last().kind;
    QCOMPARE(lastKind, MessageBox::Kind::Error);
    QCOMPARE(m_shown.last().title, QStringLiteral("Error"));
    QCOMPARE(m_shown.last().text, QStringLiteral("Can't write to disk."));
    // List, selection, panel, commands, table and file are each compared with the state before, as
    // a change in memory that the disk refused would show in some of them and not in others.
    QCOMPARE(program.names(), (QStringList{"Adams", "Brown", "Smith"}));
    QCOMPARE(test::selectedRow(*program.window), 1);
    QCOMPARE(program.panel(), test::entry(Brown));
    QVERIFY(program.entryCommandsEnabled());
    QCOMPARE(program.window->book().shownTable().records(), recordsOf({Adams, Brown, Smith}));
    QCOMPARE(folder.read(DataFile), before);
    QCOMPARE(folder.entries(), entries); // no temporary file left behind
}

void TestAddressDialogs::dialogsAsDesigned_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    // Names and captions alternate in one flat list: the item at an even index names the widget,
    // the next one is its expected text.
    QTest::addColumn<QStringList>("captions"); // object name, caption, ...

    const QString ok = QStringLiteral("&O.K.");
    // Adds four rows for a dialog, one for each of the three languages and one for an unknown
    // code. The captions of the two buttons are added here because the three dialogs share them.
    auto rows = [&](const char *dialog, const QStringList &titles, const QList<QStringList> &labels) {
        const QStringList codes{"E", "H", "S"};
        const QStringList cancel{"&Cancel", QString::fromUtf8("&Mégsem"), QString::fromUtf8("&Zruš")};
        for (int l = 0; l < 3; ++l) {
            QStringList captions = labels[l];
            captions << "Command1" << ok << "Command2" << cancel[l];
            QTest::addRow("%s %s", dialog, qPrintable(codes[l])) << dialog << codes[l] << titles[l] << captions;
        }
        // An unknown code sets nothing: the built-in English captions stay.
        QStringList captions = labels[0];
        captions << "Command1" << ok << "Command2" << cancel[0];
        QTest::addRow("%s unknown", dialog) << dialog << "X" << titles[0] << captions;
    };
    rows("add", {"Add new address", QString::fromUtf8("Új cím hozzáadása"), "Pridanie novej adresy"},
         {{"Label1", "Name:", "Label2", "Address:"},
          {"Label1", QString::fromUtf8("Név:"), "Label2", QString::fromUtf8("Cím:")},
          {"Label1", "Meno:", "Label2", "Adresa:"}});
    rows("modify", {"Modify address", QString::fromUtf8("Cím változtatása"), "Zmenenie adresy"},
         {{"Label3", "Modify name/address:", "Label1", "New name:", "Label2", "New address:"},
          {"Label3", QString::fromUtf8("Változtatandó név/cím:"), "Label1", QString::fromUtf8("Új név:"), "Label2",
           QString::fromUtf8("Új cím:")},
          {"Label3", "Meno/adresa na zmenenie:", "Label1", QString::fromUtf8("Nové meno:"), "Label2",
           QString::fromUtf8("Nová adresa:")}});
    rows("delete", {"Delete address", QString::fromUtf8("Cím törlése"), "Zmazanie adresy"},
         {{"Label3", "Delete name/address:"},
          {"Label3", QString::fromUtf8("Törlendő név/cím:")},
          {"Label3", QString::fromUtf8("Zmazať meno/adresu:")}});
}

// Captions in every language, the drop-down list placed after its caption,
// the light-yellow look, the fixed frame without window menu, the centre of
// the screen, and modal or not.
void TestAddressDialogs::dialogsAsDesigned()
{
    QFETCH(QString, dialog);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);

    const test::WorkFolder folder;
    folder.write(DataFile, bytesOf({Adams, Brown}));
    Program program;
    // Hungarian is applied first, so an unknown code that merely kept the last language would show
    // Hungarian captions. The dialog has to come up in English all the same.
    if (code == u"X") {
        // Messages from another language stay; the dialog still sets nothing.
        program.state->languageCode = QStringLiteral("H");
        program.window->ApplyLanguage();
    }
    program.state->languageCode = code;
    program.window->ApplyLanguage();

    auto check = [&](QDialog *open) {
        QCOMPARE(open->windowTitle(), title);
        // Goes in steps of two, and the test for i + 1 keeps the caption within the list. Each
        // named widget is either a label or a button, so the first cast decides how its text is
        // read.
        for (qsizetype i = 0; i + 1 < captions.size(); i += 2) {
            auto *widget = child<QWidget>(open, captions[i]);
            QVERIFY2(widget, qPrintable(captions[i]));
            const QString text = qobject_cast<QLabel *>(widget) ? qobject_cast<QLabel *>(widget)->text()
                                                                : qobject_cast<QPushButton *>(widget)->text();
            QCOMPARE(text, captions[i + 1]);
        }
        if (dialog != u"add") {
            auto *label = child<QLabel>(open, QStringLiteral("Label3"));
            auto *combo = child<QComboBox>(open, QStringLiteral("Combo1"));
            // The caption starts at 8 and is as wide as its text. The list begins 10 after that
            // width in Modify and 14 in Delete, and ends at 481 in both. A longer caption thus
            // narrows the list: one of 100 in Modify gives x 110 and a width of 371.
            QCOMPARE(label->x(), 120 / 15);
            QCOMPARE(label->width(), label->sizeHint().width());
            QCOMPARE(combo->x(), label->width() + (dialog == u"modify" ? 150 : 210) / 15);
            QCOMPARE(combo->x() + combo->width(), 7215 / 15);
            QVERIFY(!combo->isEditable());
        }
        // Add and Modify share this kind of box: at most 50 characters, a property with the line's
        // index, and the class StoredLineEdit, which a plain line edit of the same name would not
        // satisfy.
        if (dialog != u"delete") {
            for (int i = 0; i < LinesPerEntry; ++i) {
                QCOMPARE(box(open, i)->maxLength(), 50);
                QCOMPARE(box(open, i)->property("index").toInt(), i);
                QVERIFY(qobject_cast<StoredLineEdit *>(box(open, i)));
            }
        }
        QCOMPARE(open->palette().color(QPalette::Window), DialogYellow);
        QVERIFY(open->autoFillBackground());
        // A close button only: no minimise (it would hide the whole program), no maximise.
        QVERIFY(open->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(open->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        QCOMPARE(open->minimumSize(), open->maximumSize());
        QCOMPARE(open->isModal(), dialog != u"add");
        const QRect screen = open->screen()->geometry();
        // The frame is measured, title bar included, with one pixel allowed for rounding when a
        // size is odd.
        QVERIFY(qAbs(open->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(open->frameGeometry().center().y() - screen.center().y()) <= 1);
        // A default button would be pressed by Enter from the text boxes and break the walk from
        // line to line.
        for (auto *button : open->findChildren<QPushButton *>())
            QVERIFY(!button->isDefault());
    };

    if (dialog == u"add") {
        QPointer<Form5> add = openAdd(program);
        QVERIFY(add);
        check(add);
        add->close();
    } else {
        QVERIFY(test::driveModal(withCtrl(dialog == u"modify" ? Qt::Key_M : Qt::Key_D), check));
    }
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header; without it the test would not link.
KARTEKO_TEST_MAIN(TestAddressDialogs)
#include "tst_address_dialogs.moc"
