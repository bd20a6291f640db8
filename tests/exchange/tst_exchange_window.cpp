// The exchange in the main window: Import and Export in the File menu, the
// preview with its check boxes and target, the column map, a dropped file.
#include "exchange/exchange_dialogs.h"
#include "exchange/exchange_window_commands.h"

#include "common/message_box.h"
#include "common/settings_store.h"
#include "storage/catalogue_file.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/small_disk.h"
#include "support/test_fixture.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

using namespace karteko;

namespace {

// A u8 literal is an array of char8_t, a type of its own since C++20, so it does not convert to
// const char * by itself; the cast only reads the same bytes. The length is found by the closing
// zero, so a text with a zero inside would be cut there.
QByteArray utf8(const char8_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text));
}

// Reads the names from the window's list row by row, in the order shown. Compared with
// storedNames(), it tells whether the list and the group file agree, the order included.
QStringList listedNames(const Form1 &window)
{
    QStringList names;
    for (int i = 0; i < test::nameCount(window); ++i)
        names.append(test::nameAt(window, i));
    return names;
}

// Goes through the program's own decoder, so a comparison with the result is about entries and
// their order, not about the exact bytes of the file.
QStringList storedNames(const QByteArray &bytes)
{
    QStringList names;
    for (const AddressRecord &record : decodeGroupFile(bytes))
        names.append(record.name());
    return names;
}

} // namespace

// Tests of the import and export dialogs as a user meets them. A test usually sets a responder for
// the file dialog, puts a ModalDriver in place, and only then starts the import or export: that
// call stays inside the modal dialog until the driver closes it. Message boxes go to a responder
// set in init(), and the result is checked in the data folder, in the window's list and in the
// collected texts. Each test has a new data folder and cleared settings, while the folder for
// exchanged files is shared by all of them.
class ExchangeWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuItemsInEveryLanguage();
    void dialogCaptionsInEveryLanguage();
    void importThroughThePreviewThenExport();
    void selectedEntryAfterAnOutsideInsertIsNeverAnother();
    void intoTheGroupsTheFileNames();
    void intoEveryGroupAContactNamesFromAUserGroup();
    void columnMapIsAskedAndRemembered();
    void columnMapShowsHeadingsAndFirstRows_data();
    void columnMapShowsHeadingsAndFirstRows();
    void droppedFileCancelledChangesNothing();
    void badFileIsRefusedWithItsProblem();
    void aHundredThousandColumnsFitTheScreen();
    void previewPastALimitHasOKOff();
    void aFailedWriteSaysWhichFileAndWhy_data();
    void aFailedWriteSaysWhichFileAndWhy();
    void progressCountsInThreeLanguages_data();
    void progressCountsInThreeLanguages();
    void progressSaysWhatItDoesAndCancelStopsIt_data();
    void progressSaysWhatItDoesAndCancelStopsIt();

private:
    // The program's data folder, made anew by init() and dropped by cleanup(), so no group file of
    // one test is met by the next.
    std::unique_ptr<test::WorkFolder> m_folder;
    // Lives as long as the test object, so files written by one test are still there in the next.
    // QtTest runs the slots in the order declared: the test that expects "one.vcf" not to exist
    // must stay before aFailedWriteSaysWhichFileAndWhy(), which writes a file of that name.
    QTemporaryDir m_files;
    // The text of each message box since init(), oldest first. Comparing the whole list also
    // proves that no other message came.
    QStringList m_messages;

    // Puts a file for the import into m_files and returns its full path. An older file of the same
    // name is emptied first, and the file is closed on return, so its bytes are on disk before the
    // import opens it. The path comes back even when the file could not be opened.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_files.path()).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
};

// The settings are cleared before a test makes its window, because the language, the last export
// choices and the column map are kept there and would carry over from one test to the next.
void ExchangeWindowTest::init()
{
    test::clearSettings();
    m_folder = std::make_unique<test::WorkFolder>();
    m_messages.clear();
    // Answers every box with Ok and keeps only its text; the kind and the title are not recorded.
    MessageBox::setResponder([this](MessageBox::Kind, const QString &, const QString &text) {
        m_messages.append(text);
        return MessageBox::Answer::Ok;
    });
}

// Runs after the test function has returned, so the window, a local of the test, is already gone
// when the data folder is dropped.
void ExchangeWindowTest::cleanup()
{
    // The file dialog's responders capture locals of the test by reference, so they must not stay
    // set once the test has returned.
    ExchangeFileDialog::setResponder({});
    MessageBox::setResponder({});
    m_folder.reset();
}

// Changes the language of one living window three times and reads the same QAction objects each
// time, so it covers changing the language while running, not the start in a language.
void ExchangeWindowTest::menuItemsInEveryLanguage()
{
    test::MainWindowHarness h;
    QAction *print = h.action(QStringLiteral("mnuprint"));
    QAction *exportItem = h.action(QStringLiteral("mnuexport"));
    QAction *importItem = h.action(QStringLiteral("mnuimport"));
    QVERIFY(exportItem && importItem);
    const QList<QAction *> file = h.find<QMenu>(QStringLiteral("mnu1"))->actions();
    const qsizetype at = file.indexOf(print);
    QVERIFY(at >= 0);
    // Export may stand anywhere below Print, but Import must follow Export directly.
    QVERIFY(file.indexOf(exportItem) > at);
    QCOMPARE(file.indexOf(importItem), file.indexOf(exportItem) + 1);
    const std::pair<const char *, std::pair<const char8_t *, const char8_t *>> expected[] = {
        {"E", {u8"&Export…", u8"&Import…"}},
        {"H", {u8"Címek &exportálása…", u8"Címek &importálása…"}},
        {"S", {u8"&Export adries…", u8"&Import adries…"}}};
    for (const auto &[code, texts] : expected) {
        h.state->languageCode = QLatin1String(code);
        h.window->ApplyLanguage();
        QCOMPARE(exportItem->text(), QString::fromUtf8(utf8(texts.first)));
        QCOMPARE(importItem->text(), QString::fromUtf8(utf8(texts.second)));
        // The access keys are free in the File menu of every language.
        QMap<QChar, int> keys;
        // Counts the letter after the first "&" of each item, in lower case because access keys
        // ignore case: "&Export…" counts for "e", "Címek &importálása…" for "i". A text without
        // "&", or with one as its last character, adds nothing.
        for (QAction *item : file) {
            const QString text = item->text();
            const qsizetype amp = text.indexOf(u'&');
            if (!item->isSeparator() && amp >= 0 && amp + 1 < text.size())
                ++keys[text[amp + 1].toLower()];
        }
        // A count of 2 means two items answer the same key. The failure text gives the language
        // code and the letter, such as "H: e".
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(code), it.key())));
    }
}

// Makes each dialog without running it, so no driver is needed; the captions must be right as soon
// as the constructor is done.
void ExchangeWindowTest::dialogCaptionsInEveryLanguage()
{
    struct Expected
    {
        const char *code;
        const char8_t *exportTitle, *entry, *semicolons, *columnsTitle, *nothing, *line2, *importTitle, *into,
            *firstLine, *fileGroups, *cancel;
    };
    const Expected table[] = {
        // A stored language code the program does not know: the texts as
        // designed, the buttons' included.
        {"X", u8"Export", u8"The selected &entry", u8"CSV, semicolons", u8"Columns", u8"(nothing)", u8"Line 2",
         u8"Import", u8"&Into:", u8"First address line", u8"into the groups the file names", u8"&Cancel"},
        {"E", u8"Export", u8"The selected &entry", u8"CSV, semicolons", u8"Columns", u8"(nothing)", u8"Line 2",
         u8"Import", u8"&Into:", u8"First address line", u8"into the groups the file names", u8"&Cancel"},
        {"H", u8"Exportálás", u8"A &kiválasztott cím", u8"CSV, pontosvesszővel", u8"Oszlopok", u8"(semmi)", u8"2. sor",
         u8"Importálás", u8"&Hová:", u8"Első címsor", u8"a fájlban megnevezett csoportokba", u8"&Mégsem"},
        {"S", u8"Export", u8"&Vybranú adresu", u8"CSV, bodkočiarky", u8"Stĺpce", u8"(nič)", u8"2. riadok", u8"Import",
         u8"&Kam:", u8"Prvý riadok adresy", u8"do skupín uvedených v súbore", u8"&Zruš"},
    };
    for (const Expected &e : table) {
        // Written before the window is made, so that each round starts in the language of the
        // settings, unlike the menu test, which changes it afterwards.
        SettingsStore().writeText("Language", "Lang", e.code);
        test::MainWindowHarness h;
        const auto text = [](const char8_t *t) { return QString::fromUtf8(utf8(t)); };
        const QString language = QLatin1String(e.code);

        const ExportDialog exporting(*h.window);
        QCOMPARE(exporting.windowTitle(), text(e.exportTitle));
        QCOMPARE(exporting.Option1[0]->text(), text(e.entry));
        QCOMPARE(exporting.Combo1->itemText(0), QStringLiteral("vCard 4.0"));
        // The position matters as well as the text: the last of the four formats has index 3, the
        // number the export test expects to find in the settings.
        QCOMPARE(exporting.Combo1->itemText(3), text(e.semicolons));
        QCOMPARE(exporting.Combo1->count(), 4);

        // Two headings and an empty map: a column without a stored choice has to show the
        // "nothing" text.
        const ColumnMapDialog columns(*h.window, {QStringLiteral("Nev"), QStringLiteral("Tel")}, ColumnMap{});
        QCOMPARE(columns.windowTitle(), text(e.columnsTitle));
        QCOMPARE(columns.holdsTexts().size(), 12);
        // The order of these texts is relied on elsewhere: "nothing" comes first, and the keyboard
        // test reaches the name with one step down from it.
        QCOMPARE(columns.holdsTexts()[0], text(e.nothing));
        QCOMPARE(columns.holdsTexts()[3], text(e.line2));
        QCOMPARE(columns.Table1->item(1, ColumnMapDialog::HoldsColumn)->text(), text(e.nothing));

        // No contacts at all: the title, the table's headings and the choice of target have to be
        // there without a single row.
        const ImportPreviewDialog preview(*h.window, {}, true);
        QCOMPARE(preview.windowTitle(), text(e.importTitle));
        QCOMPARE(preview.Label1->text(), text(e.into));
        QCOMPARE(preview.Table1->horizontalHeaderItem(1)->text(), text(e.firstLine));
        QCOMPARE(preview.Combo1->itemText(1), text(e.fileGroups));

        // The two buttons belong to the common base class, so one loop checks all three dialogs.
        // QVERIFY2 is used for the texts because it can name the language of the failing round.
        for (const ExchangeDialog *dialog :
             std::initializer_list<const ExchangeDialog *>{&exporting, &columns, &preview}) {
            QVERIFY2(dialog->Command1->text() == QStringLiteral("&O.K."), qPrintable(language));
            QVERIFY2(dialog->Command2->text() == text(e.cancel), qPrintable(language));
            QCOMPARE(dialog->Command1->objectName(), QStringLiteral("Command1"));
            QCOMPARE(dialog->Command2->objectName(), QStringLiteral("Command2"));
        }
    }
}

// One window goes through three steps that build on each other: the import fills the built-in
// group, the group export reads it back and stores the choices, and the entry export finds those
// choices again.
void ExchangeWindowTest::importThroughThePreviewThenExport()
{
    test::MainWindowHarness h;
    const QString in = writeFile(QStringLiteral("in.csv"),
                                 utf8(u8"Name,Line 1,Line 2\r\nZoltán,Fő u. 1,Pécs\r\nÁdám,Kert u. 2,Győr\r\n"
                                      u8"Béla,Ház u. 3,Vác\r\n"));
    // Answers only a question for a file to open. A request to save would get an empty path, as if
    // the dialog had been cancelled.
    ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind kind, const QString &) {
        return kind == ExchangeFileDialog::Kind::Open ? in : QString();
    });
    bool sawPreview = false;
    // Has to exist before the action is triggered, since trigger() returns only after the preview
    // is closed.
    test::ModalDriver driver([&](QWidget *modal) {
        auto *preview = qobject_cast<ImportPreviewDialog *>(modal);
        // QVERIFY inside the lambda leaves only the lambda. The flag set after it lets the test
        // body see that the right dialog came.
        QVERIFY(preview);
        sawPreview = true;
        QCOMPARE(preview->Table1->rowCount(), 3);
        QCOMPARE(preview->Label2->text(), QStringLiteral("3 entries, 3 checked, 0 duplicates, 0 shortened, "
                                                         "0 with characters replaced, 0 skipped"));
        // Uncheck the second row with a click on its check box.
        QTableWidgetItem *item = preview->Table1->item(1, 0);
        // The preview keeps the order of the file, Zoltán, Ádám, Béla, so row 1 is Ádám; sorting
        // by name happens only in the group.
        QCOMPARE(item->text(), QString::fromUtf8(utf8(u8"Ádám")));
        // The check box stands at the left edge of the cell, so the cell's height serves as a
        // measure for its place: in a cell 24 pixels high the click lands 14 pixels from the left.
        // The rectangle is in viewport coordinates, hence the click goes to the viewport and not
        // to the table.
        const QRect cell = preview->Table1->visualItemRect(item);
        QTest::mouseClick(preview->Table1->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + cell.height() / 2 + 2, cell.center().y()));
        QCOMPARE(item->checkState(), Qt::Unchecked);
        // The summary has to follow the check box at once, before OK is pressed.
        QVERIFY(preview->Label2->text().startsWith(u"3 entries, 2 checked"));
        QTest::mouseClick(preview->Command1, Qt::LeftButton);
    });
    h.action(QStringLiteral("mnuimport"))->trigger();
    QVERIFY(driver.ran() && sawPreview);
    // Ádám was unchecked and is missing; the other two are in name order although the file has
    // Zoltán first.
    QCOMPARE(listedNames(*h.window), (QStringList{QStringLiteral("Béla"), QString::fromUtf8(utf8(u8"Zoltán"))}));
    QCOMPARE(storedNames(m_folder->read(QStringLiteral("addr0000.dat"))), listedNames(*h.window));
    QCOMPARE(m_messages, QStringList{QStringLiteral("2 entries imported.")});

    // Export the shown group as CSV with semicolons.
    const QString out = QDir(m_files.path()).filePath(QStringLiteral("out.csv"));
    // Replaces the import's responder; now only a question for a file to save gets a path.
    ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind kind, const QString &) {
        return kind == ExchangeFileDialog::Kind::Save ? out : QString();
    });
    test::ModalDriver exportDriver([&](QWidget *modal) {
        auto *dialog = qobject_cast<ExportDialog *>(modal);
        QVERIFY(dialog);
        // The shown group is the preset choice. Clicking the third option and then the second
        // again shows that the buttons exclude each other and that the final choice is the one
        // stored.
        QVERIFY(dialog->Option1[1]->isChecked());
        QTest::mouseClick(dialog->Option1[2], Qt::LeftButton);
        QTest::mouseClick(dialog->Option1[1], Qt::LeftButton);
        dialog->Combo1->setFocus();
        // End takes the list to its last format by the keyboard alone, which has to be the one
        // with semicolons.
        QTest::keyClick(dialog->Combo1, Qt::Key_End);
        QCOMPARE(dialog->Combo1->currentText(), QStringLiteral("CSV, semicolons"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    h.action(QStringLiteral("mnuexport"))->trigger();
    QVERIFY(exportDriver.ran());
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), utf8(u8"\uFEFFName;Line 1;Line 2;Line 3;Line 4;Line 5;Line 6;Line 7;Line 8;Line 9\r\n"
                                     u8"Béla;Ház u. 3;Vác;;;;;;;\r\nZoltán;Fő u. 1;Pécs;;;;;;;\r\n"));
    // Only the last message is compared, as the one from the import is still in the list.
    QCOMPARE(m_messages.last(), QStringLiteral("2 entries written to %1.").arg(QDir::toNativeSeparators(out)));
    // Both choices are stored as positions: 3 is the format's index in the list, 1 the index of
    // the option button.
    QCOMPARE(h.settings.readText(QStringLiteral("Export"), QStringLiteral("Format")), QStringLiteral("3"));
    QCOMPARE(h.settings.readText(QStringLiteral("Export"), QStringLiteral("What")), QStringLiteral("1"));

    // The selected entry as vCard 3.0; the dialog opens with the last choice.
    h.window->book().select(1);
    test::ModalDriver entryDriver([&](QWidget *modal) {
        auto *dialog = qobject_cast<ExportDialog *>(modal);
        QVERIFY(dialog);
        // Index 3 comes from the export just made. The option for the selected entry is enabled
        // because the second name, Zoltán, is selected now.
        QCOMPARE(dialog->Combo1->currentIndex(), 3);
        QVERIFY(dialog->Option1[0]->isEnabled());
        QTest::mouseClick(dialog->Option1[0], Qt::LeftButton);
        dialog->Combo1->setCurrentIndex(1);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    h.action(QStringLiteral("mnuexport"))->trigger();
    QVERIFY(entryDriver.ran());
    QFile card(out);
    QVERIFY(card.open(QIODevice::ReadOnly));
    // The whole card can be compared byte for byte because its UID is the same in every export.
    // The address lines are joined by a backslash and an "n" inside one value, not by a real line
    // end. The target is still called out.csv: the format follows the choice in the dialog, not
    // the file's extension.
    QCOMPARE(card.readAll(),
             utf8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:urn:uuid:cc24daf1-fef2-5fc7-9f08-1df570fd9127\r\n"
                  u8"FN:Zoltán\r\nN:Zoltán;;;;\r\n"
                  u8"ADR:;;Fő u. 1\\nPécs;;;;\r\nLABEL:Fő u. 1\\nPécs\r\nEND:VCARD\r\n"));
    QCOMPARE(m_messages.last(), QStringLiteral("1 entry written to %1.").arg(QDir::toNativeSeparators(out)));
}

// Another program inserts an entry above the selected one: the export of the
// selected entry never writes another person. The list is read again, the
// user is told, and the export made again writes the one chosen then.
void ExchangeWindowTest::selectedEntryAfterAnOutsideInsertIsNeverAnother()
{
    m_folder->write(QStringLiteral("addr0000.dat"), test::storedBytes(test::entries({{"Adams"}, {"Brown"}})));
    test::MainWindowHarness h;
    h.window->book().select(1); // "Brown"
    // Row 1, still selected in the window, is now Arnold in the file, and Brown has moved to row
    // 2. An export that trusted the row number would write Arnold.
    m_folder->write(QStringLiteral("addr0000.dat"),
                    test::storedBytes(test::entries({{"Adams"}, {"Arnold"}, {"Brown"}})));
    const QString out = QDir(m_files.path()).filePath(QStringLiteral("one.vcf"));
    ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind kind, const QString &) {
        return kind == ExchangeFileDialog::Kind::Save ? out : QString();
    });
    // Used twice, with a new driver for each run, because the driver must be waiting before the
    // action opens the dialog.
    const auto exportSelected = [&] {
        test::ModalDriver driver([&](QWidget *modal) {
            auto *dialog = qobject_cast<ExportDialog *>(modal);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->Option1[0], Qt::LeftButton);
            dialog->Combo1->setCurrentIndex(0);
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        });
        h.action(QStringLiteral("mnuexport"))->trigger();
        QVERIFY(driver.ran());
    };
    // The first try writes no file, tells of the outside change once, and leaves the window
    // showing all three names.
    exportSelected();
    QVERIFY(!QFile::exists(out));
    QCOMPARE(m_messages, QStringList{h.state->messages.msgChangedOutside});
    QCOMPARE(listedNames(*h.window), (QStringList{"Adams", "Arnold", "Brown"}));

    // Brown has to be selected again at its new row; the second run then writes the file.
    h.window->book().select(2);
    exportSelected();
    QFile card(out);
    QVERIFY(card.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each line, so the name is compared
    // with "\r" at its end.
    const QList<QByteArray> lines = card.readAll().split('\n');
    QCOMPARE(lines.size(), 6); // BEGIN, VERSION, UID, FN, END and the last line end
    QCOMPARE(lines[3], QByteArray("FN:Brown\r"));
}

// Starts the import with a path, without the menu and its file dialog. One card names a group that
// does not exist yet and the other names none, so a single OK has to create a group and fill two
// files.
void ExchangeWindowTest::intoTheGroupsTheFileNames()
{
    test::MainWindowHarness h;
    const QString in = writeFile(QStringLiteral("groups.vcf"),
                                 utf8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Egy\r\nCATEGORIES:Barátok\r\nEND:VCARD\r\n"
                                      u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kettő\r\nEND:VCARD\r\n"));
    test::ModalDriver driver([&](QWidget *modal) {
        auto *preview = qobject_cast<ImportPreviewDialog *>(modal);
        QVERIFY(preview);
        // Nobody touched the target: the preview itself chose the groups of the file because a
        // card names one.
        QCOMPARE(preview->Combo1->currentIndex(), 1);
        QCOMPARE(preview->Table1->item(0, 2)->text(), QString::fromUtf8(utf8(u8"Barátok (new)")));
        QCOMPARE(preview->Table1->item(1, 2)->text(), QStringLiteral("My karteko"));
        QTest::mouseClick(preview->Command1, Qt::LeftButton);
    });
    runImport(*h.window, in);
    QVERIFY(driver.ran());
    // The catalogue counts only the groups added by the user, so the built-in one, which took the
    // second card, is not part of this 1.
    QCOMPARE(h.window->book().catalogue().count(), 1);
    QCOMPARE(h.window->book().catalogue().entries[0].name, QString::fromUtf8(utf8(u8"Barátok")));
    // The new group must also have reached the menu, where the first user group is the item
    // mnua_1.
    QCOMPARE(h.action(QStringLiteral("mnua_1"))->text(), QString::fromUtf8(utf8(u8"Barátok")));
    QCOMPARE(listedNames(*h.window), QStringList{QString::fromUtf8(utf8(u8"Kettő"))});
    QCOMPARE(storedNames(m_folder->read(QStringLiteral("addr0001.dat"))), QStringList{QStringLiteral("Egy")});
}

// A contact of several groups goes into each, listed once a group in the
// preview; one that names none goes into the built-in group, as on the command
// line, even while a user group is shown.
void ExchangeWindowTest::intoEveryGroupAContactNamesFromAUserGroup()
{
    // Only the catalogue is written. The data file it names does not exist yet, so the group
    // starts empty and the import has to create the file.
    m_folder->write(CatalogueFileName, test::storedBytes({"Munka", "addr0001.dat"}));
    test::MainWindowHarness h;
    // User groups are counted from 1. With this one shown, a card without a category could wrongly
    // follow the shown group; the checks below rule that out.
    h.window->book().showGroup(1);
    const QString in =
        writeFile(QStringLiteral("groups.vcf"),
                  utf8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Egy\r\nCATEGORIES:Munka,Barátok\r\nEND:VCARD\r\n"
                       u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kettő\r\nEND:VCARD\r\n"));
    test::ModalDriver driver([&](QWidget *modal) {
        auto *preview = qobject_cast<ImportPreviewDialog *>(modal);
        QVERIFY(preview);
        QCOMPARE(preview->Combo1->currentIndex(), 1);
        // Two cards make three rows, as the first one names two groups.
        QCOMPARE(preview->Table1->rowCount(), 3);
        QStringList rows;
        for (int r = 0; r < 3; ++r)
            rows.append(preview->Table1->item(r, 0)->text() + QStringLiteral(" -> ") +
                        preview->Table1->item(r, 2)->text());
        QCOMPARE(rows, (QStringList{QStringLiteral("Egy -> Munka"), QString::fromUtf8(utf8(u8"Egy -> Barátok (new)")),
                                    QString::fromUtf8(utf8(u8"Kettő -> My karteko"))}));
        QTest::mouseClick(preview->Command1, Qt::LeftButton);
    });
    runImport(*h.window, in);
    QVERIFY(driver.ran());
    // Munka keeps the file the catalogue gives it, the new group gets the next number, and the
    // card without a category lands in addr0000.dat although Munka was on screen.
    QCOMPARE(storedNames(m_folder->read(QStringLiteral("addr0001.dat"))), QStringList{QStringLiteral("Egy")});
    QCOMPARE(storedNames(m_folder->read(QStringLiteral("addr0002.dat"))), QStringList{QStringLiteral("Egy")});
    QCOMPARE(storedNames(m_folder->read(QStringLiteral("addr0000.dat"))),
             QStringList{QString::fromUtf8(utf8(u8"Kettő"))});
}

// Imports the same file twice. The first round chooses the columns, the second must find them
// chosen. The preview is cancelled both times, so the map has to be stored when the column dialog
// is accepted, not when an import is completed.
void ExchangeWindowTest::columnMapIsAskedAndRemembered()
{
    test::MainWindowHarness h;
    const QString in = writeFile(QStringLiteral("other.csv"), QByteArray("Nev;Tel;Varos\r\nKiss;123;Pecs\r\n"));
    for (int round = 0; round < 2; ++round) {
        // Declared outside the callback that makes it, because the driver must still exist when
        // the preview opens after that callback has done its work.
        std::unique_ptr<test::ModalDriver> previewDriver;
        bool previewSeen = false;
        test::ModalDriver columns([&](QWidget *modal) {
            auto *dialog = qobject_cast<ColumnMapDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->Table1->rowCount(), 3);
            if (round == 0) {
                // The name by the keyboard: F2 opens the list of the first row, one item down.
                QCOMPARE(dialog->Table1->currentRow(), 0);
                QTest::keyClick(dialog->Table1, Qt::Key_F2);
                // The list is an editor that the table creates on demand, so it is waited for and
                // then found by its name.
                QTRY_VERIFY(dialog->Table1->findChild<QComboBox *>(QStringLiteral("Combo1")));
                auto *combo = dialog->Table1->findChild<QComboBox *>(QStringLiteral("Combo1"));
                combo->setFocus();
                QTest::keyClick(combo, Qt::Key_Down);
                dialog->setHolds(2, ColumnMap::Holds::Line2);
            } else {
                // The map chosen the first time.
                QCOMPARE(dialog->holds(0), ColumnMap::Holds::Name);
                QCOMPARE(dialog->holds(1), ColumnMap::Holds::Nothing);
                QCOMPARE(dialog->holds(2), ColumnMap::Holds::Line2);
            }
            // Put in place before OK is pressed, since that press leads to the preview.
            previewDriver = std::make_unique<test::ModalDriver>([&](QWidget *next) {
                auto *preview = qobject_cast<ImportPreviewDialog *>(next);
                QVERIFY(preview);
                previewSeen = true;
                QCOMPARE(preview->Table1->item(0, 0)->text(), QStringLiteral("Kiss"));
                QCOMPARE(preview->Table1->item(0, 1)->text(), QString());
                QTest::mouseClick(preview->Command2, Qt::LeftButton);
            });
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        });
        runImport(*h.window, in);
        QVERIFY(columns.ran());
        QTRY_VERIFY(previewSeen);
    }
    QVERIFY(!m_folder->exists(QStringLiteral("addr0000.dat")));
}

// Each heading as the file writes it (an "&" is an "&", never an access key;
// a long one whole), beside the values of the file's first three rows.
void ExchangeWindowTest::columnMapShowsHeadingsAndFirstRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected"); // per column: heading|row 1|row 2|row 3
    const QByteArray longHeading(60, 'h');
    // The quoted line break in "Ket\r\nsor" has to be shown as a space, "Ket sor", and the fourth
    // row, "Nem", must not appear at all.
    QTest::newRow("an ampersand, a long heading, more rows than shown")
        << QByteArray("Tom & Jerry;&Cim;" + longHeading +
                      "\r\nKiss;Fo u. 1;a\r\nNagy;Ady u. 2;b\r\n"
                      "Toth;\"Ket\r\nsor\";c\r\nNem;latszik;d\r\n")
        << QStringList{QStringLiteral("Tom & Jerry|Kiss|Nagy|Toth"), QStringLiteral("&Cim|Fo u. 1|Ady u. 2|Ket sor"),
                       QString::fromLatin1(longHeading) + QStringLiteral("|a|b|c")};
    // The row "x" has no second value and there is no third row. So column A gives "x", "y" and an
    // empty cell, and column C gives empty, "z" and empty, written here as "A&&B|x|y|" and
    // "C||z|".
    QTest::newRow("fewer rows than shown, the last without a line end, a short row")
        << QByteArray("A&&B,C\r\nx\r\ny,z") << QStringList{QStringLiteral("A&&B|x|y|"), QStringLiteral("C||z|")};
}

void ExchangeWindowTest::columnMapShowsHeadingsAndFirstRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    test::MainWindowHarness h;
    const QString in = writeFile(QStringLiteral("other.csv"), bytes);
    QStringList shown;
    test::ModalDriver columns([&](QWidget *modal) {
        auto *dialog = qobject_cast<ColumnMapDialog *>(modal);
        QVERIFY(dialog);
        // The table is turned on its side: each of its rows is one column of the file. The cells
        // from the heading up to the list of choices are joined by "|", and a cell without an item
        // counts as empty.
        for (int r = 0; r < dialog->Table1->rowCount(); ++r) {
            QStringList cells;
            for (int c = ColumnMapDialog::HeadingColumn; c < ColumnMapDialog::HoldsColumn; ++c) {
                const QTableWidgetItem *item = dialog->Table1->item(r, c);
                cells.append(item ? item->text() : QString());
            }
            shown.append(cells.join(u'|'));
        }
        // Cancelling ends the import here, so no preview follows and one driver is enough.
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    });
    runImport(*h.window, in);
    QVERIFY(columns.ran());
    QCOMPARE(shown, expected);
}

// Sends the drag and drop events to the window by hand. A card file is accepted, a picture is
// refused, and after Escape in the preview neither the folder nor the list has changed.
void ExchangeWindowTest::droppedFileCancelledChangesNothing()
{
    test::MainWindowHarness h;
    const QString in =
        writeFile(QStringLiteral("drop.vcf"), QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dropped\r\nEND:VCARD\r\n"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(in)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(QDir(m_files.path()).filePath(QStringLiteral("picture.png")))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    // Starts out ignored, so that an accepted state could only come from the window's own handler.
    refused.ignore();
    QApplication::sendEvent(h.window.get(), &refused);
    QVERIFY(!refused.isAccepted());

    bool seen = false;
    test::ModalDriver driver([&](QWidget *modal) {
        auto *preview = qobject_cast<ImportPreviewDialog *>(modal);
        QVERIFY(preview);
        seen = true;
        QCOMPARE(preview->Table1->rowCount(), 1);
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.window.get(), &drop);
    // The preview may open after the drop event has been handled, so the event loop runs until the
    // driver has done its work.
    QTRY_VERIFY(driver.ran());
    QVERIFY(seen);
    // The folder has to be completely empty, without even an empty group file left by the
    // cancelled import.
    QCOMPARE(m_folder->entries(), QStringList());
    QCOMPARE(test::nameCount(*h.window), 0);
}

// The card has no END line. No driver is set, because the import must stop with a message before
// any preview. Imported again after the change to Hungarian, the same file has to give the second
// message in that language.
void ExchangeWindowTest::badFileIsRefusedWithItsProblem()
{
    test::MainWindowHarness h;
    const QString in = writeFile(QStringLiteral("cut.vcf"), QByteArray("BEGIN:VCARD\r\nFN:A\r\n"));
    runImport(*h.window, in);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].startsWith(u"cut.vcf: ") && m_messages[0].contains(u"END:VCARD"), qPrintable(m_messages[0]));
    h.state->languageCode = QStringLiteral("H");
    h.window->ApplyLanguage();
    runImport(*h.window, in);
    QVERIFY2(m_messages[1].contains(QString::fromUtf8(utf8(u8"kártyának"))), qPrintable(m_messages[1]));
    QCOMPARE(m_folder->entries(), QStringList());
}

// The table gets a row for each column of the file, so a dialog sized by its content would grow
// far beyond the screen and take its buttons with it.
void ExchangeWindowTest::aHundredThousandColumnsFitTheScreen()
{
    test::MainWindowHarness h;
    constexpr int Columns = 100'000;
    QByteArray header, row;
    // Builds "C0;C1;C2…" and "v;v;v…"; the test for c leaves out the separator before the first
    // value.
    for (int c = 0; c < Columns; ++c) {
        header += (c ? ";C" : "C") + QByteArray::number(c);
        row += c ? ";v" : "v";
    }
    const QString in = writeFile(QStringLiteral("wide.csv"), header + "\r\n" + row + "\r\n");
    bool previewSeen = false;
    std::unique_ptr<test::ModalDriver> previewDriver;
    test::ModalDriver columns(
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<ColumnMapDialog *>(modal);
            QVERIFY(dialog);
            const QRect screen = dialog->screen()->availableGeometry();
            // The frame geometry includes the title bar and borders, so the whole window has to
            // fit in the free part of the screen.
            QVERIFY2(screen.contains(dialog->frameGeometry()),
                     qPrintable(QStringLiteral("%1 px tall").arg(dialog->frameGeometry().height())));
            for (QPushButton *button : {dialog->Command1, dialog->Command2}) {
                QVERIFY(button->isVisible());
                QVERIFY(screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
            }
            QCOMPARE(dialog->Table1->rowCount(), Columns);
            // Columns are counted from 0, so this is the last one, C99999. Only two of the 100,000
            // columns get a meaning.
            dialog->setHolds(Columns - 1, ColumnMap::Holds::Name);
            dialog->setHolds(7, ColumnMap::Holds::Line1);
            previewDriver = std::make_unique<test::ModalDriver>([&](QWidget *next) {
                auto *preview = qobject_cast<ImportPreviewDialog *>(next);
                QVERIFY(preview);
                previewSeen = true;
                QCOMPARE(preview->Table1->item(0, 0)->text(), QStringLiteral("v"));
                QTest::mouseClick(preview->Command2, Qt::LeftButton);
            });
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        },
        60000);
    runImport(*h.window, in);
    QVERIFY(columns.ran());
    QTRY_VERIFY(previewSeen);
    // The map is remembered, in a few bytes.
    QFile settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/Karteko/Karteko.conf"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray kept = settings.readAll();
    // One byte for each column would already make 100,000. Staying below 1,000 shows that only the
    // chosen columns are stored, each with its number, as in "99999:name".
    QVERIFY2(kept.size() < 1000, qPrintable(QString::number(kept.size())));
    QVERIFY(kept.contains("99999:name"));
}

void ExchangeWindowTest::previewPastALimitHasOKOff()
{
    // The built-in group one entry short of the 4,000,000 lines the program loads.
    m_folder->write(QStringLiteral("addr0000.dat"), QByteArray("\r\n").repeated(3'999'990));
    test::MainWindowHarness h;
    // An entry takes ten lines, so the file holds 399,999 entries. One more would make exactly
    // 4,000,000 lines and still fit; two make 4,000,010 and pass the limit.
    QList<Contact> contacts(2);
    contacts[0].formattedName = QStringLiteral("One");
    contacts[1].formattedName = QStringLiteral("Two");
    ImportPreviewDialog preview(*h.window, contacts, false);
    QVERIFY(preview.plan().limit.passed());
    QVERIFY(!preview.Command1->isEnabled());
    QVERIFY2(preview.Label2->text().contains(u"4,000,000"), qPrintable(preview.Label2->text()));
    // Unchecking does not turn it on: the import is refused whole.
    preview.Table1->item(1, 0)->setCheckState(Qt::Unchecked);
    // With "Two" unchecked the remaining entry would just fit, yet the button stays off: the limit
    // is not weighed again by the check boxes.
    QVERIFY(!preview.Command1->isEnabled());
    // Each of the empty lines is two bytes, and the file must still have its full size: making the
    // preview writes nothing.
    QCOMPARE(m_folder->read(QStringLiteral("addr0000.dat")).size(), 2 * 3'999'990);
}

// The import's progress dialog says what the import is doing; Cancel stops
// the reading and the checking (no preview, nothing changed), and the saving
// (everything saved so far put back, nothing told as a failure).
// A write the window cannot do names the file and why, in words of its own
// for a full disk and for a data folder removed while the preview was open.
void ExchangeWindowTest::aFailedWriteSaysWhichFileAndWhy_data()
{
    QTest::addColumn<bool>("isExport");
    QTest::newRow("export onto a full disk") << true;
    QTest::newRow("import into a folder removed meanwhile") << false;
}

// The two data rows take separate paths: the export branch returns early, and the code after it is
// the import.
void ExchangeWindowTest::aFailedWriteSaysWhichFileAndWhy()
{
    QFETCH(bool, isExport);
    // Written before the window is made, so that the shown group has an entry to export.
    if (isExport)
        m_folder->write(BuiltInGroupFileName, test::storedBytes(test::entry({QStringLiteral("Egy")})));
    test::MainWindowHarness h;
    if (isExport) {
        test::SmallDisk small("64k");
        // Where such a disk cannot be mounted, the row is skipped with the reason and does not
        // fail.
        if (!small.mounted())
            QSKIP(qPrintable(small.whyNot()));
        const QString out = small.filePath(QStringLiteral("out.vcf"));
        ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind, const QString &) { return out; });
        // The disk is filled before the export starts, so there is no room left for the new file.
        QVERIFY(small.fill() >= 0);
        test::ModalDriver driver([](QWidget *modal) {
            QVERIFY(qobject_cast<ExportDialog *>(modal));
            QTest::mouseClick(qobject_cast<ExportDialog *>(modal)->Command1, Qt::LeftButton);
        });
        h.action(QStringLiteral("mnuexport"))->trigger();
        QVERIFY(driver.ran());
        QCOMPARE(m_messages, QStringList{QDir::toNativeSeparators(out) +
                                         QStringLiteral(" cannot be written: the disk is full. Nothing was written.")});
        // A failed export must not leave an empty or half-written file behind.
        QVERIFY(!QFile::exists(out));
        return;
    }
    const QString in = writeFile(QStringLiteral("one.vcf"), "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Egy\r\nEND:VCARD\r\n");
    test::ModalDriver driver([&](QWidget *modal) {
        auto *preview = qobject_cast<ImportPreviewDialog *>(modal);
        QVERIFY(preview);
        // Removed while the preview is open: the file has been read and the rows are listed, but
        // nothing is saved until OK, so the error first shows in the writing.
        QVERIFY(QDir(m_folder->path()).removeRecursively());
        QTest::mouseClick(preview->Command1, Qt::LeftButton);
    });
    runImport(*h.window, in);
    QVERIFY(driver.ran());
    QCOMPARE(m_messages, QStringList{QStringLiteral("The group \"My karteko\" (addr0000.dat) cannot be written: its "
                                                    "folder no longer exists. Nothing was imported.")});
}

// The progress window's counts in each language's plural forms.
void ExchangeWindowTest::progressCountsInThreeLanguages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("checking");
    QTest::addColumn<QString>("saving");
    struct Row
    {
        const char *code;
        int n;
        const char8_t *checking, *saving;
    };
    // The counts are chosen for the plural forms. Slovak changes the word at 1, 2 and 5 (adresu,
    // adresy, adries), and 0 and 21 take the form of 5, so 21 must not be treated like 1. English
    // has one form for 1 and another for the rest, and Hungarian keeps the same word after any
    // number.
    const Row rows[] = {
        {"E", 0, u8"Checking 0 entries…", u8"Saving 0 entries…"},
        {"E", 1, u8"Checking 1 entry…", u8"Saving 1 entry…"},
        {"E", 2, u8"Checking 2 entries…", u8"Saving 2 entries…"},
        {"E", 5, u8"Checking 5 entries…", u8"Saving 5 entries…"},
        {"E", 21, u8"Checking 21 entries…", u8"Saving 21 entries…"},
        {"H", 0, u8"0 cím ellenőrzése…", u8"0 cím mentése…"},
        {"H", 1, u8"1 cím ellenőrzése…", u8"1 cím mentése…"},
        {"H", 2, u8"2 cím ellenőrzése…", u8"2 cím mentése…"},
        {"H", 5, u8"5 cím ellenőrzése…", u8"5 cím mentése…"},
        {"H", 21, u8"21 cím ellenőrzése…", u8"21 cím mentése…"},
        {"S", 0, u8"Kontrolujem 0 adries…", u8"Ukladám 0 adries…"},
        {"S", 1, u8"Kontrolujem 1 adresu…", u8"Ukladám 1 adresu…"},
        {"S", 2, u8"Kontrolujem 2 adresy…", u8"Ukladám 2 adresy…"},
        {"S", 5, u8"Kontrolujem 5 adries…", u8"Ukladám 5 adries…"},
        {"S", 21, u8"Kontrolujem 21 adries…", u8"Ukladám 21 adries…"},
    };
    // Names each row by code and count, such as "S 21", so a failure tells the language and the
    // number.
    for (const Row &row : rows)
        QTest::addRow("%s %d", row.code, row.n)
            << QString::fromLatin1(row.code) << row.n << QString::fromUtf8(utf8(row.checking))
            << QString::fromUtf8(utf8(row.saving));
}

void ExchangeWindowTest::progressCountsInThreeLanguages()
{
    QFETCH(QString, code);
    QFETCH(int, n);
    QFETCH(QString, checking);
    QFETCH(QString, saving);
    SettingsStore().writeText("Language", "Lang", code);
    test::MainWindowHarness h;
    // Made directly with a count, without an import: the label has to be complete as soon as the
    // object exists.
    ImportProgress checkingProgress(h.window.get(), *h.state, ImportProgress::Step::Checking, n);
    QCOMPARE(checkingProgress.dialog().labelText(), checking);
    ImportProgress savingProgress(h.window.get(), *h.state, ImportProgress::Step::Saving, n);
    QCOMPARE(savingProgress.dialog().labelText(), saving);
}

// The expected steps are the labels seen up to the cancelled one: cancelling at the checking gives
// the first two, at the saving all three. With 0 the button is pressed on the first sight of the
// step, with 600 or 700 only when its bar has come that far.
void ExchangeWindowTest::progressSaysWhatItDoesAndCancelStopsIt_data()
{
    QTest::addColumn<QString>("cancelAt");  // the step whose Cancel is pressed; empty: none
    QTest::addColumn<int>("afterPermille"); // pressed once the dialog has come this far
    QTest::addColumn<QStringList>("steps");
    const QStringList all{QStringLiteral("Reading big.csv…"), QStringLiteral("Checking 20000 entries…"),
                          QStringLiteral("Saving 20000 entries…")};
    QTest::newRow("reading") << "Reading" << 0 << all.mid(0, 1);
    QTest::newRow("checking") << "Checking" << 0 << all.mid(0, 2);
    QTest::newRow("checking, while the entries are listed") << "Checking" << 600 << all.mid(0, 2);
    QTest::newRow("saving, before any file") << "Saving" << 0 << all;
    // At 700 of 1000 part of the saving is already done, so here Cancel has to put written files
    // back and not merely stop.
    QTest::newRow("saving, after the list of groups and a group") << "Saving" << 700 << all;
    QTest::newRow("no cancel") << "" << 0 << all;
}

// Watches the import with a timer instead of a ModalDriver, because several progress dialogs and
// the preview come one after the other inside a single runImport() call.
void ExchangeWindowTest::progressSaysWhatItDoesAndCancelStopsIt()
{
    QFETCH(QString, cancelAt);
    QFETCH(int, afterPermille);
    QFETCH(QStringList, steps);
    test::MainWindowHarness h;
    QByteArray csv("Name,Line 1,Group\r\n");
    const char *const groups[] = {"A", "B", "C"};
    // The groups take turns: entry 0 goes to A, 1 to B, 2 to C and 3 to A again. That gives 6,667
    // entries in A and in B and 6,666 in C, so the saving has three groups to write.
    for (int i = 0; i < 20000; ++i)
        csv += "Name " + QByteArray::number(i) + ",Line " + QByteArray::number(i) + ',' + groups[i % 3] + "\r\n";
    const QString in = writeFile(QStringLiteral("big.csv"), csv);
    // Taken after the window is made, so the comparison at the end shows only what the import left
    // behind.
    const QStringList before = m_folder->entries();
    // Shown at once here, so that a test needs no large file.
    ImportProgress::setShownAfter(0);
    // The delay is a static setting and would reach later tests. The guard puts it back even when
    // a failed check returns early.
    const auto restore = qScopeGuard([] { ImportProgress::setShownAfter(1000); });
    QStringList seen;
    bool previewShown = false;
    QTimer poll;
    // With an interval of 0 the timer fires each time the event loop runs, also inside the import,
    // so short steps can be seen as well.
    poll.setInterval(0);
    QElapsedTimer deadline;
    deadline.start();
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(top);
            if (!progress || !progress->isVisible() || progress->objectName() != u"frmprogress")
                continue;
            // The poll meets the same label many times. Keeping only its first sight leaves the
            // steps in the order they appeared.
            if (!seen.contains(progress->labelText()))
                seen.append(progress->labelText());
            // Until the bar has reached the wanted value, the press is left to a later round of
            // the poll. The dialog's button is its Cancel, and an empty cancelAt never presses it.
            if (!cancelAt.isEmpty() && progress->labelText().startsWith(cancelAt) && progress->value() >= afterPermille)
                if (auto *cancel = progress->findChild<QPushButton *>())
                    QTest::mouseClick(cancel, Qt::LeftButton);
            // While a progress dialog is visible, the preview is not looked for.
            return;
        }
        if (auto *preview = qobject_cast<ImportPreviewDialog *>(QApplication::activeModalWidget())) {
            // The poll sees the open preview more than once; the flag makes sure that OK is
            // pressed a single time.
            if (!previewShown && preview->isVisible()) {
                previewShown = true;
                // Pressed from an event of its own: the saving's progress is
                // then seen by this poll.
                QTimer::singleShot(0, preview->Command1,
                                   [button = preview->Command1] { QTest::mouseClick(button, Qt::LeftButton); });
            }
        }
        // Keeps a stuck run from waiting forever: after a minute each round closes the dialog on
        // top, so that runImport() can return and the checks below can fail.
        if (deadline.elapsed() > 60000 && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    poll.start();
    runImport(*h.window, in);
    poll.stop();
    QCOMPARE(seen, steps);
    // The preview comes between the checking and the saving, so it is seen only when Cancel is
    // pressed during the saving or not at all.
    QCOMPARE(previewShown, cancelAt.isEmpty() || cancelAt == u"Saving");
    if (cancelAt.isEmpty()) {
        QCOMPARE(m_messages, QStringList{QStringLiteral("20000 entries imported.")});
        QCOMPARE(h.window->book().catalogue().count(), 3);
        return;
    }
    // Stopped: every file as it was, the book too, and no failure told.
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(m_folder->entries(), before);
    // The groups A, B and C are created during the saving. After Cancel the window's own catalogue
    // has to be without them too, not only the folder.
    QCOMPARE(h.window->book().catalogue().count(), 0);
}

// The moc file included below is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
KARTEKO_TEST_MAIN(ExchangeWindowTest)
#include "tst_exchange_window.moc"
