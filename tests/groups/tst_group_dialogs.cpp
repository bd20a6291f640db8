// The New, Rename and Delete group dialogs in the running program: their
// captions and rules, and what the main window, the Groups menu and the files
// show afterwards.
#include "book/name_list_model.h"
#include "common/app_state.h"
#include "common/dialog_look.h"
#include "common/line_box.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "groups/delete_group_dialog.h"
#include "groups/new_group_dialog.h"
#include "groups/rename_group_dialog.h"
#include "mainwindow/main_window.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "support/failing_disk.h"
#include "support/keyboard.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/unprivileged.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace karteko;

namespace {

// One message box the program asked for, kept by the responder that init() installs. Tests read
// the list to check which boxes came up, in what order and with what wording.
struct Box
{
    MessageBox::Kind kind;
    QString title;
    QString text;
};

// The main window over the current folder, on a disk the test can break.
class Harness : public test::MainWindowHarness
{
public:
    // What a user could see or find on disk, for "nothing changed" checks.
    QStringList picture() const
    {
        QStringList p;
        p << QStringLiteral("title ") + window->windowTitle();
        p << QStringLiteral("shown %1").arg(window->book().shownGroup());
        for (const GroupEntry &e : window->book().catalogue().entries)
            p << QStringLiteral("entry ") + e.name + QLatin1Char('|') + e.fileName;
        p << QStringLiteral("built-in checked %1").arg(action("mnuma")->isChecked());
        // User groups are menu items numbered from 1 without gaps, so the loop stops at the first
        // number that has no action. Number 0 is the separator and is recorded on its own below.
        for (int k = 1; action(QStringLiteral("mnua_%1").arg(k)); ++k) {
            QAction *item = action(QStringLiteral("mnua_%1").arg(k));
            p << QStringLiteral("item %1 %2 %3").arg(item->text()).arg(item->isChecked()).arg(item->isVisible());
        }
        p << QStringLiteral("separator %1").arg(action("mnua_0")->isVisible());
        p << QStringLiteral("rename %1 delete %2").arg(action("mnu12")->isEnabled()).arg(action("mnu13")->isEnabled());
        for (int i = 0; i < test::nameCount(*window); ++i)
            p << QStringLiteral("name ") + test::nameAt(*window, i);
        p << QStringLiteral("selected %1").arg(test::selectedRow(*window));
        // Hidden files are listed too, so a stray temporary file left behind by a failed save also
        // makes the picture differ. Sorting by name keeps the order the same from one call to the
        // next.
        for (const QString &name : QDir::current().entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(name);
            file.open(QIODevice::ReadOnly);
            // The content goes in as hex, which keeps line breaks and non-ASCII bytes visible and
            // gives one line per file whatever it holds.
            p << QStringLiteral("file ") + name + QLatin1Char(' ') + QString::fromLatin1(file.readAll().toHex());
        }
        return p;
    }

    // Returns the raw action texts in menu order. An ampersand in a group name is doubled there,
    // so the result equals the stored names only for names without one.
    QStringList menuNames() const
    {
        QStringList names;
        for (int k = 1; action(QStringLiteral("mnua_%1").arg(k)); ++k)
            names << action(QStringLiteral("mnua_%1").arg(k))->text();
        return names;
    }

    // Returns the number of the checked user group, 0 when none is checked and -1 when more than
    // one is. With items 2 and 3 checked the value goes 0, 2, -1, and a further checked item
    // leaves it at -1. One comparison therefore checks both which item is marked and that it is
    // the only one.
    int checkedUserItem() const
    {
        int checked = 0;
        for (int k = 1; action(QStringLiteral("mnua_%1").arg(k)); ++k)
            if (action(QStringLiteral("mnua_%1").arg(k))->isChecked())
                checked = checked ? -1 : k;
        return checked;
    }
};

// Makes the bytes of a group's data file. An entry takes ten lines: the name, "Street 1" and eight
// empty ones, so two names give twenty lines. If the number of lines per entry changes in the
// program, this helper has to follow, or the later names are read from the wrong lines.
QByteArray entriesBytes(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines << name << QStringLiteral("Street 1") << ""
              << ""
              << ""
              << ""
              << ""
              << ""
              << ""
              << "";
    return test::storedBytes(lines);
}

// Finds a widget by its object name and type; a null dialog gives null as well. Callers use the
// result straight away, so the warning is what tells the log which name was not found. Where a
// widget may rightly be absent, the tests call findChild themselves and check the pointer.
template <typename T> T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog ? dialog->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!widget)
        qWarning("no %s", name);
    return widget;
}

using test::type;

// Sends a real mouse click instead of calling the button's click(), so the press takes the same
// path as a user's.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots as tests, calling init() before and cleanup() after each data
// row. A slot ending in _data fills the table for the slot of the same name without that ending,
// so the two names have to be changed together.
class TestGroupDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captions_data();
    void captions();
    void look();

    void newGroupNameBox();
    void enterInTheBoxesPressesNothing();
    void firstGroupShowsTheSeparatorAndCommands();
    void newGroupIsShownEmptyAndAppended();
    void pastedLineBreaksInGroupNamesBecomeBlanks();
    void tooManyGroups();
    void unwritableCatalogueChangesNothing_data();
    void unwritableCatalogueChangesNothing();
    void readOnlyCatalogueChangesNothing_data();
    void readOnlyCatalogueChangesNothing();
    void cancelAndEscChangeNothing_data();
    void cancelAndEscChangeNothing();
    void ampersandShowsAsTypedInTheMenuAndTheTitle();

    void renameShownGroupOnlyChangesTheTitle();
    void renameOtherGroupShowsIt();
    void renameListPreselectsTheShownGroup();

    void deleteQuestion_data();
    void deleteQuestion();
    void deleteShownGroup_data();
    void deleteShownGroup();
    void deleteOtherGroupKeepsTheViewAndTheCheckMark();
    void deleteOnlyGroup();
    void deleteNeverTouchesAnotherFile_data();
    void deleteNeverTouchesAnotherFile();
    void failedRemovalIsReported();

private:
    // Made anew for each run by init(). Tests write their files into it before they build a
    // Harness, because the window already has its catalogue once the Harness exists.
    std::unique_ptr<test::WorkFolder> m_folder;
    // In the order the boxes came up: for a confirmed delete that fails, the question is at 0 and
    // the error at 1.
    QList<Box> m_boxes;
    // Read at the moment a question is asked, so a test can change it at any point before it
    // drives the dialog.
    MessageBox::Answer m_answer = MessageBox::Answer::Yes;
};

// Gives each run empty settings, a new folder and no recorded boxes. The responder stands in for
// the real message boxes: it notes what would have been shown and answers at once, so no box waits
// for a user. Questions get m_answer, the other kinds get Ok.
void TestGroupDialogs::init()
{
    test::clearSettings();
    m_folder = std::make_unique<test::WorkFolder>();
    m_boxes.clear();
    // Put back to Yes because deleteQuestion() sets it to No.
    m_answer = MessageBox::Answer::Yes;
    MessageBox::setResponder([this](MessageBox::Kind kind, const QString &title, const QString &text) {
        m_boxes.append({kind, title, text});
        return kind == MessageBox::Kind::Question ? m_answer : MessageBox::Answer::Ok;
    });
}

void TestGroupDialogs::cleanup()
{
    // The responder captures this test object, so it is taken out before the rest is torn down.
    MessageBox::setResponder({});
    m_folder.reset();
}

void TestGroupDialogs::captions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("form");
    // The list has five strings for Form4 and four for the other two forms, which have no second
    // label.
    QTest::addColumn<QStringList>("expected"); // title, Label1, Label2 (if any), Command1, Command2
    const QString ok = QStringLiteral("&O.K.");
    QTest::newRow("E new") << "E"
                           << "Form2" << QStringList{"New group", "Please enter new group name:", ok, "&Cancel"};
    QTest::newRow("H new") << "H"
                           << "Form2"
                           << QStringList{QString::fromUtf8("Új csoport létrehozása"),
                                          QString::fromUtf8("Kérem az új csoport nevét:"), ok,
                                          QString::fromUtf8("&Mégsem")};
    QTest::newRow("S new") << "S"
                           << "Form2"
                           << QStringList{"Vytvorenie novej skupiny", QString::fromUtf8("Zadajte názov novej skupiny:"),
                                          ok, QString::fromUtf8("&Zruš")};
    QTest::newRow("E rename") << "E"
                              << "Form4" << QStringList{"Rename group", "Rename group:", "To:", ok, "&Cancel"};
    QTest::newRow("H rename") << "H"
                              << "Form4"
                              << QStringList{QString::fromUtf8("Csoport átnevezése"),
                                             QString::fromUtf8("Átnevezendő csoport:"),
                                             QString::fromUtf8("A csoport új neve:"), ok, QString::fromUtf8("&Mégsem")};
    QTest::newRow("S rename") << "S"
                              << "Form4"
                              << QStringList{"Premenovanie skupiny", QString::fromUtf8("Premenovať skupinu:"),
                                             QString::fromUtf8("Nové meno skupiny:"), ok, QString::fromUtf8("&Zruš")};
    QTest::newRow("E delete") << "E"
                              << "Form3" << QStringList{"Delete group", "Delete group:", ok, "&Cancel"};
    QTest::newRow("H delete") << "H"
                              << "Form3"
                              << QStringList{QString::fromUtf8("Csoport törlése"),
                                             QString::fromUtf8("Törlendő csoport neve:"), ok,
                                             QString::fromUtf8("&Mégsem")};
    QTest::newRow("S delete") << "S"
                              << "Form3"
                              << QStringList{"Zmazanie skupiny", QString::fromUtf8("Názov skupiny na zmazanie:"), ok,
                                             QString::fromUtf8("&Zruš")};
    // An unknown code sets nothing: the designed English captions stay, even
    // after another language was in use.
    QTest::newRow("unknown new") << "X"
                                 << "Form2" << QStringList{"New group", "Please enter new group name:", ok, "&Cancel"};
    QTest::newRow("unknown rename") << "X"
                                    << "Form4" << QStringList{"Rename group", "Rename group:", "To:", ok, "&Cancel"};
    QTest::newRow("unknown delete") << "X"
                                    << "Form3" << QStringList{"Delete group", "Delete group:", ok, "&Cancel"};
}

// Sets the language on the main window, then builds the dialog for the row and compares its
// captions in a fixed order.
void TestGroupDialogs::captions()
{
    QFETCH(QString, code);
    QFETCH(QString, form);
    QFETCH(QStringList, expected);
    Harness h;
    // For the code "X" the window is first put into Slovak and then given the unknown code.
    // Without that step the English captions would prove little, since no other language would
    // have been in use before. For the known codes the same language is simply applied twice.
    h.state->languageCode = code == u"X" ? QStringLiteral("S") : code;
    h.window->ApplyLanguage();
    h.state->languageCode = code;
    h.window->ApplyLanguage();

    std::unique_ptr<QDialog> dialog;
    if (form == u"Form2")
        dialog = std::make_unique<Form2>(*h.window);
    else if (form == u"Form4")
        dialog = std::make_unique<Form4>(*h.window);
    else
        dialog = std::make_unique<Form3>(*h.window);
    // Makes sure the branches above built the form the row names, before its captions are
    // compared.
    QCOMPARE(dialog->objectName(), form);

    QStringList actual{dialog->windowTitle(), child<QLabel>(dialog.get(), "Label1")->text()};
    // Looked up directly because two of the three forms lack this label and child() would warn
    // about it. A label that turned up on one of those forms would make the list one string longer
    // and fail the comparison.
    if (auto *label2 = dialog->findChild<QLabel *>(QStringLiteral("Label2")))
        actual << label2->text();
    actual << child<QPushButton>(dialog.get(), "Command1")->text()
           << child<QPushButton>(dialog.get(), "Command2")->text();
    QCOMPARE(actual, expected);
}

void TestGroupDialogs::look()
{
    // The Rename and Delete commands are disabled while there are no user groups, so one group is
    // needed to open all three dialogs.
    m_folder->write(CatalogueFileName, test::storedBytes({"a", "addr0001.dat"}));
    Harness h;
    for (const QString &command : {QStringLiteral("mnu11"), QStringLiteral("mnu12"), QStringLiteral("mnu13")}) {
        // A failing QVERIFY inside the lambda returns from the lambda only, not from the test. The
        // flag is set after the last check, so the QVERIFY2 below stops the loop and names the
        // command when a check failed.
        bool checked = false;
        QVERIFY(h.drive(command, [&](QDialog *dialog) {
            QVERIFY(dialog);
            QCOMPARE(dialog->palette().color(QPalette::Window), DialogYellow);
            // A close button only: no minimise (it would hide the whole program), no maximise.
            QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
            QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            // Equal minimum and maximum sizes mean that the dialog cannot be resized.
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            const QPoint screenCentre = dialog->screen()->geometry().center();
            // Two pixels are allowed on each axis because halving odd widths and heights rounds.
            QVERIFY(qAbs(dialog->frameGeometry().center().x() - screenCentre.x()) <= 2);
            QVERIFY(qAbs(dialog->frameGeometry().center().y() - screenCentre.y()) <= 2);
            auto *ok = child<QPushButton>(dialog, "Command1");
            auto *cancel = child<QPushButton>(dialog, "Command2");
            // Neither button may be the default one: Qt would press a default button on Enter in a
            // text box, which enterInTheBoxesPressesNothing() rules out.
            QVERIFY(!ok->isDefault() && !cancel->isDefault());
            QVERIFY(ok->geometry().right() < cancel->geometry().left());
            QCOMPARE(ok->geometry().top(), cancel->geometry().top());
            checked = true;
        }));
        QVERIFY2(checked, qPrintable(command));
    }
}

// Tests the name box on a dialog shown without a modal loop, so the keys can be sent straight from
// the test. O.K. follows the text: off when the box is empty, on as soon as it holds one
// character.
void TestGroupDialogs::newGroupNameBox()
{
    Harness h;
    Form2 dialog(*h.window);
    dialog.show();
    auto *text = child<QLineEdit>(&dialog, "Text1");
    auto *ok = child<QPushButton>(&dialog, "Command1");
    QVERIFY(qobject_cast<StoredLineEdit *>(text));
    QCOMPARE(text->text(), QString());
    QVERIFY(!ok->isEnabled());

    type(text, QStringLiteral(" "));
    QVERIFY(ok->isEnabled()); // blanks only is a name
    QTest::keyClick(text, Qt::Key_Backspace);
    QVERIFY(!ok->isEnabled());

    // Twenty-seven characters are typed and the last one, "0", is dropped, so the limit for a new
    // name is 26.
    type(text, QStringLiteral("abcdefghijklmnopqrstuvwxyz0"));
    QCOMPARE(text->text(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));

    // A character the stored files cannot hold is refused.
    text->clear();
    // These letters have no plain key code for QTest::keyClick, so the event carries the character
    // as text with an unknown key. The first one must leave the box empty and the second must
    // arrive, which shows that it is the character that is refused and not this way of typing.
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString::fromUtf8("Ж"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString::fromUtf8("ő"), Qt::NoModifier);
    QCOMPARE(text->text(), QString::fromUtf8("ő"));
}

// Return and the keypad's Enter are separate keys in Qt, so both are tried in the New dialog. The
// text is valid and O.K. is enabled at that point, so a dialog that reacted to Enter would create
// the group and change the picture.
void TestGroupDialogs::enterInTheBoxesPressesNothing()
{
    m_folder->write(CatalogueFileName, test::storedBytes({"a", "addr0001.dat"}));
    Harness h;
    const QStringList before = h.picture();
    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        auto *text = child<QLineEdit>(dialog, "Text1");
        type(text, QStringLiteral("Friends"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClick(text, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dialog->isVisible());
        // Enter has left the dialog open, so the test closes it itself, without creating a group.
        dialog->reject();
    }));
    QCOMPARE(h.picture(), before);

    QVERIFY(h.drive("mnu12", [&](QDialog *dialog) {
        // The built-in group is shown, so the list starts with nothing picked and a group has to
        // be chosen before O.K. can be used.
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(0);
        auto *text = child<QLineEdit>(dialog, "Text1");
        // The rename box takes 40 characters, more than the 26 that the New dialog allows.
        type(text, QString(40, QLatin1Char('x')));
        QCOMPARE(text->text().size(), 40);
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        // Enter on the focused O.K. presses it.
        auto *ok = child<QPushButton>(dialog, "Command1");
        // The same key that did nothing in the text box works here because it now goes to the
        // button itself.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    }));
    QCOMPARE(h.menuNames(), QStringList{QString(40, QLatin1Char('x'))});
}

void TestGroupDialogs::firstGroupShowsTheSeparatorAndCommands()
{
    // There is only the built-in group's file and no catalogue, which is the state before the
    // first user group is made.
    m_folder->write(BuiltInGroupFileName, entriesBytes({"Smith"}));
    Harness h;
    QVERIFY(!h.action("mnua_0")->isVisible());
    QVERIFY(!h.action("mnu12")->isEnabled());
    QVERIFY(!h.action("mnu13")->isEnabled());

    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        type(child<QLineEdit>(dialog, "Text1"), QStringLiteral("Friends"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(h.action("mnua_0")->isVisible());
    QVERIFY(h.action("mnu12")->isEnabled());
    QVERIFY(h.action("mnu13")->isEnabled());
    QCOMPARE(h.menuNames(), QStringList{"Friends"});
    QVERIFY(!h.action("mnuma")->isChecked());
    QCOMPARE(h.checkedUserItem(), 1);
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  Friends"));
    // The built-in group has one entry, so a count of 0 shows that the view really moved to the
    // new group. The commands checked next are off while the shown group is empty.
    QCOMPARE(test::nameCount(*h.window), 0);
    QVERIFY(!h.action("mnu32")->isEnabled());
    QVERIFY(!h.action("mnuprint")->isEnabled());
    QCOMPARE(m_folder->read(CatalogueFileName), test::storedBytes({"Friends", "addr0001.dat"}));
    // Creating a group writes its name and file name to the catalogue only. A group without
    // entries has no data file, so code that loads or deletes a group has to accept a missing one.
    QVERIFY(!m_folder->exists("addr0001.dat"));
}

void TestGroupDialogs::newGroupIsShownEmptyAndAppended()
{
    // Creation order on disk; numbers 1 and 3 in use; "b" has entries.
    const QByteArray old = test::storedBytes({"b", "addr0001.dat", "Zoo", "addr0003.dat"});
    m_folder->write(CatalogueFileName, old);
    m_folder->write("addr0001.dat", entriesBytes({"Brown", "Green"}));
    Harness h;
    // The menu is sorted while the file is not: "Zoo" is item 1 and "b" is item 2, although "b"
    // comes first on disk.
    h.action("mnua_2")->trigger(); // "b"
    QCOMPARE(test::nameCount(*h.window), 2);

    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        type(child<QLineEdit>(dialog, "Text1"), QStringLiteral("apple"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    // Capitals sort before small letters, so "Zoo" stays ahead of "apple". The new group lands
    // between the two old ones as item 2 and pushes "b" to 3.
    QCOMPARE(h.menuNames(), (QStringList{"Zoo", "apple", "b"}));
    QCOMPARE(h.checkedUserItem(), 2);
    QVERIFY(!h.action("mnuma")->isChecked());
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  apple"));
    QCOMPARE(test::nameCount(*h.window), 0);
    QVERIFY(!h.action("mnucopy")->isEnabled());
    // The new pair goes after the old bytes, which stay as they were, and not to its sorted place.
    // Its file gets the free number 2 between 1 and 3 rather than the next one after the highest.
    QCOMPARE(m_folder->read(CatalogueFileName), old + test::storedBytes({"apple", "addr0002.dat"}));
    QVERIFY(!m_folder->exists("addr0002.dat"));
}

void TestGroupDialogs::tooManyGroups()
{
    QStringList lines;
    // Fills the catalogue to its limit, one pair of lines per group. The numbers are padded to
    // four digits, as in "g0001", so that the sorted order is also the order of the numbers.
    for (int number = 1; number <= MaxUserGroups; ++number)
        lines << QStringLiteral("g%1").arg(number, 4, 10, QLatin1Char('0')) << userGroupFileName(number);
    m_folder->write(CatalogueFileName, test::storedBytes(lines));
    Harness h;
    // Confirms that the full catalogue was read in, since otherwise the refusal below would have
    // another cause.
    QCOMPARE(h.window->book().catalogue().count(), MaxUserGroups);
    const QStringList before = h.picture();

    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        type(child<QLineEdit>(dialog, "Text1"), QStringLiteral("one more"));
        click(child<QPushButton>(dialog, "Command1"));
        // The dialog closes although the group was refused; the error box is the only answer the
        // user gets.
        QVERIFY(!dialog->isVisible());
    }));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, MessageBox::Kind::Error);
    QCOMPARE(m_boxes[0].title, QStringLiteral("Error"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("Too many groups !\r\nMaximum number of groups is 9999."));
    QCOMPARE(h.picture(), before);
}

void TestGroupDialogs::unwritableCatalogueChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("new") << "mnu11"
                         << "E"
                         << "Error"
                         << "Can't write to disk.";
    QTest::newRow("rename") << "mnu12"
                            << "E"
                            << "Error"
                            << "Can't write to disk.";
    QTest::newRow("delete") << "mnu13"
                            << "E"
                            << "Error"
                            << "Can't write to disk.";
    QTest::newRow("new, Slovak") << "mnu11"
                                 << "S"
                                 << "Chyba" << QString::fromUtf8("Nedá sa písať na disk.");
    QTest::newRow("delete, Hungarian") << "mnu13"
                                       << "H"
                                       << "Hiba" << QString::fromUtf8("Nem lehet írni a lemezre.");
}

// Runs one command to its O.K. on a disk that refuses to save and expects an error in the current
// language. Menu, title, selection and files must stay as they were, so the program may not show a
// change that it could not store.
void TestGroupDialogs::unwritableCatalogueChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, text);
    m_folder->write(CatalogueFileName, test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"}));
    m_folder->write("addr0002.dat", entriesBytes({"Brown"}));
    Harness h;
    h.state->languageCode = code;
    h.window->ApplyLanguage();
    // Showing "a" also makes it the preselected group in the Rename and Delete dialogs, so those
    // rows need no choice from the list.
    h.action("mnua_1")->trigger(); // "a", with its data file
    // Set after the window has loaded its files, so that only the command under test meets the
    // fault.
    h.disk.saveFault = test::FailingDisk::Fault::RefusesTarget;
    const QStringList before = h.picture();

    QVERIFY(h.drive(command, [&](QDialog *dialog) {
        // The Delete dialog has no text box, so the typing is skipped for it and the same steps
        // serve all three commands.
        if (auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1")))
            type(text, QStringLiteral("c"));
        click(child<QPushButton>(dialog, "Command1"));
        QVERIFY(!dialog->isVisible());
    }));
    // With no box recorded, the kind falls back to Question. The comparison then fails and ends
    // the test before last() is called on an empty list. For the delete rows the question comes
    // first, which is why the last box is the one examined.
    const MessageBox::Kind last = m_boxes.isEmpty() ? MessageBox::Kind::Question : m_boxes.last().kind;
    QCOMPARE(last, MessageBox::Kind::Error);
    QCOMPARE(m_boxes.last().title, title);
    QCOMPARE(m_boxes.last().text, text);
    QCOMPARE(h.picture(), before);
}

void TestGroupDialogs::readOnlyCatalogueChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("new") << "mnu11";
    QTest::newRow("rename") << "mnu12";
    QTest::newRow("delete") << "mnu13";
}

// The same with a real read-only file, as an ordinary user meets it.
void TestGroupDialogs::readOnlyCatalogueChangesNothing()
{
    // On Unix a read-only mode does not stop the superuser from writing, so the test means
    // something only when run as an ordinary user.
    KARTEKO_RUN_UNPRIVILEGED();
    QFETCH(QString, command);
    m_folder->write(CatalogueFileName, test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"}));
    m_folder->write("addr0002.dat", entriesBytes({"Brown"}));
    // The mode is set before the window opens: reading the catalogue must still work, and only the
    // later save may fail.
    QVERIFY(QFile::setPermissions(m_folder->filePath(CatalogueFileName), QFile::ReadOwner));
    Harness h;
    h.action("mnua_1")->trigger();
    const QStringList before = h.picture();

    QVERIFY(h.drive(command, [&](QDialog *dialog) {
        if (auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1")))
            type(text, QStringLiteral("c"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QVERIFY(!m_boxes.isEmpty());
    QCOMPARE(m_boxes.last().kind, MessageBox::Kind::Error);
    QCOMPARE(m_boxes.last().text, QStringLiteral("Can't write to disk."));
    QCOMPARE(h.picture(), before);
    // Makes the file writable again before cleanup() lets go of the folder; Windows, for one, does
    // not delete a read-only file.
    QVERIFY(QFile::setPermissions(m_folder->filePath(CatalogueFileName), QFile::ReadOwner | QFile::WriteOwner));
}

void TestGroupDialogs::cancelAndEscChangeNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("esc");
    // Gives two rows for each command, six in all, named like "mnu11 Cancel" and "mnu11 Esc".
    for (const char *command : {"mnu11", "mnu12", "mnu13"}) {
        QTest::addRow("%s Cancel", command) << command << false;
        QTest::addRow("%s Esc", command) << command << true;
    }
}

// Fills in the dialog as if to go ahead and then leaves it by the button or by Esc. No box may
// appear, so leaving the Delete dialog must not ask its question either.
void TestGroupDialogs::cancelAndEscChangeNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, esc);
    m_folder->write(CatalogueFileName, test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"}));
    m_folder->write("addr0001.dat", entriesBytes({"Brown"}));
    Harness h;
    h.action("mnua_2")->trigger();
    const QStringList before = h.picture();

    bool closed = false;
    QVERIFY(h.drive(command, [&](QDialog *dialog) {
        // Picks "a" while "b" is shown, so that a choice which wrongly took effect would show up
        // in the picture.
        if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("Combo1")))
            combo->setCurrentIndex(0);
        if (auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1")))
            type(text, QStringLiteral("c"));
        // Esc goes to whichever widget has the focus, as it does for a user, and not straight to
        // the dialog. This also covers a text box or list that might swallow the key.
        if (esc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            click(child<QPushButton>(dialog, "Command2"));
        // Noted here because the dialog pointer is good only inside the callback; the outer check
        // also fails if the callback never got this far.
        closed = !dialog->isVisible();
    }));
    QVERIFY(closed);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(h.picture(), before);
}

// Real clipboard text of several lines, pasted with Ctrl+V into the name
// boxes: the catalogue keeps two lines a group, names and files paired.
void TestGroupDialogs::pastedLineBreaksInGroupNamesBecomeBlanks()
{
    Harness h;
    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        auto *box = child<QLineEdit>(dialog, "Text1");
        // A carriage return and line feed together count as one break and give one blank, and the
        // break at the end gives none: the result is "Al X" with nothing after it.
        QGuiApplication::clipboard()->setText(QStringLiteral("Al\r\nX\r\n"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("Al X"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        type(child<QLineEdit>(dialog, "Text1"), QStringLiteral("Beta"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QVERIFY(h.drive("mnu12", [&](QDialog *dialog) {
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(1); // "Beta"
        auto *box = child<QLineEdit>(dialog, "Text1");
        // A lone line feed, a lone carriage return and the Unicode paragraph separator each become
        // one blank, so the seven characters stay seven.
        QGuiApplication::clipboard()->setText(QStringLiteral("B\ne\rt\u2029a"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("B e t a"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QCOMPARE(m_folder->read(CatalogueFileName), test::storedBytes({"Al X", "addr0001.dat", "B e t a", "addr0002.dat"}));
    // Two groups make four lines. A break that got through in a name would add a line, and from
    // there on names would be taken for file names.
    QCOMPARE(m_folder->read(CatalogueFileName).count('\n'), 4);
}

// Only the menu text doubles the ampersand, which Qt needs to draw one instead of marking an
// access key. The title and the catalogue get the name unchanged, so the doubling must stay out of
// what is stored.
void TestGroupDialogs::ampersandShowsAsTypedInTheMenuAndTheTitle()
{
    Harness h;
    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        type(child<QLineEdit>(dialog, "Text1"), QStringLiteral("R&D"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    // The menu shows the name as typed and takes no access key from it.
    QCOMPARE(h.action("mnua_1")->text(), QStringLiteral("R&&D"));
    QVERIFY(QKeySequence::mnemonic(h.action("mnua_1")->text()).isEmpty());
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  R&D"));
    QCOMPARE(m_folder->read(CatalogueFileName), test::storedBytes({"R&D", "addr0001.dat"}));
}

// Renames the group on view from "b" to "A", which moves it from menu item 2 to item 1. The shown
// group's number has to follow the move, while the name list and the selected third row stay as
// they are.
void TestGroupDialogs::renameShownGroupOnlyChangesTheTitle()
{
    m_folder->write(CatalogueFileName, test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"}));
    m_folder->write("addr0001.dat", entriesBytes({"Brown", "Green", "White"}));
    Harness h;
    h.action("mnua_2")->trigger(); // "b"
    h.window->book().select(2);
    // The list is left alone: it is not read again.
    const QSignalSpy reloads(test::nameList(*h.window)->model(), &QAbstractItemModel::modelReset);

    QVERIFY(h.drive("mnu12", [&](QDialog *dialog) {
        auto *combo = child<QComboBox>(dialog, "Combo1");
        // The dialog's list counts from 0 and the menu from 1, so menu item 2 is index 1 here.
        QCOMPARE(combo->currentIndex(), 1);
        // A group is preselected but no new name is typed yet, and O.K. needs both.
        QVERIFY(!child<QPushButton>(dialog, "Command1")->isEnabled());
        type(child<QLineEdit>(dialog, "Text1"), QStringLiteral("A"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(h.menuNames(), (QStringList{"A", "a"}));
    QCOMPARE(h.checkedUserItem(), 1);
    QCOMPARE(h.window->book().shownGroup(), 1);
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  A"));
    QCOMPARE(reloads.count(), 0);
    QCOMPARE(test::selectedRow(*h.window), 2);
    // The data file name stays with the renamed group. The entries are found through it, so
    // renaming needs no change to the data file.
    QCOMPARE(m_folder->read(CatalogueFileName), test::storedBytes({"A", "addr0001.dat", "a", "addr0002.dat"}));
}

// Starts with the built-in group on view and renames a user group that is not shown. The program
// then switches to that group, loads its two entries and selects the first.
void TestGroupDialogs::renameOtherGroupShowsIt()
{
    m_folder->write(CatalogueFileName, test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"}));
    m_folder->write("addr0001.dat", entriesBytes({"Brown", "Green"}));
    m_folder->write(BuiltInGroupFileName, entriesBytes({"Smith"}));
    Harness h;
    QVERIFY(h.action("mnuma")->isChecked());

    QVERIFY(h.drive("mnu12", [&](QDialog *dialog) {
        auto *combo = child<QComboBox>(dialog, "Combo1");
        auto *text = child<QLineEdit>(dialog, "Text1");
        auto *ok = child<QPushButton>(dialog, "Command1");
        // The built-in group is not in the list, so nothing is preselected while it is shown.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("a"));
        QVERIFY(!combo->isEditable());
        type(text, QStringLiteral("0"));
        QVERIFY(!ok->isEnabled()); // no group picked yet
        // Index 1 is "b". Under its new name "0" it sorts before "a", since digits come before
        // letters, and becomes menu item 1.
        combo->setCurrentIndex(1);
        QVERIFY(ok->isEnabled());
        click(ok);
    }));
    QCOMPARE(h.menuNames(), (QStringList{"0", "a"}));
    QVERIFY(!h.action("mnuma")->isChecked());
    QCOMPARE(h.checkedUserItem(), 1);
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  0"));
    QCOMPARE(test::nameCount(*h.window), 2);
    QCOMPARE(test::nameAt(*h.window, 0), QStringLiteral("Brown"));
    QCOMPARE(test::selectedRow(*h.window), 0);
    QCOMPARE(m_folder->read(CatalogueFileName), test::storedBytes({"0", "addr0001.dat", "a", "addr0002.dat"}));
}

// Both dialogs that pick a group start on the one being shown: menu item 3 is index 2, "c". Delete
// then needs nothing more, which is why the question that follows its O.K. matters.
void TestGroupDialogs::renameListPreselectsTheShownGroup()
{
    m_folder->write(CatalogueFileName,
                    test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat", "c", "addr0003.dat"}));
    Harness h;
    h.action("mnua_3")->trigger();
    for (const QString &command : {QStringLiteral("mnu12"), QStringLiteral("mnu13")}) {
        bool checked = false;
        QVERIFY(h.drive(command, [&](QDialog *dialog) {
            auto *combo = child<QComboBox>(dialog, "Combo1");
            QCOMPARE(combo->currentIndex(), 2);
            QCOMPARE(combo->currentText(), QStringLiteral("c"));
            // The delete dialog may go ahead at once; the rename one needs a name.
            QCOMPARE(child<QPushButton>(dialog, "Command1")->isEnabled(), command == u"mnu13");
            checked = true;
            // Closed without O.K., so the Delete dialog meets the same three groups on the second
            // pass.
            dialog->reject();
        }));
        QVERIFY(checked);
    }
}

void TestGroupDialogs::deleteQuestion_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("E") << "E"
                       << "Deleting group..."
                       << "Do you want delete group  R&D  ?";
    QTest::newRow("H") << "H" << QString::fromUtf8("Csoport törlése...")
                       << QString::fromUtf8("Igazán ki akarod törölni a(z)  R&D  nevű csoportot ?");
    QTest::newRow("S") << "S"
                       << "Zmazanie skupiny..." << QString::fromUtf8("Naozaj chceš vymazať skupinu  R&D  ?");
}

// Answers No and expects exactly one box and an unchanged picture. The name in the text has a
// single ampersand: the doubling made for the menu must not reach the message.
void TestGroupDialogs::deleteQuestion()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, text);
    m_folder->write(CatalogueFileName, test::storedBytes({"R&D", "addr0001.dat"}));
    m_folder->write("addr0001.dat", entriesBytes({"Brown"}));
    Harness h;
    h.state->languageCode = code;
    h.window->ApplyLanguage();
    h.action("mnua_1")->trigger();
    const QStringList before = h.picture();

    m_answer = MessageBox::Answer::No;
    QVERIFY(h.drive("mnu13", [&](QDialog *dialog) { click(child<QPushButton>(dialog, "Command1")); }));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, MessageBox::Kind::Question);
    QCOMPARE(m_boxes[0].title, title);
    QCOMPARE(m_boxes[0].text, text);
    QCOMPARE(h.picture(), before);
}

// Each row deletes the group on view. The group listed just above it is shown next, and when there
// is none the built-in group takes over.
void TestGroupDialogs::deleteShownGroup_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedFirstName");
    QTest::addColumn<QStringList>("expectedMenu");
    QTest::newRow("listed first: the built-in group") << 1 << "Karteko  -  My karteko"
                                                      << "Smith" << QStringList{"b", "c"};
    QTest::newRow("one above") << 2 << "Karteko  -  a"
                               << "Adams" << QStringList{"a", "c"};
}

void TestGroupDialogs::deleteShownGroup()
{
    QFETCH(int, shown);
    QFETCH(QString, expectedTitle);
    QFETCH(QString, expectedFirstName);
    QFETCH(QStringList, expectedMenu);
    m_folder->write(CatalogueFileName,
                    test::storedBytes({"c", "addr0003.dat", "a", "addr0001.dat", "b", "addr0002.dat"}));
    m_folder->write(BuiltInGroupFileName, entriesBytes({"Smith"}));
    m_folder->write("addr0001.dat", entriesBytes({"Adams"}));
    m_folder->write("addr0002.dat", entriesBytes({"Brown"}));
    Harness h;
    h.action(QStringLiteral("mnua_%1").arg(shown))->trigger();
    // Taken before the delete, since the entries move up afterwards. They stand in menu order, so
    // menu item n is entry n - 1.
    const QString deletedFile = h.window->book().catalogue().entries[shown - 1].fileName;

    QVERIFY(h.drive("mnu13", [&](QDialog *dialog) {
        QCOMPARE(child<QComboBox>(dialog, "Combo1")->currentIndex(), shown - 1);
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QCOMPARE(m_boxes.size(), 1); // the question only
    QCOMPARE(h.menuNames(), expectedMenu);
    QCOMPARE(h.window->windowTitle(), expectedTitle);
    QCOMPARE(test::nameAt(*h.window, 0), expectedFirstName);
    QCOMPARE(h.action("mnuma")->isChecked(), shown == 1);
    // After item 2 is deleted, item 1 is checked. After item 1 the value is 0, no user item, and
    // the check mark is on the built-in group instead.
    QCOMPARE(h.checkedUserItem(), shown - 1);
    QVERIFY(!m_folder->exists(deletedFile));
    QStringList lines;
    for (const GroupEntry &e : h.window->book().catalogue().entries)
        lines << e.name << e.fileName;
    // The file must match the catalogue in memory, order included. In the second row that is "a"
    // and then "c", although the file began with "c" ahead of "a".
    QCOMPARE(m_folder->read(CatalogueFileName), test::storedBytes(lines));
}

// Deletes a group listed above the one on view. The shown group keeps its entries and its selected
// second row, but its number drops from 3 to 2, so the stored number and the check mark both have
// to be moved.
void TestGroupDialogs::deleteOtherGroupKeepsTheViewAndTheCheckMark()
{
    m_folder->write(CatalogueFileName,
                    test::storedBytes({"a", "addr0001.dat", "b", "addr0002.dat", "c", "addr0003.dat"}));
    m_folder->write("addr0001.dat", entriesBytes({"Adams"}));
    m_folder->write("addr0003.dat", entriesBytes({"Cook", "Carter"}));
    Harness h;
    h.action("mnua_3")->trigger(); // "c"
    h.window->book().select(1);
    const QSignalSpy reloads(test::nameList(*h.window)->model(),
                             &QAbstractItemModel::modelReset); // the list is not reloaded

    QVERIFY(h.drive("mnu13", [&](QDialog *dialog) {
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(0); // "a", above the shown one
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QCOMPARE(h.menuNames(), (QStringList{"b", "c"}));
    QCOMPARE(h.checkedUserItem(), 2);
    QCOMPARE(h.window->book().shownGroup(), 2);
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  c"));
    QCOMPARE(reloads.count(), 0);
    QCOMPARE(test::selectedRow(*h.window), 1);
    // The position alone could be right with the wrong entries behind it, so the data file in use
    // is checked as well.
    QCOMPARE(h.window->book().shownTable().fileName, QStringLiteral("addr0003.dat"));
    QVERIFY(!m_folder->exists("addr0001.dat"));
    QCOMPARE(m_folder->read(CatalogueFileName), test::storedBytes({"b", "addr0002.dat", "c", "addr0003.dat"}));
}

void TestGroupDialogs::deleteOnlyGroup()
{
    m_folder->write(CatalogueFileName, test::storedBytes({"Friends", "addr0001.dat"}));
    m_folder->write(BuiltInGroupFileName, entriesBytes({"Smith"}));
    Harness h;
    h.action("mnua_1")->trigger(); // never given an entry: no data file
    // The only user group is on view and so preselected, and O.K. works without a choice from the
    // list.
    QVERIFY(h.drive("mnu13", [&](QDialog *dialog) { click(child<QPushButton>(dialog, "Command1")); }));
    QCOMPARE(m_boxes.size(), 1); // the question; no error for the missing data file
    QVERIFY(h.menuNames().isEmpty());
    QVERIFY(!h.action("mnua_0")->isVisible());
    QVERIFY(!h.action("mnu12")->isEnabled());
    QVERIFY(!h.action("mnu13")->isEnabled());
    QVERIFY(h.action("mnuma")->isChecked());
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
    QCOMPARE(test::nameCount(*h.window), 1);
    QVERIFY(m_folder->exists(CatalogueFileName));
    // The catalogue is left in place with no bytes in it after the last group goes; it is not
    // removed.
    QCOMPARE(m_folder->read(CatalogueFileName), QByteArray());
}

void TestGroupDialogs::deleteNeverTouchesAnotherFile_data()
{
    QTest::addColumn<QString>("fileName"); // as the hand-edited catalogue names it
    QTest::addColumn<QString>("where");    // where that file lies, from the working folder
    QTest::newRow("outside the folder") << "../outside.dat"
                                        << "../outside.dat";
    QTest::newRow("absolute path") << "@/addr0005.dat"
                                   << "../addr0005.dat";
    QTest::newRow("built-in group's file") << "addr0000.dat"
                                           << "addr0000.dat";
    QTest::newRow("another group's file") << "addr0002.dat"
                                          << "addr0002.dat";
}

// The catalogue is plain text and can name a file that does not belong to the group alone.
// Deleting such a group takes it out of the menu but must leave the named file on disk, byte for
// byte.
void TestGroupDialogs::deleteNeverTouchesAnotherFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, where);
    // The program runs in a subfolder, so that "../outside.dat" still lies inside the temporary
    // folder and goes away with it.
    QVERIFY(QDir(m_folder->path()).mkdir("work"));
    QVERIFY(QDir::setCurrent(m_folder->filePath("work")));
    // The absolute path is known only at run time, so the row marks its place with "@". The result
    // names the same file that the other column reaches through "..".
    if (fileName.startsWith(u'@'))
        fileName.replace(0, 1, m_folder->path());
    const QByteArray data = entriesBytes({"Keep me"});
    QFile outside(where);
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write(data);
    outside.close();
    QFile catalogue(CatalogueFileName);
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(test::storedBytes({"a", fileName, "b", "addr0002.dat"}));
    catalogue.close();

    Harness h;
    h.action("mnua_1")->trigger();
    QVERIFY(h.drive("mnu13", [&](QDialog *dialog) { click(child<QPushButton>(dialog, "Command1")); }));
    QCOMPARE(h.menuNames(), QStringList{"b"});
    QVERIFY(outside.open(QIODevice::ReadOnly));
    QCOMPARE(outside.readAll(), data);
    // With "a" gone, "b" is item 1. It has one entry in the row where its own file was the one
    // named for "a"; in the other rows it has no data file and shows none.
    h.action("mnua_1")->trigger();
    QCOMPARE(test::nameCount(*h.window), where == u"addr0002.dat" ? 1 : 0);
}

// The removal fails after the delete was confirmed. The user sees an error, yet the group is gone
// from the menu and the catalogue, and only its data file stays behind.
void TestGroupDialogs::failedRemovalIsReported()
{
    m_folder->write(CatalogueFileName, test::storedBytes({"a", "addr0001.dat"}));
    m_folder->write("addr0001.dat", entriesBytes({"Adams"}));
    Harness h;
    h.disk.failRemove = true;
    QVERIFY(h.drive("mnu13", [&](QDialog *dialog) {
        child<QComboBox>(dialog, "Combo1")->setCurrentIndex(0);
        click(child<QPushButton>(dialog, "Command1"));
    }));
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].kind, MessageBox::Kind::Error);
    QCOMPARE(m_boxes[1].text, QStringLiteral("Can't write to disk."));
    QVERIFY(h.menuNames().isEmpty());
    QCOMPARE(m_folder->read(CatalogueFileName), QByteArray());
    QVERIFY(m_folder->exists("addr0001.dat"));

    // The next group does not take over the entries left behind.
    QVERIFY(h.drive("mnu11", [&](QDialog *dialog) {
        type(child<QLineEdit>(dialog, "Text1"), QStringLiteral("new"));
        click(child<QPushButton>(dialog, "Command1"));
    }));
    // The catalogue is empty, so number 1 is free there, but addr0001.dat still lies on disk. The
    // new group therefore gets number 2; with number 1 it would open showing "Adams".
    QCOMPARE(h.window->book().catalogue().entries, (QList<GroupEntry>{{"new", "addr0002.dat"}}));
    QCOMPARE(test::nameCount(*h.window), 0);
}

// A class with Q_OBJECT that is defined in a source file needs its moc output included in that
// same file, after the class.
KARTEKO_TEST_MAIN(TestGroupDialogs)
#include "tst_group_dialogs.moc"
