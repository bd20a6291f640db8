// Files far larger than the program makes: a group file or catalogue past
// the loading limit is shown empty with a message and never written; one
// just below it loads, and its endless lines are shown cut everywhere.
#include "addresses/address_commands.h"
#include "common/message_box.h"
#include "groups/group_commands.h"
#include "printing/print_commands.h"
#include "search/search_commands.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/shown_text.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace karteko;

namespace {

// Opens the real main window on folders holding a huge group file or catalogue, and checks both
// what it shows and that the files stay untouched. Each test makes its file, installs Answers to
// record the message boxes, and then builds the window, so that boxes raised at startup are caught
// too. Commands are run through their dialogs as a user would, with a ModalDriver set up
// beforehand for the modal ones. At the end the files are compared with what was noted before the
// window opened.
struct Answers
{
    QStringList texts;
    Answers()
    {
        // Questions get No, so a delete command can be taken right up to its confirmation without
        // changing the file. The lambda holds this, so the object must stay where it was built for
        // as long as the responder is installed.
        MessageBox::setResponder([this](MessageBox::Kind kind, const QString &title, const QString &text) {
            texts << title + u'|' + text;
            return kind == MessageBox::Kind::Question ? MessageBox::Answer::No : MessageBox::Answer::Ok;
        });
    }
    ~Answers() { MessageBox::setResponder({}); }
};

// A file of `size` bytes made quickly: sparse (NUL bytes, no line end) or
// one line of a repeated letter, as stored.
void makeFile(const QString &name, qint64 size, bool sparse)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (sparse) {
        QVERIFY(file.resize(size));
        return;
    }
    const QByteArray block(1 << 20, 'k'); // 'x' after the rotation
    // Writes whole 1 MiB blocks and then what is left: 60 MiB takes 60 rounds, and 1 MiB + 5 bytes
    // would take two, the second of 5 bytes.
    for (qint64 left = size; left > 0; left -= block.size())
        QCOMPARE(file.write(block.constData(), std::min<qint64>(left, block.size())),
                 std::min<qint64>(left, block.size()));
}

void addThroughTheDialog(test::MainWindowHarness &h, const QString &name)
{
    // The dialog is looked for after the command returns, so this depends on runAddAddress leaving
    // it open without waiting for it.
    runAddAddress(*h.window);
    auto *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
    QVERIFY(add);
    add->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(name);
    add->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
}

} // namespace

class TestHugeFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so no row sees settings
    // stored by the one before.
    void init() { test::clearSettings(); }
    void tooLargeFiles_data();
    void tooLargeFiles();
    void longLineLoadsAndShowsCut();
    void longGroupNameShowsCut();
};

void TestHugeFiles::tooLargeFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sparse");
    QTest::newRow("group, 300 MiB of one line") << BuiltInGroupFileName << (qint64(300) << 20) << false;
    QTest::newRow("group, 2 GiB sparse") << BuiltInGroupFileName << ((qint64(2) << 30) - 1) << true;
    QTest::newRow("group, one byte past the limit") << BuiltInGroupFileName << GroupFileLimit.bytes + 1 << true;
    // A size of -1 tells the test to build a file of too many short lines and to work out the size
    // itself; sparse is not looked at then.
    QTest::newRow("group, too many lines") << BuiltInGroupFileName << qint64(-1) << false;
    QTest::newRow("catalogue, 300 MiB sparse") << CatalogueFileName << (qint64(300) << 20) << true;
    QTest::newRow("catalogue, too many lines") << CatalogueFileName << qint64(-1) << false;
}

void TestHugeFiles::tooLargeFiles()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, sparse);
    const test::WorkFolder folder;
    const bool group = name == BuiltInGroupFileName;
    if (size < 0) {
        const qsizetype lines = (group ? GroupFileLimit : CatalogueLimit).lines + 2;
        // Each pair of line ends becomes "a" and a line end, so 2 * lines bytes hold exactly that
        // many lines. For the group limit of 4,000,000 lines this makes 8,000,004 bytes, far below
        // 64 MiB, so the line count alone is past the limit.
        folder.write(name, QByteArray(lines * 2, '\n').replace("\n\n", "a\n"));
        size = QFileInfo(folder.filePath(name)).size();
    } else {
        makeFile(folder.filePath(name), size, sparse);
    }
    // Taken before the window opens: a rewrite with the same bytes would keep the size but move
    // this time.
    const QDateTime modified = QFileInfo(folder.filePath(name)).lastModified();

    Answers answers;
    QElapsedTimer clock;
    clock.start();
    {
        // The inner block destroys the window before the folder is checked, so a write made on
        // closing would be noticed as well.
        test::MainWindowHarness h;
        const qint64 openMs = clock.elapsed();
        qInfo("%s of %lld bytes: the window was up after %lld ms", qPrintable(name), size, openMs);
        const QString tooLarge = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgFileTooLarge;
        const QString cannotWrite = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgCannotWrite;
        QCOMPARE(answers.texts, QStringList{tooLarge});
        QCOMPARE(test::nameCount(*h.window), 0);
        QCOMPARE(h.window->book().catalogue().count(), 0);
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
        answers.texts.clear();
        // The command has to need the very file that was refused: adding an entry saves the group
        // file, making a group saves the catalogue.
        if (group) {
            addThroughTheDialog(h, QStringLiteral("Adams"));
        } else {
            test::ModalDriver driver([](QWidget *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Friends"));
                dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            });
            runNewGroup(*h.window);
            // Guards against a dialog that did not appear, since the steps in the lambda would
            // then be skipped in silence.
            QVERIFY(driver.ran());
        }
        QCOMPARE(answers.texts, QStringList{cannotWrite});
        QCOMPARE(test::nameCount(*h.window), 0);
        QCOMPARE(h.window->book().catalogue().count(), 0);
        // The searches skip what they cannot load.
        answers.texts.clear();
        test::ModalDriver search([](QWidget *dialog) {
            // The 300 MiB group file decodes to nothing but this letter, so a search that read it
            // would find a match.
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("x"));
            dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        runFindFirst(*h.window);
        QVERIFY(search.ran());
        QCOMPARE(answers.texts, QStringList{h.state->messages.msgSearchTitle + u'|' + h.state->messages.msgNotFound});
    }
    // Nothing may be left beside the file: no temporary file and no data file for the refused
    // group.
    QCOMPARE(folder.entries(), QStringList{name});
    const QFileInfo after(folder.filePath(name));
    QCOMPARE(after.size(), size);
    QCOMPARE(after.lastModified(), modified);
}

void TestHugeFiles::longLineLoadsAndShowsCut()
{
    const test::WorkFolder folder;
    // One entry whose name is a line of 60 MiB, just below the limit.
    const qint64 size = qint64(60) << 20;
    makeFile(folder.filePath(BuiltInGroupFileName), size, false);
    const QDateTime modified = QFileInfo(folder.filePath(BuiltInGroupFileName)).lastModified();
    const QString cut = QString(ShownTextLimit, u'x') + QChar(0x2026);

    Answers answers;
    QElapsedTimer clock;
    clock.start();
    {
        test::MainWindowHarness h;
        qInfo("a group of one 60 MiB line: the window was up after %lld ms", clock.elapsed());
        QCOMPARE(answers.texts, QStringList());
        QCOMPARE(h.window->book().shownTable().count(), 1);
        QCOMPARE(h.window->book().shownTable().name(0).size(), size); // held whole, shown cut
        QCOMPARE(test::nameAt(*h.window, 0), cut);
        // The panel cuts it further to its width; its tooltip holds the cut text.
        auto *label = h.find<QLabel>(QStringLiteral("Label1_0"));
        // chopped(1) drops the ellipsis; what remains must be the start of the cut text, so the
        // check holds for whatever width the label has.
        QVERIFY(label->text().endsWith(QChar(0x2026)) && cut.startsWith(label->text().chopped(1)));
        QCOMPARE(label->property("wholeText").toString(), cut);
        QTest::qWait(50); // the list paints its one long row

        test::ModalDriver modify([&](QWidget *dialog) {
            QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->itemText(0), cut);
        });
        runModifyAddress(*h.window);
        QVERIFY(modify.ran());
        test::ModalDriver remove([&](QWidget *dialog) {
            QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->itemText(0), cut);
            // Cut further to the dialog's width; the tooltip holds the cut text.
            auto *row = dialog->findChild<QLabel *>(QStringLiteral("Label1_0"));
            QVERIFY(row->text().endsWith(QChar(0x2026)) && cut.startsWith(row->text().chopped(1)));
            QCOMPARE(row->toolTip(), cut);
            dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); // and No
        });
        runDeleteAddress(*h.window);
        QVERIFY(remove.ran());
        // Pressing Command1 raised the one question, which Answers refused, so the entry is still
        // there for the print step below.
        QCOMPARE(answers.texts.size(), 1);
        QVERIFY(answers.texts[0].contains(cut));
        QVERIFY(answers.texts[0].size() < 400);

        // The print dialog takes the entry's lines as they are shown.
        QElapsedTimer printClock;
        printClock.start();
        test::ModalDriver print([&](QWidget *dialog) { QCOMPARE(dialog->objectName(), QStringLiteral("frmprint")); });
        runPrintAddress(*h.window);
        QVERIFY(print.ran());
        qInfo("the print dialog with its preview took %lld ms", printClock.elapsed());
        QCOMPARE(h.state->print.addresseeLines[0], cut);
    }
    QCOMPARE(QFileInfo(folder.filePath(BuiltInGroupFileName)).size(), size);
    QCOMPARE(QFileInfo(folder.filePath(BuiltInGroupFileName)).lastModified(), modified);
}

void TestHugeFiles::longGroupNameShowsCut()
{
    const test::WorkFolder folder;
    const QString longName(1 << 20, u'g');
    QByteArray catalogue = test::storedBytes({QStringLiteral("g"), QStringLiteral("addr0001.dat")});
    // Only the first byte, the stored name, is swapped; the line end and the file name after it
    // stay as storedBytes made them.
    catalogue.replace(0, 1, QByteArray(1 << 20, 't')); // 'g' as stored, a MiB of it
    folder.write(CatalogueFileName, catalogue);
    const QString cut = QString(ShownTextLimit, u'g') + QChar(0x2026);

    Answers answers;
    test::MainWindowHarness h;
    QCOMPARE(h.window->book().catalogue().entries[0].name, longName);
    QCOMPARE(h.action(QStringLiteral("mnua_1"))->text(), cut);
    // No addr0001.dat was made in the folder, and choosing the group must still raise no box; the
    // count of one further down would show it.
    h.action(QStringLiteral("mnua_1"))->trigger();
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  ") + cut);

    test::ModalDriver rename(
        [&](QWidget *dialog) { QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->itemText(0), cut); });
    runRenameGroup(*h.window);
    QVERIFY(rename.ran());
    test::ModalDriver remove([&](QWidget *dialog) {
        QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->itemText(0), cut);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); // and No
    });
    runDeleteGroup(*h.window);
    QVERIFY(remove.ran());
    // The list was not cleared on the way, so this one box is the delete question; startup,
    // choosing the group and renaming raised none.
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts[0].contains(cut) && answers.texts[0].size() < 400);
    QCOMPARE(folder.read(CatalogueFileName), catalogue);
}

KARTEKO_TEST_MAIN(TestHugeFiles)
#include "tst_huge_files.moc"
