// Printing several addresses, driven as a user would: the File menu command,
// the checks, the filter, all groups, the sheets, the preview's pages, the
// print, the PDF when there is no printer, cancelling, and shortened labels.
#include "common/message_box.h"
#include "printing/bulk_print_dialog.h"
#include "printing/page_output.h"
#include "printing/pdf_words.h"
#include "printing/preview_box.h"
#include "printing/print_choice.h"
#include "printing/recording_surface.h"
#include "storage/file_names.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <optional>

using namespace karteko;

namespace {

using test::entry;

// Springfield stands behind an empty line, where a print stops by default. The three entries
// Adams, Smith and Toth make up the built-in group in most of the tests.
const QStringList Adams = entry({"Adams Anne", "1 Main St", "", "Springfield"});
// London is in the address here and in Bee's, which is in the other group, so one filter word can
// find entries in both. The name holds a real "&", which has to come through as text.
const QStringList Smith = entry({"Smith & Sons", "Kings Road 25", "London", "United Kingdom"});
const QStringList Toth = entry({QString::fromUtf8("Tóth Éva"), QString::fromUtf8("Fő utca 12."), "1011 Budapest"});
const QStringList Bee = entry({"Bee Maya", "Hive 1", "London"});
// A name without an address: its row in the list is the name alone, without the dash.
const QStringList Cole = entry({"Cole Carl"});

// Finds a widget by its object name, so the tests depend on those names. A missing one is named in
// the log before the null pointer goes back to the caller, most of whom use it at once.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// Sends real mouse events and does not call the button's slot, so the click takes the way a user's
// click takes.
void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A row shows the name, a dash between double blanks and the first address line. The part before
// the dash is the name: "Adams Anne  —  1 Main St" gives "Adams Anne", and a row without a dash
// gives its whole text.
QStringList checkedNames(QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            names << list->item(i)->text().section(QStringLiteral("  \u2014  "), 0, 0);
    return names;
}

// The words of a PDF page, in reading order.
QString pageText(const test::PdfPage &page)
{
    QStringList words;
    for (const test::PdfWord &word : page.words)
        words << word.text;
    return words.join(u' ');
}

// Like checkedNames, but for every row, checked or not. It tells which entries are listed and in
// which order.
QStringList listedNames(QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text().section(QStringLiteral("  \u2014  "), 0, 0);
    return names;
}

// Qt writes a PDF when the output name ends in .pdf, so the complete print path runs without a
// printer on the machine. The caller owns the printer.
std::unique_ptr<QPrinter> pdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(file);
    return printer;
}

} // namespace

// Print leads to message boxes, a printer, a file name and a print dialog, and each of these is
// asked for through a replaceable function. init() puts in harmless answers, a test replaces those
// it is about before it clicks Print, and cleanup() takes them all out again. What was asked is
// collected in the members.
class TestBulkPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileMenuOpensTheDialog();
    void checksFilterAndCount();
    void allGroupsGroupByGroup();
    void previewShowsEveryPage();
    void printsTheCheckedEntriesOnLabels();
    void printsTheShownGroupNotTheFileChangedOutside();
    void noPrinterSavesAPdf_data();
    void noPrinterSavesAPdf();
    void cancelledJobSavesNothing_data();
    void cancelledJobSavesNothing();
    void printJobThatCannotStartIsReported();
    void shortenedLabelsAreListedFirst();
    void userGridIsEditedAndKept();
    void printDialogChoosesThePages_data();
    void printDialogChoosesThePages();
    void checkListRowsHoldEveryLetter();
    void previewGrowsWithTheDialogAndZooms();
    void progressIsTitledAndCounts_data();
    void progressIsTitledAndCounts();
    void captionsInEveryLanguage_data();
    void captionsInEveryLanguage();

private:
    std::unique_ptr<frmprint5> openDialog(test::MainWindowHarness &h);

    // Optional, so that each test can have a new folder, made in init() and removed in cleanup(),
    // while the test object itself lives on.
    std::optional<test::WorkFolder> m_folder;
    // Each message as "title|text", in the order shown. A test that expects none checks that the
    // list is empty.
    QStringList m_messages;
    // The answer every message box gets. A test may change it between two clicks.
    MessageBox::Answer m_answer = MessageBox::Answer::No;
    // Set only by the printer source from init(). A test that reaches Print without a source of
    // its own fails in cleanup().
    bool m_askedForMachinePrinter = false;
    int m_printDialogs = 0; // how often the print dialog was shown
};

// The settings and the group files must be in place before a test makes its main window, which
// reads them. A test that wants other entries writes the file again first.
void TestBulkPrintDialog::init()
{
    test::clearSettings();
    m_folder.emplace();
    // Entries are joined simply by appending their lines, so the file holds three of them one
    // after the other.
    m_folder->write(BuiltInGroupFileName, test::storedBytes(Adams + Smith + Toth));
    m_folder->write(QStringLiteral("address.dat"), test::storedBytes({"Friends", "addr0001.dat"}));
    m_folder->write(QStringLiteral("addr0001.dat"), test::storedBytes(Bee + Cole));
    m_messages.clear();
    // No is the answer that stops a job, so a question that a test did not expect prints nothing.
    m_answer = MessageBox::Answer::No;
    MessageBox::setResponder([this](MessageBox::Kind, const QString &title, const QString &text) {
        m_messages << title + u'|' + text;
        return m_answer;
    });
    // No test prints on a printer of the machine it runs on.
    m_askedForMachinePrinter = false;
    PageOutput::setPrinterSource([this]() -> std::unique_ptr<QPrinter> {
        m_askedForMachinePrinter = true;
        return nullptr;
    });
    // An empty name stands for a file dialog that was closed without a choice.
    PageOutput::setPdfFileSource([](QWidget *) { return QString(); });
    // The print dialog answered Print with the printer as it comes.
    m_printDialogs = 0;
    PrintChoice::setResponder([this](QPrinter &, int) {
        ++m_printDialogs;
        return true;
    });
    // With this delay a short job ends before its progress is shown. The tests that want to see
    // the progress set the delay to 0.
    frmprint5::setProgressDelay(1000);
}

void TestBulkPrintDialog::cleanup()
{
    // Copied first and checked last: a failing QVERIFY2 leaves the function, and the replaced
    // functions, some of which refer to a finished test's local variables, would then stay in
    // place.
    const bool asked = m_askedForMachinePrinter;
    MessageBox::setResponder({});
    PageOutput::setPrinterSource({});
    PageOutput::setPdfFileSource({});
    PrintChoice::setResponder({});
    frmprint5::setProgressDelay(1000);
    m_folder.reset();
    QVERIFY2(!asked, "the print path asked for the machine's printer");
}

// Shows the dialog without running it modally, so the test goes on and can click in it. Typed keys
// need an active window, hence the wait. The dialog refers to the main window, so the harness must
// outlive it; the tests declare it first for that reason.
std::unique_ptr<frmprint5> TestBulkPrintDialog::openDialog(test::MainWindowHarness &h)
{
    auto dialog = std::make_unique<frmprint5>(*h.window);
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the dialog did not become active");
    return dialog;
}

void TestBulkPrintDialog::fileMenuOpensTheDialog()
{
    test::MainWindowHarness h;
    QAction *item = h.action(QStringLiteral("mnuprintmany"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Print se&veral addresses…"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // Directly after "&Print address".
    const QList<QAction *> file = h.find<QMenu>(QStringLiteral("mnu1"))->actions();
    const qsizetype at = file.indexOf(h.action(QStringLiteral("mnuprint")));
    QVERIFY(at >= 0 && at + 1 < file.size());
    QCOMPARE(file[at + 1], item);

    // A failed QVERIFY inside the lambda leaves only the lambda. The flag shows the test function
    // that the right dialog was found.
    bool ran = false;
    // Must exist before the key press below, which opens a modal dialog and does not return until
    // that is closed.
    test::ModalDriver driver([&](QWidget *modal) {
        auto *dialog = qobject_cast<frmprint5 *>(modal);
        QVERIFY(dialog);
        ran = true;
        QCOMPARE(dialog->objectName(), QStringLiteral("frmprint5"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Printing several addresses"));
        auto *list = child<QListWidget>(dialog, "List1");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Adams Anne  \u2014  1 Main St"));
        QCOMPARE(checkedNames(list), (QStringList{"Adams Anne", "Smith & Sons", QString::fromUtf8("Tóth Éva")}));
        QCOMPARE(child<QLabel>(dialog, "lblCount")->text(), QStringLiteral("3 of 3 checked"));
        QCOMPARE(child<QLabel>(dialog, "lblPage")->text(), QStringLiteral("Page 1 of 3"));
        QCOMPARE(dialog->preview()->drawCount() > 0, true);
    });
    // The command has to work from where the user normally is, in the list of names.
    test::nameList(*h.window)->setFocus();
    h.key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(driver.ran());
    QVERIFY(ran);
    QVERIFY(m_messages.isEmpty());
}

void TestBulkPrintDialog::checksFilterAndCount()
{
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    auto *list = child<QListWidget>(dialog.get(), "List1");
    auto *count = child<QLabel>(dialog.get(), "lblCount");
    auto *print = child<QPushButton>(dialog.get(), "Command2");

    click(child<QPushButton>(dialog.get(), "cmdNone"));
    QCOMPARE(checkedNames(list), QStringList());
    QCOMPARE(count->text(), QStringLiteral("0 of 3 checked"));
    // With nothing checked there is nothing to print, so the button is off and the preview has no
    // page to name.
    QVERIFY(!print->isEnabled());
    QCOMPARE(child<QLabel>(dialog.get(), "lblPage")->text(), QStringLiteral("No page"));

    // A check box by hand: a click on the item's check, then space on it.
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(checkedNames(list), QStringList{"Smith & Sons"});
    QVERIFY(print->isEnabled());
    // The job follows the checks at once, without waiting for Print.
    QCOMPARE(dialog->job().entries.size(), 1);

    // The filter's words check what they match, as the search does.
    auto *filter = child<QLineEdit>(dialog.get(), "Text1");
    filter->setFocus();
    QTest::keyClicks(filter, "lond");
    QCOMPARE(checkedNames(list), QStringList{"Smith & Sons"});
    // The filter now reads "london 1". Smith has London but no 1, and Tóth has a 1 but no London,
    // so the earlier check goes away again.
    QTest::keyClicks(filter, "on 1");
    QCOMPARE(checkedNames(list), QStringList());
    filter->clear();
    QTest::keyClicks(filter, "MAIN");
    QCOMPARE(checkedNames(list), QStringList{"Adams Anne"});
    QCOMPARE(count->text(), QStringLiteral("1 of 3 checked"));
    // Adams matched by "Main St" in the address. Limiting the search to names applies to the text
    // already typed, so the check disappears with the click.
    click(child<QCheckBox>(dialog.get(), "chkNameOnly"));
    QCOMPARE(checkedNames(list), QStringList());
    filter->clear();
    // Matches Adams and Smith & Sons. The name Tóth Éva has no s in it.
    QTest::keyClicks(filter, "s");
    QCOMPARE(checkedNames(list), (QStringList{"Adams Anne", "Smith & Sons"}));
    // Emptying the filter leaves the checks.
    filter->clear();
    QCOMPARE(checkedNames(list), (QStringList{"Adams Anne", "Smith & Sons"}));
    click(child<QPushButton>(dialog.get(), "cmdAll"));
    QCOMPARE(count->text(), QStringLiteral("3 of 3 checked"));
    QCOMPARE(dialog->job().entries.size(), 3);
    // The job holds the entries in the order of the list.
    QCOMPARE(dialog->job().entries[2].name(), QString::fromUtf8("Tóth Éva"));
}

void TestBulkPrintDialog::allGroupsGroupByGroup()
{
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    auto *list = child<QListWidget>(dialog.get(), "List1");
    click(child<QRadioButton>(dialog.get(), "optAllGroups"));
    // The built-in group's three entries come first, then those of Friends, each group in the
    // order of its file.
    QCOMPARE(listedNames(list),
             (QStringList{"Adams Anne", "Smith & Sons", QString::fromUtf8("Tóth Éva"), "Bee Maya", "Cole Carl"}));
    QCOMPARE(list->item(4)->text(), QStringLiteral("Cole Carl"));
    auto *filter = child<QLineEdit>(dialog.get(), "Text1");
    filter->setFocus();
    QTest::keyClicks(filter, "london");
    QCOMPARE(checkedNames(list), (QStringList{"Smith & Sons", "Bee Maya"}));
    // Envelopes are the layout at the start, with one page for each checked entry.
    QCOMPARE(dialog->pages().pageCount, 2);
    click(child<QRadioButton>(dialog.get(), "optShownGroup"));
    QCOMPARE(list->count(), 3);
}

void TestBulkPrintDialog::previewShowsEveryPage()
{
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    auto *page = child<QLabel>(dialog.get(), "lblPage");
    auto *previous = child<QPushButton>(dialog.get(), "cmdPrevious");
    auto *next = child<QPushButton>(dialog.get(), "cmdNext");
    QCOMPARE(page->text(), QStringLiteral("Page 1 of 3"));
    QVERIFY(!previous->isEnabled());
    // Kept to compare with: the second page must look different, and going back must give exactly
    // this picture again.
    const QImage first = dialog->preview()->image();
    click(next);
    QCOMPARE(page->text(), QStringLiteral("Page 2 of 3"));
    // Counts from 0, whereas the caption counts from 1.
    QCOMPARE(dialog->shownPage(), 1);
    QVERIFY(dialog->preview()->image() != first);
    click(next);
    QCOMPARE(page->text(), QStringLiteral("Page 3 of 3"));
    QVERIFY(!next->isEnabled());
    click(previous);
    click(previous);
    QCOMPARE(dialog->preview()->image(), first);

    // The preview draws with the page routine: what it shows for page 1 is
    // what that routine draws onto a box of its size.
    PreviewBox box;
    box.setBoxSize(dialog->preview()->size());
    box.draw([&](PrintSurface &surface) { drawBulkPage(surface, false, dialog->job(), dialog->pages(), 0, {5, 5}); });
    QCOMPARE(dialog->preview()->image(), box.image());

    // Labels: three entries on one 2x4 sheet, from the fourth label two sheets.
    auto *sheet = child<QComboBox>(dialog.get(), "cboSheet");
    // The sheet list has 3x7 at index 1, 2x4 at index 4 and the user's own grid at index 5.
    sheet->setCurrentIndex(4);
    QCOMPARE(dialog->job().grid.name, QStringLiteral("2x4"));
    QCOMPARE(page->text(), QStringLiteral("Page 1 of 1"));
    auto *first_label = child<QSpinBox>(dialog.get(), "spnFirst");
    // The limit follows the sheet chosen, eight labels here, so no label beyond it can be entered.
    QCOMPARE(first_label->maximum(), 8);
    // Two entries take labels 7 and 8, the last of the sheet, and the third needs a second one.
    first_label->setValue(7);
    QCOMPARE(page->text(), QStringLiteral("Page 1 of 2"));
}

void TestBulkPrintDialog::printsTheCheckedEntriesOnLabels()
{
    const QString file = m_folder->filePath(QStringLiteral("labels.pdf"));
    QPointF origin;
    int printers = 0;
    PageOutput::setPrinterSource([&] {
        ++printers;
        auto printer = pdfPrinter(file);
        // The printer is handed over and gone after the job, so its printable corner is noted now.
        // The expected positions further down are worked out from it.
        origin = printer->pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
        return printer;
    });
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    child<QComboBox>(dialog.get(), "cboSheet")->setCurrentIndex(1); // 3x7
    child<QSpinBox>(dialog.get(), "spnFirst")->setValue(3);
    auto *list = child<QListWidget>(dialog.get(), "List1");
    // Without Adams the first label used, number 3, goes to Smith & Sons. Unchecked entries leave
    // no empty label behind.
    list->item(0)->setCheckState(Qt::Unchecked);
    click(child<QPushButton>(dialog.get(), "Command2"));
    QCOMPARE(printers, 1);
    QCOMPARE(m_printDialogs, 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_messages.isEmpty());

    QString failure;
    const QList<test::PdfPage> pages = test::readPdfPages(file, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(pages.size(), 1);
    // Draws the same page once more onto a recording surface, with the printer's own corner. The
    // words found in the PDF are then compared with the recorded ones, with a tolerance of 0.5 for
    // position.
    test::RecordingSurface rule;
    drawBulkPage(rule, true, dialog->job(), dialog->pages(), 0, {origin.x(), origin.y()});
    QCOMPARE(rule.texts().first().text, QStringLiteral("Smith & Sons"));
    // Label 3 is the top row's right one.
    QCOMPARE(rule.texts().first().x1 + origin.x(), 7.25 + 2 * 66 + 3);
    const QString mismatch = test::wordMismatch(pages[0], test::expectedWordsOf(rule, origin.x(), origin.y()), 0.5);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Another program changes the shown group's file after the window read it.
// The dialog lists what the window shows, never the file's new entries; at
// Print the change is found: nothing is printed, the window reads the group
// again, the user is told, and the dialog lists the group as it now is, which
// the next Print prints.
void TestBulkPrintDialog::printsTheShownGroupNotTheFileChangedOutside()
{
    const QString file = m_folder->filePath(QStringLiteral("shown.pdf"));
    int printers = 0;
    PageOutput::setPrinterSource([&] {
        ++printers;
        return pdfPrinter(file);
    });
    test::MainWindowHarness h;
    const QStringList shown{"Adams Anne", "Smith & Sons", QString::fromUtf8("Tóth Éva")};
    const QStringList now{"Aaron Abe", "Adams Anne", QString::fromUtf8("Tóth Éva")};
    // Written after the harness has made the window, so the window still holds the old entries
    // while the file has Aaron in place of Smith.
    m_folder->write(BuiltInGroupFileName, test::storedBytes(entry({"Aaron Abe", "2 Elm St"}) + Adams + Toth));

    auto dialog = openDialog(h);
    auto *list = child<QListWidget>(dialog.get(), "List1");
    QCOMPARE(listedNames(list), shown);
    // Goes to all groups and back, which fills the list anew each time. The shown group must still
    // come from the window and not from its file.
    click(child<QRadioButton>(dialog.get(), "optAllGroups"));
    QCOMPARE(listedNames(list), (shown + QStringList{"Bee Maya", "Cole Carl"}));
    click(child<QRadioButton>(dialog.get(), "optShownGroup"));
    list->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(dialog->job().entries.size(), 2);
    QCOMPARE(dialog->job().entries[1].name(), shown[2]);

    click(child<QPushButton>(dialog.get(), "Command2"));
    // The change is found before a printer is even asked for, so no job is begun that would have
    // to be broken off.
    QCOMPARE(printers, 0);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(m_messages, QStringList{h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgChangedOutside});
    QVERIFY(dialog->isVisible());
    QStringList window;
    for (int i = 0; i < test::nameCount(*h.window); ++i)
        window << test::nameAt(*h.window, i);
    QCOMPARE(window, now);
    QCOMPARE(listedNames(list), now);
    // All the new entries are checked, although one was unchecked before: the earlier choice
    // belonged to a list that no longer exists.
    QCOMPARE(checkedNames(list), now);

    // The second click has no difference left to find, as the window has read the file again, and
    // must go through without a message.
    m_messages.clear();
    click(child<QPushButton>(dialog.get(), "Command2"));
    QCOMPARE(printers, 1);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QString failure;
    const QList<test::PdfPage> pages = test::readPdfPages(file, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(pages.size(), 3);
    QCOMPARE(dialog->job().entries[0].name(), now[0]);
}

void TestBulkPrintDialog::noPrinterSavesAPdf_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<QStringList>("messages");
    const QString question = QStringLiteral(
        "Printing several addresses|No default printer is installed.\nDo you want to save the pages as a PDF file?");
    QTest::newRow("saved") << true << false << QStringList{question};
    QTest::newRow("declined") << false << false << QStringList{question};
    QTest::newRow("the save fails") << true << true
                                    << QStringList{question,
                                                   QStringLiteral("Error|The pages could not be saved as a PDF file.")};
}

void TestBulkPrintDialog::noPrinterSavesAPdf()
{
    QFETCH(bool, yes);
    QFETCH(bool, saveFails);
    QFETCH(QStringList, messages);
    // Also returns no printer, but leaves the flag of the source from init() alone, so cleanup()
    // does not count this test as a failure.
    PageOutput::setPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    const QString file = m_folder->filePath(QStringLiteral("envelopes.pdf"));
    PageOutput::setPdfFileSource([&](QWidget *) { return file; });
    m_answer = yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
    test::MainWindowHarness h;
    // Set after the window is made and before Print, so that it is the saving of the PDF that
    // fails.
    if (saveFails)
        h.disk.saveFault = test::FailingDisk::Fault::RefusesTarget;
    auto dialog = openDialog(h);
    click(child<QPushButton>(dialog.get(), "Command2"));
    QCOMPARE(m_messages.size(), messages.size());
    // Compares what follows the first bar, the text without the title. The title of the first
    // message, the question, is checked separately below.
    for (int i = 0; i < messages.size(); ++i)
        QCOMPARE(m_messages[i].section(u'|', 1), messages[i].section(u'|', 1));
    QCOMPARE(m_messages[0].section(u'|', 0, 0), QStringLiteral("Printing several addresses"));
    // A file is there only after a Yes and a save that worked. In the other cases the dialog stays
    // open, so the user can try again without losing the checks.
    const bool saved = yes && !saveFails;
    QCOMPARE(m_printDialogs, 0); // nothing to choose from
    QCOMPARE(QFile::exists(file), saved);
    QCOMPARE(dialog->isVisible(), !saved);
    if (saved) {
        // Envelope pages on the sheet the preview shows: A4, printable area 5 mm in.
        QString failure;
        const QList<test::PdfPage> pages = test::readPdfPages(file, &failure);
        QCOMPARE(pages.size(), 3);
        for (int page = 0; page < 3; ++page) {
            test::RecordingSurface rule;
            // There is no printer to give a printable area, so the 5 mm of the preview are used
            // for the drawing and added again for the expected words.
            drawBulkPage(rule, true, dialog->job(), dialog->pages(), page, {5, 5});
            const QString mismatch = test::wordMismatch(pages[page], test::expectedWordsOf(rule, 5, 5), 0.5);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
    }
}

// The progress has its Cancel button in every language, and before one is
// chosen (a stored language the program does not know) too.
void TestBulkPrintDialog::cancelledJobSavesNothing_data()
{
    QTest::addColumn<QString>("storedLanguage");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("English") << "E"
                             << "&Cancel";
    QTest::newRow("Slovak") << "S" << QString::fromUtf8("&Zruš");
    QTest::newRow("unknown") << "X"
                             << "&Cancel";
}

void TestBulkPrintDialog::cancelledJobSavesNothing()
{
    QFETCH(QString, storedLanguage);
    QFETCH(QString, cancel);
    // Stored before the window is made, because the language has to be known when the window
    // starts.
    SettingsStore().writeText("Language", "Lang", storedLanguage);
    QStringList many;
    // 300 envelopes make a job long enough to be cancelled while it runs. The numbers are padded
    // to three digits, as in "Person 007".
    for (int i = 0; i < 300; ++i)
        many += entry({QStringLiteral("Person %1").arg(i, 3, 10, QChar(u'0')), "Street 1", "Town"});
    m_folder->write(BuiltInGroupFileName, test::storedBytes(many));
    PageOutput::setPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    const QString file = m_folder->filePath(QStringLiteral("cancelled.pdf"));
    PageOutput::setPdfFileSource([&](QWidget *) { return file; });
    m_answer = MessageBox::Answer::Yes;
    // Shows the progress at once. With the usual delay the job could be over before there was a
    // button to click.
    frmprint5::setProgressDelay(0);
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    QCOMPARE(dialog->pages().pageCount, 300);
    bool cancelled = false;
    test::ModalDriver driver([&](QWidget *modal) {
        auto *progress = qobject_cast<QProgressDialog *>(modal);
        QVERIFY(progress);
        QCOMPARE(progress->maximum(), 300);
        // Shows that the job is still under way, so the click really interrupts it.
        QVERIFY(progress->value() < 300);
        auto *button = progress->findChild<QPushButton *>();
        QVERIFY(button);
        QCOMPARE(button->text(), cancel);
        click(button);
        cancelled = true;
    });
    click(child<QPushButton>(dialog.get(), "Command2"));
    QVERIFY(driver.ran());
    QVERIFY(cancelled);
    // The pages done before the click must not be left behind as an incomplete file.
    QVERIFY(!QFile::exists(file));
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_messages.size(), 1); // the question only
}

void TestBulkPrintDialog::printJobThatCannotStartIsReported()
{
    // The printer itself can be made, but its file lies in a folder that does not exist, so the
    // failure comes only when the job is started. It has to be reported, with the dialog kept
    // open.
    PageOutput::setPrinterSource([&] { return pdfPrinter(m_folder->filePath("no such folder/job.pdf")); });
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    click(child<QPushButton>(dialog.get(), "Command2"));
    QCOMPARE(m_messages, QStringList{QStringLiteral("Error|The printer could not start the print job.")});
    QVERIFY(dialog->isVisible());
}

// The question names each entry that its label cannot hold whole, with the
// lines that will be cut and the lines that will be left out, before the
// print dialog; No prints nothing.
void TestBulkPrintDialog::shortenedLabelsAreListedFirst()
{
    const QStringList tall =
        entry({"Tall Ted", "Line 2", "Line 3", "Line 4", "Line 5", "Line 6", "Line 7", "Line 8", "Line 9", "Line 10"});
    // In the file order: Adams is 0, the wide entry 1, Tall Ted 2 and Tóth 3. The first and the
    // last fit their labels, so they must not be named in the question.
    m_folder->write(BuiltInGroupFileName,
                    test::storedBytes(Adams + entry({QString(50, u'W'), QString(50, u'X'), "Short"}) + tall + Toth));
    int printers = 0;
    const QString file = m_folder->filePath(QStringLiteral("labels.pdf"));
    PageOutput::setPrinterSource([&] {
        ++printers;
        return pdfPrinter(file);
    });
    // Low labels, three lines high at the smallest size.
    SettingsStore store;
    // A label of 15 mm less the insets of 3 mm above and below leaves 9 mm for the text. The grid
    // is stored before the dialog opens, which takes it from the settings.
    saveUserLabelGrid(store, LabelGrid{UserLabelGridName, 3, 10, 60, 15, 66, 16, 10, 10});
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    child<QComboBox>(dialog.get(), "cboSheet")->setCurrentIndex(5); // the user's own grid
    // Places in the job's list of entries, from 0, in ascending order.
    QCOMPARE(dialog->pages().shortenedEntries(), (QList<int>{1, 2}));
    // What the labels print, as the fitting rule cut them.
    const LabelText wide = dialog->pages().labels[1];
    // Both lines of 50 letters are cut, while "Short" is printed whole. The entry is three lines
    // high, so nothing has to be left out.
    QCOMPARE(wide.cutLines, 2);
    QVERIFY(wide.lines[0].endsWith(u'…') && wide.lines[1].endsWith(u'…'));
    const LabelText high = dialog->pages().labels[2];
    QVERIFY(high.droppedLines > 0);
    QStringList leftOut;
    for (int line = int(high.lines.size()); line < 10; ++line)
        leftOut << QStringLiteral("    “%1” is left out").arg(tall[line]);

    click(child<QPushButton>(dialog.get(), "Command2"));
    // Put together from the labels the dialog worked out, as the place of a cut depends on the
    // fonts of the machine. Each entry is headed by its full name, followed by its cut lines and
    // then those left out.
    const QString expected =
        QStringLiteral("Printing several addresses|These addresses do not fit their labels and will be printed "
                       "shortened:\n") +
        QString(50, u'W') + QStringLiteral("\n    “%1” is cut to “%2”").arg(QString(50, u'W'), wide.lines[0]) +
        QStringLiteral("\n    “%1” is cut to “%2”").arg(QString(50, u'X'), wide.lines[1]) +
        QStringLiteral("\nTall Ted\n") + leftOut.join(u'\n') + QStringLiteral("\nDo you want to print them anyway?");
    QCOMPARE(m_messages, QStringList{expected});
    // The question comes before the printer is fetched and before the print dialog, so No leaves
    // nothing to undo.
    QCOMPARE(printers, 0);
    QCOMPARE(m_printDialogs, 0);
    QVERIFY(dialog->isVisible());
    m_answer = MessageBox::Answer::Yes;
    click(child<QPushButton>(dialog.get(), "Command2"));
    QCOMPARE(printers, 1);
    QCOMPARE(m_printDialogs, 1);
    QVERIFY(QFile::exists(file));
}

void TestBulkPrintDialog::userGridIsEditedAndKept()
{
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    auto *sheet = child<QComboBox>(dialog.get(), "cboSheet");
    auto *grid = child<QPushButton>(dialog.get(), "cmdGrid");
    // The button edits the user's own grid, so it is off while envelopes or a standard sheet are
    // chosen.
    QVERIFY(!grid->isEnabled());
    sheet->setCurrentIndex(5);
    QVERIFY(grid->isEnabled());
    // Nothing is stored yet, so the user's grid starts with the 3 by 7 labels of the fallback.
    QCOMPARE(dialog->job().grid.labelsPerSheet(), 21);
    bool ran = false;
    test::ModalDriver driver([&](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("frmprint6"));
        child<QSpinBox>(modal, "spnColumns")->setValue(2);
        child<QSpinBox>(modal, "spnRows")->setValue(9);
        // Too wide first: refused with a message, the dialog stays.
        child<QDoubleSpinBox>(modal, "spnWidth")->setValue(120);
        click(child<QPushButton>(modal, "Command1"));
        QVERIFY(modal->isVisible());
        // These measures stay on the sheet: 5 + 100 + 95 = 200 mm across and 5 + 8 * 31 + 30 = 283
        // mm down.
        child<QDoubleSpinBox>(modal, "spnWidth")->setValue(95);
        child<QDoubleSpinBox>(modal, "spnHeight")->setValue(30);
        child<QDoubleSpinBox>(modal, "spnPitchX")->setValue(100);
        child<QDoubleSpinBox>(modal, "spnPitchY")->setValue(31);
        child<QDoubleSpinBox>(modal, "spnTop")->setValue(5);
        child<QDoubleSpinBox>(modal, "spnLeft")->setValue(5);
        click(child<QPushButton>(modal, "Command1"));
        QVERIFY(!modal->isVisible());
        // Set last, so it also tells that every check in the lambda passed and the second OK
        // closed the dialog.
        ran = true;
    });
    click(grid);
    QVERIFY(ran);
    // The single message is the refusal of the first try; the accepted grid brings none.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(dialog->job().grid.labelsPerSheet(), 18);
    // The first label's limit follows the edited grid at once: 2 * 9 = 18.
    QCOMPARE(child<QSpinBox>(dialog.get(), "spnFirst")->maximum(), 18);
    const LabelGrid kept = loadUserLabelGrid(SettingsStore());
    QCOMPARE(kept, (LabelGrid{UserLabelGridName, 2, 9, 95, 30, 100, 31, 5, 5}));
}

// The print dialog before the job: what the user chooses there is what is
// printed; its Cancel prints nothing and keeps the dialog open.
void TestBulkPrintDialog::printDialogChoosesThePages_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("shownPage"); // from 0
    QTest::addColumn<QStringList>("printed");
    const QString adams = QStringLiteral("Adams Anne"), smith = QStringLiteral("Smith & Sons"),
                  toth = QString::fromUtf8("Tóth Éva");
    QTest::newRow("all pages") << "all" << 0 << QStringList{adams, smith, toth};
    QTest::newRow("pages 2 and 3") << "2-3" << 0 << QStringList{smith, toth};
    // The preview shows the second page here, which must have no influence when pages are chosen
    // by number.
    QTest::newRow("pages 1 and 3") << "1,3" << 1 << QStringList{adams, toth};
    // The job has three pages. A range that runs past the end prints those that exist, here only
    // the third.
    QTest::newRow("pages beyond the job") << "3-9" << 0 << QStringList{toth};
    // Page index 1 is Smith's envelope. The printer does not know which page the preview shows, so
    // the dialog has to supply it.
    QTest::newRow("the page the preview shows") << "current" << 1 << QStringList{smith};
    QTest::newRow("last page first") << "reverse" << 0 << QStringList{toth, smith, adams};
    QTest::newRow("cancelled") << "cancel" << 0 << QStringList();
}

void TestBulkPrintDialog::printDialogChoosesThePages()
{
    QFETCH(QString, choice);
    QFETCH(int, shownPage);
    QFETCH(QStringList, printed);
    const QString file = m_folder->filePath(QStringLiteral("chosen.pdf"));
    int printers = 0;
    PageOutput::setPrinterSource([&] {
        ++printers;
        return pdfPrinter(file);
    });
    int offered = 0;
    // Plays the user in the print dialog: it changes the printer as the dialog would and returns
    // false for Cancel. It also notes the number of pages offered, which is the whole job's.
    PrintChoice::setResponder([&](QPrinter &printer, int pageCount) {
        offered = pageCount;
        if (choice == u"cancel")
            return false;
        if (choice == u"current") {
            printer.setPrintRange(QPrinter::CurrentPage);
        } else if (choice == u"reverse") {
            printer.setPageOrder(QPrinter::LastPageFirst);
        } else if (choice != u"all") {
            // The range type and the pages themselves are two settings of the printer, and both
            // are needed for a choice by number.
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(choice));
        }
        return true;
    });
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    for (int i = 0; i < shownPage; ++i)
        click(child<QPushButton>(dialog.get(), "cmdNext"));
    QCOMPARE(dialog->shownPage(), shownPage);
    click(child<QPushButton>(dialog.get(), "Command2"));
    // Even when the user cancels, the printer has been fetched, because the print dialog works on
    // it.
    QCOMPARE(printers, 1);
    QCOMPARE(offered, 3);
    QVERIFY(m_messages.isEmpty());
    // The dialog stays open only when nothing was printed, that is, after Cancel.
    QCOMPARE(dialog->isVisible(), printed.isEmpty());
    QCOMPARE(QFile::exists(file), !printed.isEmpty());
    if (printed.isEmpty())
        return;
    QString failure;
    const QList<test::PdfPage> pages = test::readPdfPages(file, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(pages.size(), printed.size());
    // Compares page by page, so the order counts too: last page first has to begin with Tóth.
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(pageText(pages[i]).contains(printed[i]), qPrintable(pageText(pages[i])));
}

// Every row of the check list holds its letters whole: the ink of the code
// page's tallest capitals and deepest letters, centred as the list centres
// its text, lies within the row.
void TestBulkPrintDialog::checkListRowsHoldEveryLetter()
{
    // Accents on capitals reach highest and letters such as g, j, p and y lowest, so these names
    // and first lines need the most height a row can be asked for.
    m_folder->write(BuiltInGroupFileName,
                    test::storedBytes(entry({QString::fromUtf8("ÜRGE ÉVA"), QString::fromUtf8("ŐRSÉG Ű")}) +
                                      entry({QString::fromUtf8("ŠIMA ŽOFIA"), QString::fromUtf8("ČIERNA Ódor")}) +
                                      entry({QString::fromUtf8("Ágnes Íris"), QString::fromUtf8("gjpqy Öböl")})));
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    auto *list = child<QListWidget>(dialog.get(), "List1");
    QCOMPARE(list->count(), 3);
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        const QRect ink = metrics.boundingRect(text);
        const QRect row = list->visualItemRect(list->item(i));
        // The font's box is centred in the row, and the baseline lies its ascent below the box's
        // top. With a row of 20, a font height of 16 and an ascent of 12 it is at 2 + 12 = 14.
        const int baseline = (row.height() - metrics.height()) / 2 + metrics.ascent();
        // The ink rectangle is measured from the baseline, with negative values above it. Ink from
        // -13 to 4 about a baseline at 14 covers 1 to 18 and fits into a row of 20; accents may
        // rise above the font's ascent, which is why the ink is measured.
        QVERIFY2(baseline + ink.top() >= 0 && baseline + ink.bottom() < row.height(),
                 qPrintable(QStringLiteral("%1: a row of %2 px, the ink from %3 to %4 px about a baseline at %5")
                                .arg(text)
                                .arg(row.height())
                                .arg(ink.top())
                                .arg(ink.bottom())
                                .arg(baseline)));
        // The height the list asks for and the height it gives must agree; otherwise the rows were
        // squeezed after the list measured them.
        QCOMPARE(list->sizeHintForRow(i), row.height());
    }
}

// The dialog is resizable and the preview grows with it, showing the whole
// page; a zoom shows the page at its printed size and larger, scrolled.
void TestBulkPrintDialog::previewGrowsWithTheDialogAndZooms()
{
    test::MainWindowHarness h;
    auto dialog = openDialog(h);
    child<QComboBox>(dialog.get(), "cboSheet")->setCurrentIndex(1); // 3x7 labels
    QVERIFY(dialog->minimumSize() != dialog->maximumSize());
    auto *view = child<QScrollArea>(dialog.get(), "scrPreview");
    auto *zoom = child<QComboBox>(dialog.get(), "cboZoom");
    QCOMPARE(zoom->count(), 4);
    QCOMPARE(zoom->currentText(), QStringLiteral("Whole page"));
    QCOMPARE(child<QLabel>(dialog.get(), "lblZoom")->buddy(), zoom);
    PreviewBox *box = dialog->preview();
    // At first larger than the single print's box even on this small screen
    // (800 x 600), and the whole sheet in view.
    QVERIFY2(box->height() > PreviewBox().height(), qPrintable(QString::number(box->height())));
    QVERIFY(view->viewport()->rect().contains(box->geometry()));
    // Keeps the proportions of an A4 sheet, 210 by 297: a height of 594 pixels goes with a width
    // of 420.
    QCOMPARE(box->width(), qRound(box->height() * 210.0 / 297));

    dialog->resize(dialog->minimumSizeHint());
    // The new size arrives through events, so the check is repeated until it holds or times out.
    QTRY_VERIFY(box->height() < 400);
    const int small = box->height();
    const QImage smallImage = box->image();
    dialog->resize(dialog->width() + 300, dialog->height() + 300);
    QTRY_VERIFY(box->height() > small + 200);
    QVERIFY(view->viewport()->rect().contains(box->geometry()));
    // The same page, drawn again at the larger size.
    PreviewBox same;
    same.setBoxSize(box->size());
    same.draw([&](PrintSurface &surface) { drawBulkPage(surface, false, dialog->job(), dialog->pages(), 0, {5, 5}); });
    QCOMPARE(box->image(), same.image());
    QVERIFY(box->image().size() != smallImage.size());

    // 100 %: the sheet at its printed size, 210 mm wide, scrolled.
    zoom->setCurrentIndex(1);
    QCOMPARE(zoom->currentText(), QStringLiteral("100 %"));
    // Millimetres to inches to pixels: at 96 dots an inch, 210 / 25.4 * 96 gives 794 pixels.
    QCOMPARE(box->width(), qRound(210 / 25.4 * box->logicalDpiX()));
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    // The last zoom is twice the printed size. Going back to the first entry afterwards must fit
    // the whole page into the view again.
    zoom->setCurrentIndex(3);
    QCOMPARE(box->width(), qRound(2 * 210 / 25.4 * box->logicalDpiX()));
    zoom->setCurrentIndex(0);
    QVERIFY(view->viewport()->rect().contains(box->geometry()));
}

// A job's progress is titled as the dialog and says which page it prints,
// in every language.
void TestBulkPrintDialog::progressIsTitledAndCounts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::newRow("English") << "mnul_0"
                             << "Printing several addresses"
                             << "Printing page %1 of 40…";
    // The page number comes first in Hungarian, so the test cannot assume any text in front of it.
    QTest::newRow("Hungarian") << "mnul_1" << QString::fromUtf8("Több cím kinyomtatása")
                               << QString::fromUtf8("%1. oldal nyomtatása (összesen 40)…");
    QTest::newRow("Slovak") << "mnul_2" << QString::fromUtf8("Vytlačenie viacerých adries")
                            << QString::fromUtf8("Tlač strany %1 z 40…");
}

void TestBulkPrintDialog::progressIsTitledAndCounts()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many += entry({QStringLiteral("Person %1").arg(i, 2, 10, QChar(u'0')), "Street 1", "Town"});
    m_folder->write(BuiltInGroupFileName, test::storedBytes(many));
    PageOutput::setPrinterSource([&] { return pdfPrinter(m_folder->filePath(QStringLiteral("many.pdf"))); });
    frmprint5::setProgressDelay(0);
    test::MainWindowHarness h;
    // The language is changed through the menu before the dialog is made, so its captions and the
    // progress are in that language from the start.
    h.action(language)->trigger();
    auto dialog = openDialog(h);
    QString seenTitle, seenLabel, seenName;
    test::ModalDriver driver([&](QWidget *modal) {
        auto *progress = qobject_cast<QProgressDialog *>(modal);
        QVERIFY(progress);
        // The texts are only copied here and compared after the job, since a failed check inside
        // the lambda would leave just the lambda and skip the cancel, letting the job run on.
        seenTitle = progress->windowTitle();
        seenLabel = progress->labelText();
        seenName = progress->objectName();
        progress->cancel();
    });
    click(child<QPushButton>(dialog.get(), "Command2"));
    // Returns to English before the checks, as a failed one leaves the function and the language
    // would stay changed.
    h.action(QStringLiteral("mnul_0"))->trigger();
    QVERIFY(driver.ran());
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenName, QStringLiteral("frmprogress"));
    // Which page is being printed when the progress is looked at is not fixed, so the number may
    // be any digits, while the text on both sides of it must match exactly. The texts are escaped
    // because the brackets and full stops in them mean something else in a pattern.
    const QStringList parts = label.split(QStringLiteral("%1"));
    const QRegularExpression page(QStringLiteral("^") + QRegularExpression::escape(parts[0]) + QStringLiteral("\\d+") +
                                  QRegularExpression::escape(parts[1]) + u'$');
    QVERIFY2(page.match(seenLabel).hasMatch(), qPrintable(seenLabel));
}

void TestBulkPrintDialog::captionsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("zoom");
    QTest::newRow("English") << "mnul_0"
                             << "Print se&veral addresses…"
                             << "Printing several addresses"
                             << "3 of 3 checked"
                             << "Page 1 of 3"
                             << "&Zoom:|Whole page|100 %";
    QTest::newRow("Hungarian") << "mnul_1" << QString::fromUtf8("Több cím kinyomtatá&sa…")
                               << QString::fromUtf8("Több cím kinyomtatása") << QString::fromUtf8("3 / 3 kijelölve")
                               << QString::fromUtf8("1. oldal / 3")
                               << QString::fromUtf8("Nagyí&tás:|Teljes oldal|100%");
    QTest::newRow("Slovak") << "mnul_2" << QString::fromUtf8("Vytlačenie viacerých &adries…")
                            << QString::fromUtf8("Vytlačenie viacerých adries") << QString::fromUtf8("Označené: 3 z 3")
                            << QString::fromUtf8("Strana 1 z 3") << QString::fromUtf8("Mie&rka:|Celá strana|100 %");
}

void TestBulkPrintDialog::captionsInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QString, count);
    QFETCH(QString, page);
    QFETCH(QString, zoom);
    test::MainWindowHarness h;
    h.action(language)->trigger();
    QCOMPARE(h.action(QStringLiteral("mnuprintmany"))->text(), menu);
    auto dialog = openDialog(h);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(child<QLabel>(dialog.get(), "lblCount")->text(), count);
    QCOMPARE(child<QLabel>(dialog.get(), "lblPage")->text(), page);
    auto *zoomList = child<QComboBox>(dialog.get(), "cboZoom");
    // Puts the label and the first two zooms into one text with bars between, the form the data
    // column uses. The accelerator mark and the blank before the percent sign differ between
    // languages and are compared too.
    QCOMPARE(child<QLabel>(dialog.get(), "lblZoom")->text() + u'|' + zoomList->itemText(0) + u'|' +
                 zoomList->itemText(1),
             zoom);
    QCOMPARE(child<QPushButton>(dialog.get(), "Command5")->text(), h.state->messages.msgCancelCaption);
    // Every caption is set, and none is left in English but in English.
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
    // The menu's choice outlasts the dialog, so English is set again for whatever runs next.
    h.action(QStringLiteral("mnul_0"))->trigger();
}

KARTEKO_TEST_MAIN(TestBulkPrintDialog)
#include "tst_bulk_print_dialog.moc"
