// The search as the user meets it: the search dialog, "Find next word", and
// what a hit or a miss does to the main window.
#include "common/message_box.h"
#include "common/search_words.h"
#include "search/search_dialog.h"
#include "support/book_support.h"
#include "support/keyboard.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace karteko;

namespace {

// A disk that counts the reads of every file and notes whether the busy
// pointer was showing while it read.
class CountingDisk : public Disk
{
public:
    // The read is counted before it is passed on to the real disk, so one that fails counts too.
    FileRead readFile(const QString &name, ReadLimit limit) const override
    {
        ++reads[name];
        const QCursor *cursor = QApplication::overrideCursor();
        // Overwritten by each read, so it tells about the latest read of that file only.
        busy[name] = cursor && cursor->shape() == Qt::WaitCursor;
        return Disk::readFile(name, limit);
    }
    // Mutable because readFile() is const. A file that was never read has no entry, and value()
    // then gives 0.
    mutable QHash<QString, int> reads;
    mutable QHash<QString, bool> busy;
};

// The running program over the current folder, with the counting disk.
struct Program : test::BasicMainWindowHarness<CountingDisk>
{
    QString shownName() const { return find<QLabel>(QStringLiteral("Label1_0"))->text(); }
};

using test::entries;
using test::entry;

// The built-in group and two user groups, "Friends" and "Work".
void writeGroups(const test::WorkFolder &folder)
{
    // The catalogue names Work before Friends, yet the tests expect Friends as group 1 and Work as
    // group 2, so its order is not the order of the groups. "Kovacs" stands in the names at rows 0
    // and 2 of the built-in group, row 1 of Friends and row 0 of Work; Bela has it only in an
    // address line, which tells a search of names from one of whole entries.
    folder.write("address.dat", test::storedBytes({"Work", "addr0002.dat", "Friends", "addr0001.dat"}));
    folder.write("addr0000.dat",
                 test::storedBytes(entries({{"Anna Kovacs"}, {"Bela Nagy", "Kovacs utca 1"}, {"Kovacs Cecil"}})));
    folder.write("addr0001.dat", test::storedBytes(entries({{"Dora", "Box 3", "", "Kert utca 5"}, {"Emil Kovacs"}})));
    folder.write("addr0002.dat", test::storedBytes(entries({{"Kovacs Ferenc"}})));
}

template <typename T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

using test::type;

// Types the text into the dialog, sets the check box and presses O.K.
void search(Program &program, const QString &text, bool namesOnly)
{
    // The menu action opens a modal dialog, so the steps are handed over to run while it shows. A
    // check that fails here leaves only this helper: the test is marked as failed, but its caller
    // goes on.
    QVERIFY(program.drive(QStringLiteral("mnufind1"), [&](Form10 *dialog) {
        auto *box = child<QLineEdit>(dialog, "Text1");
        // The box opens with the words of the previous search, which would otherwise stay in front
        // of the new ones.
        box->clear();
        type(box, text);
        child<QCheckBox>(dialog, "Check1")->setChecked(namesOnly);
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    }));
}

struct Message
{
    MessageBox::Kind kind;
    QString title;
    QString text;
    // Empty when no modal window was showing.
    QString over; // the modal window that was showing when the box came
};

} // namespace

class TestSearchWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void okRunsFindFirst_data();
    void okRunsFindFirst();
    void hitInShownGroupDoesNotReload();
    void hitInAnotherGroupLoadsIt();
    void missIsReportedWhileTheDialogShows();

    void findNextWalksOnAndTheLastMissDisablesIt();
    void findNextWithNothingSelectedStartsAtTheTop();
    void shortcutsRunTheSearch();

    void previousWordsAndTheCheckBoxAtOpening();
    void leavingTheDialog_data();
    void leavingTheDialog();
    void okFollowsTheText();

    void captions_data();
    void captions();

private:
    std::unique_ptr<test::WorkFolder> m_folder;
    QList<Message> m_messages;
};

// Runs before every test and every data row. The folder must be filled before a test builds its
// Program, which reads it; the tests keep their Program as a local variable, so it is gone before
// cleanup() removes the folder.
void TestSearchWindow::init()
{
    test::clearSettings();
    m_folder = std::make_unique<test::WorkFolder>();
    writeGroups(*m_folder);
    m_messages.clear();
    // Answers at once, so no box blocks a test, and notes which dialog was still open underneath.
    MessageBox::setResponder([this](MessageBox::Kind kind, const QString &title, const QString &text) {
        QWidget *modal = QApplication::activeModalWidget();
        m_messages.append({kind, title, text, modal ? modal->objectName() : QString()});
        return MessageBox::Answer::Ok;
    });
}

void TestSearchWindow::cleanup()
{
    MessageBox::setResponder({});
    m_folder.reset();
}

// Group -1 stands for a miss. Position and name are then those selected before the search, because
// a miss may not move the selection.
void TestSearchWindow::okRunsFindFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("namesOnly");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");

    QTest::newRow("names, built-in group") << "cecil" << true << 0 << 2 << "Kovacs Cecil";
    QTest::newRow("names, user group") << "EMIL" << true << 1 << 1 << "Emil Kovacs";
    // The words may come in any order and from different lines: "nagy" is in Bela's name and
    // "utca" in his address line. The next row searches the same words in names only and must
    // miss.
    QTest::newRow("address line, whole entries") << "utca nagy" << false << 0 << 1 << "Bela Nagy";
    QTest::newRow("address line, names only") << "utca nagy" << true << -1 << 0 << "Anna Kovacs";
    // Name and fourth line each give one word, and the surplus blanks around and between the words
    // do not count.
    QTest::newRow("words in two lines") << "  dora   kert " << false << 1 << 0 << "Dora";
    // Without any word there is nothing an entry could fail, so the first entry is the hit.
    QTest::newRow("blanks only") << "   " << true << 0 << 0 << "Anna Kovacs";
}

void TestSearchWindow::okRunsFindFirst()
{
    QFETCH(QString, text);
    QFETCH(bool, namesOnly);
    QFETCH(int, group);
    QFETCH(int, position);
    QFETCH(QString, name);
    Program program;
    // Gives the miss row a known selection that it has to keep.
    program.window->book().select(0);

    search(program, text, namesOnly);

    QCOMPARE(program.window->book().shownGroup(), group < 0 ? 0 : group);
    QCOMPARE(test::selectedRow(*program.window), position);
    QCOMPARE(program.shownName(), name);
    // "Find next word" is on after a hit and off after a miss.
    QCOMPARE(test::findNextEnabled(*program.window), group >= 0);
    QCOMPARE(m_messages.size(), group < 0 ? 1 : 0);
}

void TestSearchWindow::hitInShownGroupDoesNotReload()
{
    Program program;
    // A reset of the list's model would mean that the group was loaded again, even if the same
    // names came back.
    QSignalSpy reloads(test::nameList(*program.window)->model(), &QAbstractItemModel::modelReset);
    const QString title = program.window->windowTitle();
    // The window has already read this group for showing it, so only the difference from here on
    // counts.
    const int readsBefore = program.disk.reads.value("addr0000.dat");

    search(program, "cecil", true);

    QCOMPARE(test::selectedRow(*program.window), 2);
    QCOMPARE(reloads.count(), 0);
    QCOMPARE(program.window->windowTitle(), title);
    QCOMPARE(program.disk.reads.value("addr0000.dat"), readsBefore + 1); // the walk's read only
    // The busy pointer must show during the read and, as the next check says, be taken away
    // afterwards.
    QVERIFY(program.disk.busy.value("addr0000.dat"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(program.action("mnuma")->isChecked());
}

void TestSearchWindow::hitInAnotherGroupLoadsIt()
{
    Program program;
    // A user group is not read before it is needed, so the count after the search belongs to the
    // search alone.
    QCOMPARE(program.disk.reads.value("addr0001.dat"), 0);

    search(program, "emil", true);

    QCOMPARE(program.window->book().shownGroup(), 1);
    QVERIFY(!program.action("mnuma")->isChecked());
    QVERIFY(program.action("mnua_1")->isChecked());
    QVERIFY(!program.action("mnua_2")->isChecked());
    QCOMPARE(program.window->windowTitle(), QStringLiteral("Karteko  -  Friends"));
    QCOMPARE(test::nameCount(*program.window), 2);
    QCOMPARE(test::selectedRow(*program.window), 1);
    QCOMPARE(program.shownName(), QStringLiteral("Emil Kovacs"));
    QCOMPARE(program.disk.reads.value("addr0001.dat"), 2); // the walk, then the load
    QVERIFY(test::findNextEnabled(*program.window));
    QVERIFY(!QApplication::overrideCursor());
}

void TestSearchWindow::missIsReportedWhileTheDialogShows()
{
    Program program;
    // Starts from a state the miss could spoil: row 1 selected must stay, and "Find next word" is
    // switched on so that finding it off later proves something.
    program.window->book().select(1);
    program.window->book().setFindNextAvailable(true);

    search(program, QString::fromUtf8("zoltán"), false);

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].kind, MessageBox::Kind::Information);
    QCOMPARE(m_messages[0].title, QStringLiteral("Search"));
    QCOMPARE(m_messages[0].text, QStringLiteral("Word(s) not found !"));
    // The message comes on top of the search dialog, before that has closed.
    QCOMPARE(m_messages[0].over, QStringLiteral("Form10"));
    QCOMPARE(program.window->book().shownGroup(), 0);
    QCOMPARE(test::selectedRow(*program.window), 1);
    QVERIFY(!test::findNextEnabled(*program.window)); // disabled by the typing
    QVERIFY(!QApplication::overrideCursor());
}

void TestSearchWindow::findNextWalksOnAndTheLastMissDisablesIt()
{
    Program program;
    search(program, "kovacs", true);
    QCOMPARE(test::selectedRow(*program.window), 0);
    QVERIFY(test::findNextEnabled(*program.window));

    struct Stop
    {
        int group;
        int position;
        const char *name;
        const char *title;
    };
    // The walk starts from Anna in row 0 of the built-in group. Searching names only, it passes
    // over Bela in row 1, whose "Kovacs" is in the address line, and in Friends over Dora in row
    // 0.
    const Stop stops[] = {
        {0, 2, "Kovacs Cecil", "Karteko  -  My karteko"},
        {1, 1, "Emil Kovacs", "Karteko  -  Friends"}, // from the last entry into the next group
        {2, 0, "Kovacs Ferenc", "Karteko  -  Work"},
    };
    for (const Stop &stop : stops) {
        program.action("mnufindnext")->trigger();
        QCOMPARE(program.window->book().shownGroup(), stop.group);
        QCOMPARE(test::selectedRow(*program.window), stop.position);
        QCOMPARE(program.shownName(), QLatin1String(stop.name));
        QCOMPARE(program.window->windowTitle(), QLatin1String(stop.title));
        QVERIFY(test::findNextEnabled(*program.window));
    }
    QVERIFY(m_messages.isEmpty());

    // Ferenc was the last match. The search does not begin again at the top, where it would find
    // Anna.
    program.action("mnufindnext")->trigger();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Word(s) not found !"));
    QVERIFY(!test::findNextEnabled(*program.window));
    // The miss leaves the group and the entry of the last hit showing.
    QCOMPARE(program.window->book().shownGroup(), 2);
    QVERIFY(program.action("mnua_2")->isChecked());
    QCOMPARE(test::selectedRow(*program.window), 0);
    QCOMPARE(program.shownName(), QStringLiteral("Kovacs Ferenc"));
    QVERIFY(!QApplication::overrideCursor());
}

void TestSearchWindow::findNextWithNothingSelectedStartsAtTheTop()
{
    Program program;
    // The words are put straight into the book, so no dialog search selects an entry first.
    test::setSearchWords(program.window->book(), "kovacs", true);
    program.window->book().setFindNextAvailable(true);
    // -1 takes the selection away.
    program.window->book().select(-1);

    program.action("mnufindnext")->trigger();

    // Anna in row 0 matches herself, so a search that began after row 0 would show up here by
    // landing on Cecil in row 2.
    QCOMPARE(program.window->book().shownGroup(), 0);
    QCOMPARE(test::selectedRow(*program.window), 0);
    QCOMPARE(program.shownName(), QStringLiteral("Anna Kovacs"));
}

void TestSearchWindow::shortcutsRunTheSearch()
{
    Program program;
    // A failed check inside the driver leaves only the driver's function. The flag is set as its
    // last step, so it stays false unless all the checks and keys before it went through.
    bool typed = false;
    {
        // Has to be in place before the shortcut is pressed, because the key call does not return
        // while the modal dialog is open.
        const test::ModalDriver driver([&](QWidget *modal) {
            QVERIFY(qobject_cast<Form10 *>(modal));
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
            QTest::keyClicks(QApplication::focusWidget(), "kovacs");
            program.key(Qt::Key_Tab); // to the check box
            program.key(Qt::Key_Tab); // to O.K.
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
            program.key(Qt::Key_Return); // Enter presses the focused button
            typed = true;
        });
        program.key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(driver.ran());
    }
    QVERIFY(typed);
    QVERIFY(test::findNextEnabled(*program.window));
    QCOMPARE(test::selectedRow(*program.window), 0);

    // The offscreen platform gives the activation back to no window.
    program.window->activateWindow();
    // Shortcuts reach only the active window, so the next key waits until the window is active
    // again.
    QVERIFY(QTest::qWaitForWindowActive(program.window.get()));
    program.key(Qt::Key_N, Qt::ControlModifier);
    // The next match after row 0, so the shortcut went on from the hit that the dialog had
    // selected.
    QCOMPARE(test::selectedRow(*program.window), 2);
    QCOMPARE(program.shownName(), QStringLiteral("Kovacs Cecil"));
}

void TestSearchWindow::previousWordsAndTheCheckBoxAtOpening()
{
    Program program;
    test::setSearchWords(program.window->book(), "  szép   utca 5 ", false);
    QVERIFY(program.drive(QStringLiteral("mnufind1"), [&](Form10 *dialog) {
        // The stored words come back in capitals with single blanks between them and none at the
        // ends. Only the plain letters are raised: "é" stays small.
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), QString::fromUtf8("SZéP UTCA 5"));
        // The previous search was stored with names only off, yet the box is checked: the dialog
        // does not take over the last setting.
        QVERIFY(child<QCheckBox>(dialog, "Check1")->isChecked());
        QVERIFY(child<QPushButton>(dialog, "Command1")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->maxLength(), 50);
    }));
}

void TestSearchWindow::leavingTheDialog_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("findNextAfter");
    QTest::newRow("Cancel") << "cancel" << true;
    QTest::newRow("Esc") << "esc" << true;
    // Unlike Cancel and Esc, closing the window does not switch "Find next word" on again after
    // the dialog's opening switched it off.
    QTest::newRow("close box") << "close" << false;
}

void TestSearchWindow::leavingTheDialog()
{
    QFETCH(QString, how);
    QFETCH(bool, findNextAfter);
    Program program;
    test::setSearchWords(program.window->book(), "anna kovacs", false);
    // A copy of the search as it stood, to compare with after the dialog has gone.
    const SearchState before = program.window->book().search();
    program.window->book().setFindNextAvailable(true);

    QVERIFY(program.drive(QStringLiteral("mnufind1"), [&](Form10 *dialog) {
        // The previous words count as a change: "Find next word" is off.
        QCOMPARE(child<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("ANNA KOVACS"));
        QVERIFY(!test::findNextEnabled(*program.window));
        // Changes the text, so that words stored in spite of leaving without O.K. would differ
        // from the copy taken above.
        QTest::keyClicks(child<QLineEdit>(dialog, "Text1"), " bela");
        if (how == u"cancel")
            QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        else if (how == u"esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(!dialog->isVisible());
    }));

    QCOMPARE(test::findNextEnabled(*program.window), findNextAfter);
    QCOMPARE(program.window->book().search().wordCount, before.wordCount);
    QCOMPARE(program.window->book().search().words, before.words);
    QCOMPARE(program.window->book().search().nameOnly, before.nameOnly);
    QVERIFY(m_messages.isEmpty());
}

void TestSearchWindow::okFollowsTheText()
{
    Program program;
    program.window->book().setFindNextAvailable(true);
    QVERIFY(program.drive(QStringLiteral("mnufind1"), [&](Form10 *dialog) {
        auto *box = child<QLineEdit>(dialog, "Text1");
        auto *ok = child<QPushButton>(dialog, "Command1");
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString());
        QVERIFY(!ok->isEnabled());
        QVERIFY(test::findNextEnabled(*program.window)); // no previous words, no change yet
        // A single blank is enough for O.K., which fits the search for blanks only that finds the
        // first entry.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(ok->isEnabled());
        // Any typing makes the stored search out of date, so "Find next word" goes off with the
        // first key.
        QVERIFY(!test::findNextEnabled(*program.window));
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
        // Sixty characters are typed and the box keeps the first fifty.
        QTest::keyClicks(box, QString(60, u'x'));
        QCOMPARE(box->text().size(), 50);
        // No button is the default: Enter in the text box presses nothing.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
    }));
    QVERIFY(m_messages.isEmpty());
    // O.K. was never pressed, so no words were stored.
    QCOMPARE(program.window->book().search().wordCount, 0);
}

void TestSearchWindow::captions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("cancel");
    // The Hungarian check box begins further left than the others, at 1400 instead of 1680.
    QTest::addColumn<int>("checkLeft"); // twips

    QTest::newRow("E") << "E"
                       << "Search address"
                       << "Enter word(s) for search:"
                       << "Search only in name section (not in all address)"
                       << "&Cancel" << 1680;
    QTest::newRow("H") << "H" << QString::fromUtf8("Cím keresése")
                       << QString::fromUtf8("Kérem a keresendő szót (szavakat):")
                       << QString::fromUtf8("Keresés csak a nevek között (nem az egész címben)")
                       << QString::fromUtf8("&Mégsem") << 1400;
    QTest::newRow("S") << "S" << QString::fromUtf8("Hľadanie adresy")
                       << QString::fromUtf8("Zadajte hľadané slovo (slová):")
                       << QString::fromUtf8("Hľadanie len medzi menami (nie v celej adrese)")
                       << QString::fromUtf8("&Zruš") << 1680;
    // A code that is none of the three known ones must give the English texts and position.
    QTest::newRow("unknown code") << "X"
                                  << "Search address"
                                  << "Enter word(s) for search:"
                                  << "Search only in name section (not in all address)"
                                  << "&Cancel" << 1680;
}

void TestSearchWindow::captions()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, check);
    QFETCH(QString, cancel);
    QFETCH(int, checkLeft);
    Program program;
    // Hungarian first, so that an unknown code shows it keeps nothing of it.
    program.action("mnul_1")->trigger();
    // Set directly, since the row with the unknown code has no menu entry to choose it by; the
    // texts follow only when ApplyLanguage() is called.
    program.state->languageCode = code;
    program.window->ApplyLanguage();

    QVERIFY(program.drive(QStringLiteral("mnufind1"), [&](Form10 *dialog) {
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(child<QLabel>(dialog, "Label1")->text(), prompt);
        QCOMPARE(child<QCheckBox>(dialog, "Check1")->text(), check);
        QCOMPARE(child<QPushButton>(dialog, "Command1")->text(), QStringLiteral("&O.K."));
        QCOMPARE(child<QPushButton>(dialog, "Command2")->text(), cancel);
        auto *checkBox = child<QCheckBox>(dialog, "Check1");
        // 15 twips make a pixel, and the division drops the rest: 1680 gives 112, and 1400 gives
        // 93.
        QCOMPARE(checkBox->x(), checkLeft / 15);
        // The text has room in the box, and the box in the dialog.
        QVERIFY2(checkBox->sizeHint().width() <= checkBox->width(),
                 qPrintable(QString::number(checkBox->sizeHint().width())));
        // right() is the last pixel column inside the box, so it has to be smaller than the width.
        QVERIFY(checkBox->geometry().right() < dialog->width());
        auto *label = child<QLabel>(dialog, "Label1");
        // The prompt is centred in the dialog. One pixel of difference is allowed because both
        // middles are rounded to whole pixels.
        QVERIFY(qAbs(label->geometry().center().x() - dialog->width() / 2) <= 1);
    }));
}

KARTEKO_TEST_MAIN(TestSearchWindow)
#include "tst_search_window.moc"
