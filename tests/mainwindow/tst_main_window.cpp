// The main window driven as a user would: start-up, browsing, the pop-up
// menus, the clipboard, group switching, language switching and restarts.
#include "mainwindow/envelope_background.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_position.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "support/large_group.h"
#include "support/name_list.h"
#include "support/storage_support.h"
#include "support/window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <optional>

using namespace karteko;

namespace {

using test::entry;

// Three entries in the built-in group, and four user groups stored b, A, a, B.
void writeSampleData(const test::WorkFolder &folder)
{
    // Rows are referred to by number in the tests: 0 is Adams, 1 is Smith & Sons, 2 is Tóth Éva.
    // The blank third line of Adams checks that a gap inside an entry keeps its place, the "&"
    // that names are not read as access keys, and the Hungarian letters that the text survives
    // storing and loading.
    folder.write(BuiltInGroupFileName, test::storedBytes(entry({"Adams", "1 Main St", "", "Springfield"}) +
                                                         entry({"Smith & Sons", "Kings Road 25", "London"}) +
                                                         entry({QString::fromUtf8("Tóth Éva"),
                                                                QString::fromUtf8("Fő utca 12."), "1011 Budapest"})));
    // The catalogue is a flat run of pairs, a group's name followed by its data file. The menu
    // sorts them as A, B, a, b, so the fourth pair stored becomes "mnua_2" and the first one, "b",
    // becomes "mnua_4".
    folder.write(CatalogueFileName, test::storedBytes({"b", "addr0001.dat", "A", "addr0002.dat", "a", "addr0003.dat",
                                                       "B", "addr0004.dat"}));
    // Only "B" gets a data file. The other three groups are listed without one, which lets a test
    // see what choosing such a group shows.
    folder.write(QStringLiteral("addr0004.dat"), test::storedBytes(entry({"Zoltan", "Big B street"})));
}

// Reads the ten panel lines as they are displayed, so a line too long for its label comes back
// cut. Blank lines are kept, which makes the index in the result the line's number in the entry.
QStringList labelTexts(const test::MainWindowHarness &h)
{
    QStringList texts;
    for (int i = 0; i < 10; ++i)
        texts << h.find<QLabel>(QStringLiteral("Label1_%1").arg(i))->text();
    return texts;
}

// Lists the items of the groups menu without opening it, with "*" added to a checked one, so one
// comparison covers the order, the captions and the check mark. It suits small catalogues, where a
// group is an item of its own; the menu of 9999 groups keeps them in a list inside the menu
// instead.
QStringList groupMenuTexts(const test::MainWindowHarness &h)
{
    QStringList texts;
    // Without this call the items could still be those of an earlier state, because the menu is
    // not really opened here.
    h.window->fillGroupsMenu(); // as the menu shows itself when it opens
    for (QAction *action : h.find<QMenu>("mnu2")->actions())
        if (!action->isSeparator())
            texts << action->text() + (action->isChecked() ? "*" : "");
    return texts;
}

// Press and release both go straight to the given widget, with the point in that widget's own
// coordinates. For the list this has to be the viewport, which is where a scroll area gets its
// mouse events. Callers then wait for the pop-up with QTRY_VERIFY rather than expecting it at
// once.
void rightClick(QWidget *widget, QPoint at = QPoint(10, 10))
{
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each one and around each
// row of a "_data" table. A test first writes its files and settings and then builds a
// MainWindowHarness, because the window reads them at start-up; anything written later reaches it
// only if it reads again. A second harness in the same test stands for a restart.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStart();
    void menuBarEnglish_data();
    void menuBarEnglish();
    void startUpReadsGroupsAndShowsTheBuiltInGroup();
    void selectingANameShowsItsLines();
    void copyPutsTheEntryOnTheClipboard();
    void copyShortcutWorksFromTheList();
    void listPopupFollowsTheCommands();
    void panelFollowsTheSelection_data();
    void panelFollowsTheSelection();
    void clickOnTheEmptyPartKeepsTheSelection();
    void rightClickAnywhereOnTheListOpensItsPopup();
    void keyboardOpensThePopupOfTheFocusedPart_data();
    void keyboardOpensThePopupOfTheFocusedPart();
    void arrowKeysWorkAfterEscapeClosesAMenu();
    void panelPopupFollowsTheCommands();
    void switchingGroups();
    void choosingTheShownGroupDoesNothing();
    void aGroupNoLongerListedGivesWayToTheBuiltInGroup();
    void foreignFileNameShowsAnEmptyGroup();
    void groupNameWithAmpersand();
    void groupsMenuOf9999GroupsScrolls();
    void longLinesAreCutWithTheWholeTextAsTooltip();
    void envelopeDecorationsLeaveTheTextClear();

    void hungarianCaptions();
    void slovakKeepsUserGroupTitle();
    void choosingTheCheckedLanguageDoesNothing();
    void standardButtonsFollowTheLanguage();
    void unknownStoredLanguageKeepsDesignedCaptions();

    void positionAndLanguageSurviveARestart();
    void storedPositionFaultsGiveTheCentre_data();
    void storedPositionFaultsGiveTheCentre();
    void storedPositionKeepsTheWholeWindowOnTheScreen();

private:
    // Optional, so that a new folder can be made for each test and removed after it, while the
    // test object itself lives through the whole run.
    std::optional<test::WorkFolder> m_folder;
};

// Settings outlive a window, as the restart test relies on, so a language or place left by an
// earlier test would change the captions and positions the next one expects.
void TestMainWindow::init()
{
    test::clearSettings();
    m_folder.emplace();
}

// Qt Test calls this after a failed test too. The harness is a local of the test function, so the
// window is already gone when the folder is removed.
void TestMainWindow::cleanup()
{
    m_folder.reset();
}

// With no files and no settings there is still one group, the built-in one, and it is shown,
// checked and empty.
void TestMainWindow::firstStart()
{
    test::MainWindowHarness h;
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
    QCOMPARE(groupMenuTexts(h), QStringList{"&My karteko*"});
    // This item is hidden while there are no user groups and visible once the catalogue has some,
    // as startUpReadsGroupsAndShowsTheBuiltInGroup checks.
    QVERIFY(!h.action("mnua_0")->isVisible());
    // Renaming and deleting depend on the catalogue having a user group, not on one being shown:
    // with the sample data both are enabled while the built-in group is still on display.
    QVERIFY(!h.action("mnu12")->isEnabled());
    QVERIFY(!h.action("mnu13")->isEnabled());
    QCOMPARE(test::nameCount(*h.window), 0);
    // Four of these need a selected entry. "mnufindnext" waits for something else, the book's
    // find-next flag, so it stays disabled even when entries are there.
    for (const char *name : {"mnu32", "mnu33", "mnuprint", "mnucopy", "mnufindnext"})
        QVERIFY2(!h.action(name)->isEnabled(), name);
    QVERIFY(h.action("mnul_0")->isChecked());
    QCOMPARE(labelTexts(h), QStringList(10, QString()));

    // Centred on the screen (up to the frame, which the platform adds only once
    // the window is shown), and the client area fits its contents.
    const QRect screen = h.window->screen()->geometry();
    const QRect frame = h.window->frameGeometry();
    QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 3);
    QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 3);
    const QListView *list = test::nameList(*h.window);
    // The numbers fit the client area below: 8 above the list, 212 for the list and 8 under it
    // make the height of 228.
    QCOMPARE(list->geometry(), QRect(8, 8, 185, 212));
    QCOMPARE(h.window->centralWidget()->size(), QSize(548, 228));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(h.window->minimumSize(), h.window->maximumSize());
}

// One row for each command: object name, caption, shortcut and whether it is enabled in a window
// with an empty group. An empty shortcut text stands for a command that has none.
void TestMainWindow::menuBarEnglish_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("mnu11") << "mnu11"
                           << "&New group"
                           << "" << true;
    QTest::newRow("mnu12") << "mnu12"
                           << "&Rename group"
                           << "" << false;
    QTest::newRow("mnu13") << "mnu13"
                           << "&Delete group"
                           << "" << false;
    QTest::newRow("mnuprint") << "mnuprint"
                              << "&Print address"
                              << "Ctrl+P" << false;
    QTest::newRow("mnu14") << "mnu14"
                           << "&Quit"
                           << "Ctrl+Q" << true;
    QTest::newRow("mnu31") << "mnu31"
                           << "&Add new address"
                           << "Ctrl+A" << true;
    QTest::newRow("mnu32") << "mnu32"
                           << "&Modify address"
                           << "Ctrl+M" << false;
    QTest::newRow("mnu33") << "mnu33"
                           << "&Delete address"
                           << "Ctrl+D" << false;
    QTest::newRow("mnucopy") << "mnucopy"
                             << "&Copy this address to clipboard"
                             << "Ctrl+C" << false;
    QTest::newRow("mnufind1") << "mnufind1"
                              << "&Find first word"
                              << "Ctrl+F" << true;
    QTest::newRow("mnufindnext") << "mnufindnext"
                                 << "Find &next word"
                                 << "Ctrl+N" << false;
    // The built-in group's item is enabled even while its group is the one shown; choosing it then
    // changes nothing, which choosingTheShownGroupDoesNothing checks.
    QTest::newRow("mnuma") << "mnuma"
                           << "&My karteko"
                           << "" << true;
    QTest::newRow("mnul_0") << "mnul_0"
                            << "&English"
                            << "" << true;
    QTest::newRow("mnul_1") << "mnul_1"
                            << "&Hungarian"
                            << "" << true;
    QTest::newRow("mnul_2") << "mnul_2"
                            << "&Slovak"
                            << "" << true;
    QTest::newRow("mnu40") << "mnu40"
                           << "&Warning !!!"
                           << "" << true;
    QTest::newRow("mnu42") << "mnu42"
                           << "A&bbreviations"
                           << "" << true;
    QTest::newRow("mnu41") << "mnu41"
                           << "&About Karteko"
                           << "" << true;
    // Enabled although "mnucopy" is not in the same empty window: a pop-up's items take over the
    // state of the commands when the pop-up opens, and here none has been opened. The same goes
    // for the other pop-up rows below.
    QTest::newRow("pop1_copy") << "pop1_copy"
                               << "Copy this address to clipboard"
                               << "" << true;
    // This is the caption of the English language. The designed caption, which stays when no known
    // language is stored, is "Print this address".
    QTest::newRow("pop1_prn") << "pop1_prn"
                              << "Print address"
                              << "" << true;
    QTest::newRow("pop2_copy") << "pop2_copy"
                               << "Copy this address to clipboard"
                               << "" << true;
    QTest::newRow("pop2_prn") << "pop2_prn"
                              << "Print address"
                              << "" << true;
    QTest::newRow("pop2_s1") << "pop2_s1"
                             << "Find first word"
                             << "" << true;
    QTest::newRow("pop2_s2") << "pop2_s2"
                             << "Find next word"
                             << "" << true;
}

void TestMainWindow::menuBarEnglish()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    test::MainWindowHarness h;
    QAction *action = h.action(name);
    // An unknown name must end the test here, before the pointer is used.
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);

    QStringList titles;
    for (QAction *menu : h.window->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Search", "&Groups", "&Language", "&Informations"}));
    QCOMPARE(h.find<QMenu>("pop2_s")->title(), QStringLiteral("Search in database"));
}

// Start-up has to sort the catalogue, show the built-in group and select its first entry without
// the user doing anything.
void TestMainWindow::startUpReadsGroupsAndShowsTheBuiltInGroup()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    // Capitals come before small letters, so "B" stands before "a"; an order that ignores case
    // would mix them.
    QCOMPARE(groupMenuTexts(h), (QStringList{"&My karteko*", "A", "B", "a", "b"}));
    // The data file must move with its name when the groups are sorted. Entries count from 0 and
    // menu items from 1, so entries[1] is "B", the item "mnua_2".
    QCOMPARE(h.window->book().catalogue().entries[1].fileName, QStringLiteral("addr0004.dat"));
    QVERIFY(h.action("mnua_0")->isVisible());
    QVERIFY(h.action("mnu12")->isEnabled());
    QVERIFY(h.action("mnu13")->isEnabled());

    QCOMPARE(test::nameCount(*h.window), 3);
    QCOMPARE(test::nameAt(*h.window, 1), QStringLiteral("Smith & Sons"));
    QCOMPARE(test::selectedRow(*h.window), 0);
    // The comparison covers the ten labels, so the lines after "Springfield" must be empty and the
    // blank third line must not be closed up.
    QCOMPARE(labelTexts(h), entry({"Adams", "1 Main St", "", "Springfield"}));
    for (const char *name : {"mnu32", "mnu33", "mnuprint", "mnucopy"})
        QVERIFY2(h.action(name)->isEnabled(), name);
}

void TestMainWindow::selectingANameShowsItsLines()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    // The Down keys are meant for the list, so it takes the focus first. Row 0 is selected at
    // start-up, and two presses lead to rows 1 and 2.
    test::nameList(*h.window)->setFocus();
    h.key(Qt::Key_Down);
    QCOMPARE(test::selectedRow(*h.window), 1);
    // A "&" shows literally.
    QCOMPARE(labelTexts(h), entry({"Smith & Sons", "Kings Road 25", "London"}));
    h.key(Qt::Key_Down);
    QCOMPARE(labelTexts(h)[0], QString::fromUtf8("Tóth Éva"));
    QCOMPARE(labelTexts(h)[1], QString::fromUtf8("Fő utca 12."));
}

// The copied text ends each line with CR LF, the last one included. A blank line inside the entry
// is kept and the blank ones after its last text are dropped: Adams gives four lines out of ten,
// Smith & Sons three.
void TestMainWindow::copyPutsTheEntryOnTheClipboard()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    h.action("mnucopy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Adams\r\n1 Main St\r\n\r\nSpringfield\r\n"));
    // The selection is moved through the book and not through the list, so the copy also shows
    // that the command follows the book's selection.
    h.window->book().select(1);
    h.action("pop2_copy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Smith & Sons\r\nKings Road 25\r\nLondon\r\n"));

    // With nothing selected the clipboard is left as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("marker"));
    // A row of -1 stands for no selection.
    h.window->book().select(-1);
    // The pop-up's item is used because "mnucopy" is disabled without a selection, and trigger()
    // on a disabled action does nothing, so the command itself would not be reached.
    h.action("pop1_copy")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("marker"));
}

void TestMainWindow::copyShortcutWorksFromTheList()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    test::nameList(*h.window)->setFocus();
    // The marker makes sure that the text found afterwards was put there by the shortcut and not
    // left over from an earlier copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("marker"));
    h.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Adams\r\n1 Main St\r\n\r\nSpringfield\r\n"));
}

// The pop-up's items are brought up to date at each opening, so the state is read while it is
// open, once before and once after the find-next flag changes.
void TestMainWindow::listPopupFollowsTheCommands()
{
    test::MainWindowHarness h; // an empty group
    QMenu *popup = h.find<QMenu>("popup2");
    rightClick(test::nameList(*h.window)->viewport());
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(!h.action("pop2_copy")->isEnabled());
    QVERIFY(!h.action("pop2_prn")->isEnabled());
    // Finding the first word stays possible in an empty group, unlike copying and printing, which
    // need an entry.
    QVERIFY(h.action("pop2_s1")->isEnabled());
    QVERIFY(!h.action("pop2_s2")->isEnabled());
    // The pop-up has to be closed before the next right click; while open it takes the mouse
    // input, and the check for the second opening would find the first one still there.
    popup->close();

    // The flag is set directly, without running a search, and the item shows it at the next
    // opening.
    h.window->book().setFindNextAvailable(true);
    rightClick(test::nameList(*h.window)->viewport());
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(h.action("pop2_s2")->isEnabled());
    popup->close();
}

// The point is in viewport coordinates, so it must be used with list->viewport(), not with the
// list. It follows the scrolling: ask again after a scroll, and make sure the row is in view
// before clicking there.
QPoint rowCentre(const test::MainWindowHarness &h, int row)
{
    QListView *list = test::nameList(*h.window);
    return list->visualRect(list->model()->index(row, 0)).center();
}

// However the selection moves, the panel shows the selected entry.
void TestMainWindow::panelFollowsTheSelection_data()
{
    // "how" names the branch of the test that moves the selection, and "expected" is the row that
    // must be selected at the end.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("click") << "click" << 2;
    QTest::newRow("double click") << "double" << 1;
    QTest::newRow("drag") << "drag" << 2;
    QTest::newRow("keys") << "keys" << 2;
    QTest::newRow("selection model") << "program" << 1;
    // The current row will be 2 and the selected row 1. The panel must follow the selected one.
    QTest::newRow("current row and selection apart") << "current" << 1;
}

void TestMainWindow::panelFollowsTheSelection()
{
    QFETCH(QString, how);
    QFETCH(int, expected);
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    QListView *list = test::nameList(*h.window);
    QWidget *viewport = list->viewport();
    list->setFocus();
    if (how == "click") {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCentre(h, 2));
    } else if (how == "double") {
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, rowCentre(h, 1));
    } else if (how == "drag") {
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rowCentre(h, 0));
        // A drag is a move with no button of its own but with the left one held, so the event is
        // built by hand with NoButton as its button and LeftButton in its set of pressed buttons.
        QMouseEvent move(QEvent::MouseMove, rowCentre(h, 2), viewport->mapToGlobal(rowCentre(h, 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rowCentre(h, 2));
    } else if (how == "keys") {
        // End goes to the last of the three names, row 2.
        h.key(Qt::Key_End);
    } else if (how == "program") {
        list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    } else if (how == "current") {
        // Another row current than the selected one: the selected one shows.
        list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current row alone and leaves the selection on row 1.
        list->selectionModel()->setCurrentIndex(list->model()->index(2, 0), QItemSelectionModel::NoUpdate);
    }
    QCOMPARE(test::selectedRow(*h.window), expected);
    const QStringList names{"Adams", "Smith & Sons", QString::fromUtf8("Tóth Éva")};
    QCOMPARE(labelTexts(h)[0], names[expected]);
    // The copy command must agree with the panel about the entry, so the clipboard is checked as
    // well, from a known starting text.
    QGuiApplication::clipboard()->setText(QStringLiteral("marker"));
    h.key(Qt::Key_C, Qt::ControlModifier);
    // The line end is part of the comparison, so a longer name that merely begins the same way
    // would not pass.
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(names[expected] + "\r\n"));
}

// Three gestures that could leave a list with nothing selected: a click below the last name, a
// Ctrl+click on the selected name, and a drag from it into the empty part. After all three the
// same row must be selected, shown and copied.
void TestMainWindow::clickOnTheEmptyPartKeepsTheSelection()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    QListView *list = test::nameList(*h.window);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(h, 1));
    QCOMPARE(test::selectedRow(*h.window), 1);
    // Five pixels above the bottom edge, well under the three sample names. The next check makes
    // sure that no row lies there, since otherwise the test would prove nothing.
    const QPoint below(10, list->viewport()->height() - 5);
    QVERIFY(!list->indexAt(below).isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    // In many lists Ctrl+click takes the selection off a selected row; here it must stay.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(h, 1));
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(h, 1));
    QMouseEvent move(QEvent::MouseMove, below, list->viewport()->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(test::selectedRow(*h.window), 1);
    QCOMPARE(labelTexts(h)[0], QStringLiteral("Smith & Sons"));
    QGuiApplication::clipboard()->setText(QStringLiteral("marker"));
    h.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Smith & Sons\r\nKings Road 25\r\nLondon\r\n"));
}

// The list's right-click pop-up must open from its rows and from its scroll bar alike, and leave
// the selection alone.
void TestMainWindow::rightClickAnywhereOnTheListOpensItsPopup()
{
    {
        Disk disk;
        // Three hundred names are far more than the list can show, which brings up the scroll bar
        // that the test clicks on.
        QVERIFY(saveGroupFile(disk, BuiltInGroupFileName, test::largeGroup(1, 300)));
    }
    test::MainWindowHarness h;
    QListView *list = test::nameList(*h.window);
    // Row 4 and not row 0, because the first right click lands on row 0: if it selected the name
    // under it, the selection would visibly change.
    h.window->book().select(4);
    QScrollBar *bar = list->verticalScrollBar();
    // The bar appears only when the list has been laid out, and its size is needed for the points
    // below.
    QTRY_VERIFY(bar->isVisible());
    QMenu *popup = h.find<QMenu>("popup2");
    // Two places on the rows, near the top and near the bottom edge, and two on the scroll bar,
    // its middle and its upper end.
    const QList<QPair<QWidget *, QPoint>> places{
        {list->viewport(), rowCentre(h, 0)},
        {list->viewport(), QPoint(3, list->viewport()->height() - 3)},
        {bar, QPoint(bar->width() / 2, bar->height() / 2)},
        {bar, QPoint(bar->width() / 2, 3)},
    };
    for (const auto &[widget, at] : places) {
        rightClick(widget, at);
        QTRY_VERIFY(popup->isVisible());
        popup->close();
        // Waiting until it is hidden keeps the next round from taking the old pop-up for a new
        // one.
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(test::selectedRow(*h.window), 4);
        // No other pop-up may be left open either, such as the menu a scroll bar has of its own in
        // Qt.
        QVERIFY(!QApplication::activePopupWidget());
    }
    // The wheel scrolls and leaves the selection.
    const int before = bar->value();
    // An angle of -120 is one notch of an ordinary wheel, turned towards the user, which scrolls
    // down.
    QWheelEvent wheel(QPointF(10, 10), list->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    QVERIFY(bar->value() > before);
    QCOMPARE(test::selectedRow(*h.window), 4);
    // The same arguments must give the same group again, since the expected name comes from a
    // second call.
    QCOMPARE(labelTexts(h)[0], test::largeGroup(1, 300)[4].lines[0]);
}

void TestMainWindow::keyboardOpensThePopupOfTheFocusedPart_data()
{
    // The key and its modifiers travel as plain integers and are turned back into Qt's types when
    // the key is sent. "popup2" belongs to the list, "popup1" to the panel.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("popup");
    QTest::newRow("list, Menu key") << "List1" << int(Qt::Key_Menu) << 0 << "popup2";
    QTest::newRow("list, Shift+F10") << "List1" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "popup2";
    QTest::newRow("panel, Menu key") << "Image1" << int(Qt::Key_Menu) << 0 << "popup1";
    QTest::newRow("panel, Shift+F10") << "Image1" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "popup1";
}

void TestMainWindow::keyboardOpensThePopupOfTheFocusedPart()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, popup);
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    h.find<QWidget>(focus)->setFocus();
    // The focus arrives through the event loop. A key sent before that could go to another part
    // and open the wrong pop-up.
    QTRY_COMPARE(QApplication::focusWidget(), h.find<QWidget>(focus));
    h.key(key, Qt::KeyboardModifiers(modifiers));
    QMenu *menu = h.find<QMenu>(popup);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    // The platform's own pop-up request from the keyboard does the same.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    // The reason Keyboard marks the request as one made without the mouse. The pop-up was closed
    // just before, so it is this event that opens it again.
    QApplication::sendEvent(h.find<QWidget>(focus), &request);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    QCOMPARE(test::selectedRow(*h.window), 0);
}

void TestMainWindow::arrowKeysWorkAfterEscapeClosesAMenu()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    test::nameList(*h.window)->setFocus();
    QMenuBar *bar = h.window->menuBar();
    QMenu *menu = h.find<QMenu>("mnu3");
    // Alt+E is the access key of "&Edit", the menu named "mnu3".
    h.key(Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    // Sent to the menu itself, since an open menu is what takes the user's keys.
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    // The menu bar leaves its keyboard mode: the list has the window's focus.
    QTRY_VERIFY(!bar->hasFocus());
    // This is the widget the window remembers as focused, even while the window is not active. The
    // check on QApplication::focusWidget() below needs an active window as well, hence the
    // activation between the two.
    QTRY_COMPARE(h.window->focusWidget(), test::nameList(*h.window));
    // (The offscreen platform hands the closed pop-up the activation late.)
    h.window->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), test::nameList(*h.window));
    // One press from row 0 must reach row 1, which shows that the key went to the list and not to
    // the menu bar.
    h.key(Qt::Key_Down);
    QCOMPARE(test::selectedRow(*h.window), 1);
}

void TestMainWindow::panelPopupFollowsTheCommands()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    // The last row is selected so that a right click over the first name would show up if it
    // selected anything.
    h.window->book().select(2);
    QMenu *listPopup = h.find<QMenu>("popup2");
    rightClick(test::nameList(*h.window)->viewport(), QPoint(5, 3)); // over the first name
    QTRY_VERIFY(listPopup->isVisible());
    QCOMPARE(test::selectedRow(*h.window), 2); // the right click selects nothing
    QVERIFY(h.action("pop2_copy")->isEnabled());
    QVERIFY(h.action("pop2_prn")->isEnabled());
    listPopup->close();

    QMenu *panelPopup = h.find<QMenu>("popup1");
    // The event goes to the panel itself, at a point where the labels lie; the pop-up belongs to
    // the panel as a whole.
    rightClick(h.find<QWidget>("Image1"), QPoint(400, 60)); // over the labels
    QTRY_VERIFY(panelPopup->isVisible());
    QVERIFY(h.action("pop1_copy")->isEnabled());
    QVERIFY(h.action("pop1_prn")->isEnabled());
    panelPopup->close();

    // A left click at the same point must not open the pop-up.
    QTest::mouseClick(h.find<QWidget>("Image1"), Qt::LeftButton, Qt::NoModifier, QPoint(400, 60));
    QVERIFY(!panelPopup->isVisible());
}

// Goes from the built-in group to one without a data file, then to one with entries, and back,
// checking that the menu, the title, the list, the panel and the commands change together.
void TestMainWindow::switchingGroups()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    h.window->book().select(2);
    // A missing data file counts as an empty group: the switch succeeds, the title follows and the
    // ten lines are cleared.
    h.action("mnua_1")->trigger(); // "A", whose data file does not exist
    QCOMPARE(groupMenuTexts(h), (QStringList{"&My karteko", "A*", "B", "a", "b"}));
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  A"));
    QCOMPARE(test::nameCount(*h.window), 0);
    QCOMPARE(labelTexts(h), QStringList(10, QString()));
    // The built-in group had an entry selected, so these commands were enabled a moment ago and
    // must be switched off by the change of group.
    for (const char *name : {"mnu32", "mnu33", "mnuprint", "mnucopy"})
        QVERIFY2(!h.action(name)->isEnabled(), name);

    h.action("mnua_2")->trigger(); // "B"
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  B"));
    // The second item in sorted order leads to the file of the fourth pair stored, so the menu
    // number must be looked up in the sorted catalogue.
    QCOMPARE(h.window->book().shownTable().fileName, QStringLiteral("addr0004.dat"));
    QCOMPARE(labelTexts(h)[1], QStringLiteral("Big B street"));

    h.action("mnuma")->trigger();
    QCOMPARE(groupMenuTexts(h), (QStringList{"&My karteko*", "A", "B", "a", "b"}));
    // Row 2 was selected before leaving. Coming back selects the first entry again; the earlier
    // row is not remembered.
    QCOMPARE(test::selectedRow(*h.window), 0);
    QCOMPARE(labelTexts(h)[0], QStringLiteral("Adams"));
    QVERIFY(h.action("mnucopy")->isEnabled());
}

// The menu's check mark, the title and the list all follow when the shown
// group is one the catalogue does not list.
void TestMainWindow::aGroupNoLongerListedGivesWayToTheBuiltInGroup()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    h.action("mnua_2")->trigger(); // "B"
    QCOMPARE(groupMenuTexts(h), (QStringList{"&My karteko", "A", "B*", "a", "b"}));
    // The sample has user groups 1 to 4, so 7 is not listed and the book falls back to 0, the
    // built-in group.
    h.window->book().showGroup(7);
    QCOMPARE(h.window->book().shownGroup(), 0);
    // At once, not only when the menu next opens.
    QVERIFY(h.action("mnuma")->isChecked());
    QVERIFY(!h.action("mnua_2")->isChecked());
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
    QCOMPARE(labelTexts(h)[0], QStringLiteral("Adams"));
}

void TestMainWindow::choosingTheShownGroupDoesNothing()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    h.window->book().select(1);
    // The file changes behind the window's back. If choosing the shown group read it again, the
    // list would have one name instead of three and the selection on row 1 would be lost.
    m_folder->write(BuiltInGroupFileName, test::storedBytes(entry({"Changed elsewhere"})));
    h.action("mnuma")->trigger();
    // Choosing a checked item could also switch its check mark off, so that is checked too.
    QVERIFY(h.action("mnuma")->isChecked());
    QCOMPARE(test::nameCount(*h.window), 3);
    QCOMPARE(test::selectedRow(*h.window), 1);
}

void TestMainWindow::foreignFileNameShowsAnEmptyGroup()
{
    // The program is to run in "inner", with a file of the same name both there and one level up.
    // An entry found in either would show as a name in the list, so the test notices a path that
    // is followed and also one that is cut down to its last part.
    QDir(m_folder->path()).mkdir(QStringLiteral("inner"));
    m_folder->write(QStringLiteral("inner/outside.dat"), test::storedBytes(entry({"Not ours"})));
    m_folder->write(QStringLiteral("outside.dat"), test::storedBytes(entry({"Not ours"})));
    // Three faulty entries: a path leading out of the folder, an absolute path, and a name with no
    // file after it. The first two are listed and show empty groups; the last, half a pair, does
    // not appear in the menu.
    m_folder->write(QStringLiteral("inner/") + CatalogueFileName,
                    test::storedBytes({"Up", "../outside.dat", "Abs", m_folder->filePath("outside.dat"), "Dangling"}));
    // This must come before the window is built, since start-up reads the catalogue from the
    // current folder.
    QDir::setCurrent(m_folder->filePath(QStringLiteral("inner")));
    test::MainWindowHarness h;
    QCOMPARE(groupMenuTexts(h), (QStringList{"&My karteko*", "Abs", "Up"}));
    // Sorting puts "Abs" before "Up", so "Up" is the second item although it is stored first.
    h.action("mnua_2")->trigger();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Up"));
    QCOMPARE(test::nameCount(*h.window), 0);
    h.action("mnua_1")->trigger();
    QCOMPARE(test::nameCount(*h.window), 0);
    // Back to the folder that init() made, before the window and then the folder are taken down.
    QDir::setCurrent(m_folder->path());
}

void TestMainWindow::groupNameWithAmpersand()
{
    m_folder->write(CatalogueFileName, test::storedBytes({"Tom & Jerry", "addr0001.dat"}));
    test::MainWindowHarness h;
    // Shown as stored, with no access key taken from it.
    QCOMPARE(h.action("mnua_1")->text(), QStringLiteral("Tom && Jerry"));
    QVERIFY(QKeySequence::mnemonic(h.action("mnua_1")->text()).isEmpty());
    h.action("mnua_1")->trigger();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Tom & Jerry"));
}

// Every group of a full catalogue can be reached and seen: the menu stays
// within the screen in one column, its groups are the rows of one list inside
// it, and the keys, the wheel, typing, Enter and a click do what they do in a
// menu, the highlighted row always in view.
void TestMainWindow::groupsMenuOf9999GroupsScrolls()
{
    QStringList catalogue;
    // Group 7777 is called "R&D", which sorts after all the "Group" names and so becomes item
    // 9999. The names up to "Group 7776" keep their own number, so "Group 0500" is item 500, in
    // row 499; those after it move up by one.
    for (int k = 1; k <= 9999; ++k)
        catalogue << (k == 7777 ? QStringLiteral("R&D") : QStringLiteral("Group %1").arg(k, 4, 10, QLatin1Char('0')))
                  << QStringLiteral("addr%1.dat").arg(k, 4, 10, QLatin1Char('0'));
    m_folder->write(CatalogueFileName, test::storedBytes(catalogue));
    test::MainWindowHarness h;
    QMenu *menu = h.find<QMenu>("mnu2");
    const QRect screen = h.window->screen()->availableGeometry();
    menu->popup(screen.topLeft());
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->height() <= screen.height());
    QVERIFY(menu->width() < screen.width() / 2); // one column
    auto *list = h.find<QListView>("mnua");
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->model()->rowCount(), 9999);
    // A small bound is enough: one item for each group would give thousands.
    QVERIFY(menu->findChildren<QAction *>().size() < 10); // no item per group
    // What is highlighted: the built-in group, or user group k as "mnua_k".
    auto highlighted = [&]() -> QString {
        QAction *active = menu->activeAction();
        // The whole list sits in the menu as one action, so when that action is active the group
        // is told by the list's current row. Rows count from 0 and groups from 1, hence the added
        // 1.
        if (active && active->objectName() == u"mnua_list")
            return QStringLiteral("mnua_%1").arg(list->currentIndex().row() + 1);
        return active ? active->objectName() : QString();
    };
    auto inView = [&](int group) {
        const QRect row = list->visualRect(list->model()->index(group - 1, 0));
        // The whole row has to be inside the viewport; a row cut by its edge does not count as in
        // view.
        return row.isValid() && list->viewport()->rect().contains(row);
    };
    // Keys go where a user's go: to the widget that has the keyboard.
    auto press = [&](Qt::Key key) {
        // Inside the menu the list may hold the focus, and then it gets the key. If the focus is
        // outside the menu, the menu gets it, as an open pop-up would.
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == menu ? target : menu, key);
    };
    QVERIFY(inView(1));
    QVERIFY(!inView(9999));

    struct Step
    {
        Qt::Key key;
        QString expected;
    };
    // The steps form one continuous path. Up with nothing highlighted goes to the last group, Down
    // from there wraps round to the built-in group, and later Down and Up cross the border between
    // that item and the list in both directions.
    const Step steps[] = {{Qt::Key_Up, "mnua_9999"}, {Qt::Key_Up, "mnua_9998"},  {Qt::Key_Down, "mnua_9999"},
                          {Qt::Key_Down, "mnuma"},   {Qt::Key_End, "mnua_9999"}, {Qt::Key_Home, "mnuma"},
                          {Qt::Key_Down, "mnua_1"},  {Qt::Key_Up, "mnuma"},      {Qt::Key_Down, "mnua_1"}};
    for (const Step &step : steps) {
        press(step.key);
        QCOMPARE(highlighted(), step.expected);
        // The built-in group is an item above the list and has no row to look for.
        if (step.expected != u"mnuma")
            QVERIFY2(inView(list->currentIndex().row() + 1), qPrintable(step.expected));
    }
    // The steps above end on group 1, so 120 presses lead to group 121, beyond what the menu
    // showed at first.
    for (int i = 0; i < 120; ++i)
        press(Qt::Key_Down);
    QCOMPARE(highlighted(), QStringLiteral("mnua_121"));
    QVERIFY(inView(121));
    // Page Down moves a page on, Page Up back.
    press(Qt::Key_PageDown);
    const int paged = list->currentIndex().row() + 1;
    // More than five rows further on, so that a key that moves just one row cannot pass for a
    // page.
    QVERIFY(paged > 121 + 5);
    QVERIFY(inView(paged));
    press(Qt::Key_PageUp);
    QCOMPARE(highlighted(), QStringLiteral("mnua_121"));

    // The screen reader reads each row by its name, as the item would read.
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(list);
    QVERIFY(rows);
    QCOMPARE(rows->text(QAccessible::Name), QStringLiteral("Groups"));
    // A lower bound, since a list may offer its reader other children besides the rows. The first
    // ones must be the rows in order, as the next two checks show.
    QVERIFY(rows->childCount() >= 9999);
    QCOMPARE(rows->child(0)->text(QAccessible::Name), QStringLiteral("Group 0001"));
    QCOMPARE(rows->child(9998)->text(QAccessible::Name), QStringLiteral("R&D")); // sorted last

    // Typing finds a group by its beginning; Enter shows it and closes the menu.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Group 0500"));
    // The ten typed characters must be taken together as one beginning. Taken singly, "G" would
    // already fit the first group.
    QCOMPARE(highlighted(), QStringLiteral("mnua_500"));
    QVERIFY(inView(500));
    press(Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Group 0500"));
    // Row 499 is group 500. The check mark is read from the model because the group has no action
    // of its own.
    QCOMPARE(list->model()->index(499, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!h.action("mnuma")->isChecked());

    // The wheel scrolls the list further down; a click on a group that came
    // into view chooses it, and the check mark moves to it.
    menu->popup(screen.topLeft());
    QTRY_VERIFY(menu->isVisible());
    // Starts from the top wherever the menu opened, so that group 400 is out of view and the wheel
    // has something to do.
    list->scrollToTop();
    QVERIFY(!inView(400));
    // At most 400 notches, so a list that does not scroll ends in a failed check and not in an
    // endless loop.
    for (int i = 0; i < 400 && !inView(400); ++i) {
        const QPointF at(10, list->viewport()->height() / 2);
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
    }
    QVERIFY(inView(400));
    // Taken after the scrolling, because a row's place in the viewport moves with it.
    const QPoint far = list->visualRect(list->model()->index(399, 0)).center();
    QTest::mouseMove(list->viewport(), far);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, far);
    QTRY_COMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Group 0400"));
    QVERIFY(!menu->isVisible());
    QCOMPARE(list->model()->index(399, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Group 500 was checked by the Enter above and must lose its mark to group 400.
    QCOMPARE(list->model()->index(499, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Alt+G opens the menu on its first item; Down moves to the first group.
    h.key(Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(highlighted(), QStringLiteral("mnuma"));
    press(Qt::Key_Down);
    QCOMPARE(highlighted(), QStringLiteral("mnua_1"));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
}

// Ten lines of fifty characters, as long as the boxes take.
QStringList fiftyCharacterEntry()
{
    // The caller checks that each line has exactly 50 characters, so the space ending the seventh
    // line counts and must stay. The row of "W" is there for its width: it is cut even where an
    // ordinary line of the same length might fit.
    return {QString::fromUtf8("Kovácsné Szabó Éva Dr. és Társa Kft. ügyvezetője 1"),
            QString::fromUtf8("Dózsa György út 123. III. emelet 12. ajtó, kapu 45"),
            QString::fromUtf8("Ing. Ľubomír Šťastný, Štúrova 1234/56, 040 01 Koši"),
            QString::fromUtf8("Smith & Sons Ltd, 25 Kings Road, London SW3 4UD UK"),
            QString::fromUtf8("Postafiók 1234, Budapest 62. postahivatal, 1900 BP"),
            QString::fromUtf8("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
            QString::fromUtf8("Nagyváradi Mihály Ferenc György Károly Zsigmondné "),
            QString::fromUtf8("Hlavná 1, 811 01 Bratislava - Staré Mesto, Slovens"),
            QString::fromUtf8("Telefon: +36 1 234 5678, +421 2 1234 5678, fax: 12"),
            QString::fromUtf8("ŐŰÁÉÍÓÖÜÚőűáéíóöüú ČĎĹĽŇŔŠŤŽčďĺľňŕšťž ÄÔäô ĂăŞşŢţ.")};
}

// Asks a widget for its tooltip as a resting pointer would and returns the text, empty if none
// appears. The point is in the widget's own coordinates.
QString shownTip(QWidget *widget, QPoint at)
{
    // Qt may take a moment to hide a tooltip, so the earlier one is waited for; otherwise its text
    // could be taken for the new answer. If it does not go, the returned words match no expected
    // text and the caller's comparison fails.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(an earlier tooltip stayed)");
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Checks both sides of the rule: a line that is cut offers its whole text as a tooltip, and one
// that fits offers none.
void TestMainWindow::longLinesAreCutWithTheWholeTextAsTooltip()
{
    const QStringList lines = fiftyCharacterEntry();
    for (const QString &line : lines)
        QCOMPARE(line.size(), 50);
    {
        AddressRecord record, shortOne;
        for (int i = 0; i < 10; ++i)
            record.lines[size_t(i)] = lines[i];
        // The second entry's name fits the list easily and gives the case without a tooltip.
        shortOne.lines[0] = QStringLiteral("Short");
        Disk disk;
        QVERIFY(saveGroupFile(disk, BuiltInGroupFileName, {record, shortOne}));
    }
    test::MainWindowHarness h;
    QWidget *panel = h.find<QWidget>("Image1");
    // The font that stands in for the designed one is a narrow one.
    QCOMPARE(QFontInfo(h.find<QLabel>("Label1_1")->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    // Counts the cut lines, so that the test cannot pass with a font so narrow that nothing was
    // ever cut.
    int cut = 0;
    for (int i = 0; i < 10; ++i) {
        auto *label = h.find<QLabel>(QStringLiteral("Label1_%1").arg(i));
        const QString shown = label->text();
        if (shown == lines[i]) {
            QCOMPARE(shownTip(panel, label->geometry().center()), QString());
            continue;
        }
        ++cut;
        // The character 0x2026 is the ellipsis, a single character, so chopped(1) below takes off
        // exactly that and what remains must be the beginning of the stored line.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(lines[i].startsWith(shown.chopped(1)));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->width());
        QCOMPARE(shownTip(panel, label->geometry().center()), lines[i]);
    }
    QVERIFY(cut > 0);
    // At least 40 of the 50 characters of a usual line show.
    QVERIFY2(h.find<QLabel>("Label1_1")->text().size() >= 40, qPrintable(h.find<QLabel>("Label1_1")->text()));

    // The list: the long name's row has the whole name as its tooltip, the
    // short one none.
    QListView *list = test::nameList(*h.window);
    // The list's tooltips are asked for at its viewport, with rowCentre() giving the point for the
    // row.
    QCOMPARE(shownTip(list->viewport(), rowCentre(h, 0)), lines[0]);
    QCOMPARE(shownTip(list->viewport(), rowCentre(h, 1)), QString());
    QToolTip::hideText();
}

// The panel's ten lines, fifty characters each, lie on plain paper: no rule,
// box, stamp or edge of the envelope runs through any of them.
void TestMainWindow::envelopeDecorationsLeaveTheTextClear()
{
    test::MainWindowHarness h;
    QWidget *panel = h.find<QWidget>("Image1");
    // Drawn at the panel's own size, so that the labels' places in the panel can be used directly
    // as pixel places in the picture.
    const QImage picture = drawEnvelopePicture(panel->size()).toImage();
    const QColor paper(252, 251, 246);
    for (int i = 0; i < 10; ++i) {
        const QRect label = h.find<QLabel>(QStringLiteral("Label1_%1").arg(i))->geometry();
        int marked = 0;
        // bottom() and right() of a QRect are its last pixels, still inside it, so both loops
        // include them.
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The three colour differences are added up, and a sum of 12 still counts as
                // paper. A pixel of 248, 247, 242 differs by 4 + 4 + 4 = 12 and passes; one step
                // more in any channel makes it a mark.
                if (std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) +
                        std::abs(c.blue() - paper.blue()) >
                    12)
                    ++marked;
            }
        QVERIFY2(marked == 0, qPrintable(QStringLiteral("line %1: %2 marked pixels").arg(i).arg(marked)));
    }
}

// Switches through the three languages in a running window. Menus, pop-ups, title and messages
// must change at once, while the group names, the list and the selection stay.
void TestMainWindow::hungarianCaptions()
{
    writeSampleData(*m_folder);
    test::MainWindowHarness h;
    // A row other than the first, so that a list filled again by the language change would show as
    // a lost selection.
    h.window->book().select(1);
    h.action("mnul_1")->trigger();
    QCOMPARE(h.state->languageCode, QStringLiteral("H"));
    QVERIFY(h.action("mnul_1")->isChecked());
    QVERIFY(!h.action("mnul_0")->isChecked());
    QCOMPARE(h.action("mnul_1")->text(), QStringLiteral("&Magyar"));
    QCOMPARE(h.window->windowTitle(), QString::fromUtf8("Karteko  -  Saját címeim"));
    QStringList titles;
    for (QAction *menu : h.window->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles,
             (QStringList{QString::fromUtf8("Á&llomány"), QString::fromUtf8("&Szerkesztés"),
                          QString::fromUtf8("&Keresés"), "&Csoportok", "&Nyelv", QString::fromUtf8("&Információk")}));
    QCOMPARE(h.action("mnuprint")->text(), QString::fromUtf8("Cím ki&nyomtatása"));
    // The pop-ups have captions of their own, separate from those of the menu bar, so both are
    // compared.
    QCOMPARE(h.action("pop1_prn")->text(), QString::fromUtf8("Cím kinyomtása"));
    QCOMPARE(h.action("pop2_prn")->text(), QString::fromUtf8("Cím kinyomtása"));
    QCOMPARE(h.action("mnufindnext")->text(), QString::fromUtf8("&Következő szó keresése"));
    QCOMPARE(h.action("mnucopy")->text(), QString::fromUtf8("&Cím másolása a clipboardba"));
    QCOMPARE(h.action("mnuma")->text(), QString::fromUtf8("&Saját címeim"));
    QCOMPARE(h.find<QMenu>("pop2_s")->title(), QString::fromUtf8("Keresés az adatbázisban"));
    QCOMPARE(h.state->messages.msgCannotWrite, QString::fromUtf8("Nem lehet írni a lemezre."));
    // The group names, the list and the selection stay.
    QCOMPARE(h.action("mnua_1")->text(), QStringLiteral("A"));
    QCOMPARE(test::selectedRow(*h.window), 1);

    h.action("mnul_2")->trigger();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Moje adresy"));
    QCOMPARE(h.action("mnufindnext")->text(), QString::fromUtf8("Hľadanie ď&aľšieho slova"));
    QCOMPARE(h.state->messages.msgErrorTitle, QStringLiteral("Chyba"));
    // Going back to English must restore what the other languages replaced, menu titles included.
    h.action("mnul_0")->trigger();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
    QCOMPARE(h.find<QMenu>("mnu1")->title(), QStringLiteral("&File"));
}

void TestMainWindow::slovakKeepsUserGroupTitle()
{
    m_folder->write(CatalogueFileName, test::storedBytes({"Friends", "addr0001.dat"}));
    test::MainWindowHarness h;
    h.action("mnua_1")->trigger();
    h.action("mnul_2")->trigger();
    // A user group's name is the user's own text and is not translated; only the built-in group's
    // caption follows the language.
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Friends"));
    QCOMPARE(h.action("mnuma")->text(), QStringLiteral("&Moje adresy"));
}

void TestMainWindow::choosingTheCheckedLanguageDoesNothing()
{
    test::MainWindowHarness h;
    // Applying a language writes the title anew, so the marker stays only if nothing was applied.
    h.window->setWindowTitle(QStringLiteral("marker"));
    h.action("mnul_0")->trigger();
    QVERIFY(h.action("mnul_0")->isChecked());
    QCOMPARE(h.window->windowTitle(), QStringLiteral("marker"));
}

// The buttons the program's boxes show, in every language, whether or not
// the system's Qt has a translation of its own.
void TestMainWindow::standardButtonsFollowTheLanguage()
{
    test::MainWindowHarness h;
    // English comes last because it is already checked at start-up, and choosing the checked
    // language does nothing. At the end it has to replace the Slovak texts.
    const struct
    {
        const char *language;
        QStringList texts; // Yes, No, OK, Cancel
    } cases[] = {
        {"mnul_1", {"&Igen", "&Nem", "OK", QString::fromUtf8("Mégse")}},
        {"mnul_2", {QString::fromUtf8("Án&o"), "&Nie", "OK", QString::fromUtf8("Zrušiť")}},
        {"mnul_0", {"&Yes", "&No", "OK", "Cancel"}},
    };
    for (const auto &c : cases) {
        h.action(c.language)->trigger();
        // A new box for each language, since the buttons take their texts when they are made.
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        const QStringList texts{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                                box.button(QMessageBox::Ok)->text(), box.button(QMessageBox::Cancel)->text()};
        QCOMPARE(texts, c.texts);
    }
}

void TestMainWindow::unknownStoredLanguageKeepsDesignedCaptions()
{
    {
        SettingsStore settings;
        // A code that belongs to no language. It is kept as the state's code, no language is
        // checked, and the captions stay as designed.
        settings.writeText("Language", "Lang", "X");
    }
    test::MainWindowHarness h;
    QCOMPARE(h.state->languageCode, QStringLiteral("X"));
    for (const char *name : {"mnul_0", "mnul_1", "mnul_2"})
        QVERIFY(!h.action(name)->isChecked());
    // This caption differs between the design and the English texts, so it tells whether English
    // was quietly applied instead.
    QCOMPARE(h.action("pop1_prn")->text(), QStringLiteral("Print this address"));
    QCOMPARE(h.action("mnu11")->text(), QStringLiteral("&New group"));
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
    // The messages have no designed text, so they stay empty until a language is chosen.
    QVERIFY(h.state->messages.msgCannotWrite.isEmpty());
    // Choosing a language repairs it.
    h.action("mnul_0")->trigger();
    QCOMPARE(h.action("pop1_prn")->text(), QStringLiteral("Print address"));
    QCOMPARE(h.state->messages.msgCannotWrite, QStringLiteral("Can't write to disk."));
}

// The inner block is the first run and ends before the settings are read; the second harness is
// the next start with the same settings.
void TestMainWindow::positionAndLanguageSurviveARestart()
{
    QPoint placed;
    {
        test::MainWindowHarness h;
        // Moves the window off the centre, so that a second start that ignored the stored place
        // would be noticed.
        h.window->move(h.window->pos() + QPoint(-37, 21));
        placed = h.window->pos();
        h.action("mnul_2")->trigger();
        h.action("mnu14")->trigger(); // Quit
        QVERIFY(!h.window->isVisible());
    }
    SettingsStore settings;
    QCOMPARE(settings.readText("Language", "Lang"), QStringLiteral("S"));
    // Places are stored in units of a fifteenth of a pixel: a window at x = 100 is stored as
    // "1500".
    QCOMPARE(settings.readText("WinPos", "Left"), QString::number(placed.x() * 15));
    test::MainWindowHarness again;
    QCOMPARE(again.window->pos(), placed);
    QCOMPARE(again.state->languageCode, QStringLiteral("S"));
    QVERIFY(again.action("mnul_2")->isChecked());
    QCOMPARE(again.window->windowTitle(), QStringLiteral("Karteko  -  Moje adresy"));
}

void TestMainWindow::storedPositionFaultsGiveTheCentre_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    // The second value is a good one, so a single unreadable coordinate is enough for the window
    // to be centred.
    QTest::newRow("not a number") << "abc"
                                  << "100";
    // Readable numbers, but at 15 units to a pixel they mean 60000 pixels left of and above the
    // origin.
    QTest::newRow("off the screen") << "-900000"
                                    << "-900000";
}

// A stored place partly off the screen (another screen size, another scale)
// is moved so that the whole window shows.
void TestMainWindow::storedPositionKeepsTheWholeWindowOnTheScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        SettingsStore settings;
        // Leaves about 100 pixels of the window's width and 50 of its height on the screen, so it
        // has to be moved in both directions. A place that is wholly off the screen is centred
        // instead, as the table above has it.
        settings.writeText("WinPos", "Left", storedCoordinate(screen.right() - 100));
        settings.writeText("WinPos", "Top", storedCoordinate(screen.bottom() - 50));
    }
    test::MainWindowHarness h;
    // The check covers the frame and not just the contents. The platform may add the frame only
    // after the window is shown, hence the repeated try.
    QTRY_VERIFY2(screen.contains(h.window->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                            .arg(h.window->x())
                                                                            .arg(h.window->y())
                                                                            .arg(h.window->frameGeometry().width())
                                                                            .arg(h.window->frameGeometry().height())));
}

void TestMainWindow::storedPositionFaultsGiveTheCentre()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    {
        SettingsStore settings;
        settings.writeText("WinPos", "Left", left);
        settings.writeText("WinPos", "Top", top);
        // The whole word is accepted and gives the code "H". It also shows that a faulty place
        // does not keep the other settings from being read.
        settings.writeText("Language", "Lang", "Hungarian");
    }
    test::MainWindowHarness h;
    const QRect screen = h.window->screen()->geometry();
    QVERIFY(qAbs(h.window->frameGeometry().center().x() - screen.center().x()) <= 3);
    QCOMPARE(h.state->languageCode, QStringLiteral("H"));
}

// The .moc file is included after the class because a class with Q_OBJECT that is defined in a
// source file needs its generated code in the same source.
KARTEKO_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
