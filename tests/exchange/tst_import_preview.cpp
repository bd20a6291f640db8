// The import preview as a keyboard and screen-reader user meets it: Tab
// through its controls, Space on an entry, the names a screen reader reads,
// the whole text of a cut cell, every group as a target, and the ten lines of
// the current entry.
#include "exchange/exchange_dialogs.h"
#include "exchange/exchange_window_commands.h"

#include "common/message_box.h"
#include "storage/group_file.h"
#include "support/modal_driver.h"
#include "support/window_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace karteko;

namespace {

// Drives the import preview mainly through keys, accessibility queries and tooltip events, then
// checks what was stored. A test joins vCards built by card and hands them to preview, which
// writes them to a file, calls runImport and runs the test's callback on the open dialog. Checks
// inside the callback see the preview, while those after preview returns see the group files in
// the work folder. Keys sent by press go to whatever has the focus, so the steps of a callback
// depend on the focus and current row left by the steps before.
QString fromUtf8(const char8_t *text)
{
    // No length is passed, so the text has to end in a zero byte.
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

// Makes one complete vCard, so several can be joined with + into one file. City and postal code
// are fixed, which is why the expected entries below carry the line "81101 Bratislava". Nothing is
// escaped: a semicolon in the street, for example, would start the next address part.
QByteArray card(const char8_t *name, const char8_t *street, const char8_t *groups = u8"")
{
    QByteArray bytes = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + fromUtf8(name).toUtf8() + "\r\nADR:;;" +
                       fromUtf8(street).toUtf8() + ";Bratislava;;81101;\r\n";
    // With an empty groups text the CATEGORIES line is left out altogether, so the card names no
    // group.
    if (*groups)
        bytes += "CATEGORIES:" + fromUtf8(groups).toUtf8() + "\r\n";
    return bytes + "END:VCARD\r\n";
}

// Reduces a group file to its names in stored order, so one comparison checks which entries are
// there, how many and in what order.
QStringList storedNames(const QByteArray &bytes)
{
    QStringList names;
    for (const AddressRecord &record : decodeGroupFile(bytes))
        names.append(record.name());
    return names;
}

// Sends the key to the focused widget rather than to a chosen one, so a wrong focus shows up as a
// wrong result. If nothing has the focus, QVERIFY records the failure but returns only from this
// helper; the caller carries on.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key(key), modifiers);
}

// Sends the tooltip event directly instead of waiting for a resting mouse. The position is in the
// widget's own coordinates, and the result is a null string if no tooltip appears.
QString tipAt(QWidget *widget, QPoint at)
{
    // An earlier tooltip may take a moment to disappear. Without the wait its text could be taken
    // for the answer to this event; if it stays, the returned phrase matches no expected text.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(an earlier tooltip stayed)");
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Returns the name a screen reader gets for a cell. Each lookup may yield null, and then "(no
// cell)" is returned, so the caller's comparison fails with a readable text instead of a crash.
QString cellName(QTableWidget *table, int row, int column)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface *cells = node ? node->tableInterface() : nullptr;
    QAccessibleInterface *cell = cells ? cells->cellAt(row, column) : nullptr;
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

} // namespace

class ImportPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabAndSpaceReachEverythingWithoutTheMouse();
    void screenReaderReadsTheTableAndEachRow();
    void cutCellShowsItsWholeText();
    void intoOffersEveryGroupAndPlansAgain();
    void currentEntryShowsItsTenLines();

private:
    std::unique_ptr<test::WorkFolder> m_folder;
    // Holds the file to be imported, apart from the work folder. It lasts as long as the test
    // object, so the tests overwrite the same cards.vcf in turn.
    QTemporaryDir m_files;
    QStringList m_messages;

    // Imports the cards through the preview, on which `work` runs.
    void preview(test::MainWindowHarness &h, const QByteArray &cards,
                 const std::function<void(ImportPreviewDialog *)> &work)
    {
        const QString path = QDir(m_files.path()).filePath(QStringLiteral("cards.vcf"));
        QFile file(path);
        // Truncating matters because an earlier test may have left a longer file, whose end would
        // otherwise remain behind the new cards.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(cards), cards.size());
        // Closing flushes the buffered bytes, so that runImport reads the whole file.
        file.close();
        // A failed QVERIFY in the lambda leaves only the lambda. This flag tells whether the
        // dialog had the right type and became active, so that work was reached.
        bool ran = false;
        test::ModalDriver driver([&](QWidget *modal) {
            auto *dialog = qobject_cast<ImportPreviewDialog *>(modal);
            QVERIFY(dialog);
            // The application has a focus widget only while one of its windows is active, and
            // press depends on it, so work must not start earlier.
            QVERIFY(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }));
            ran = true;
            work(dialog);
        });
        runImport(*h.window, path);
        QVERIFY(driver.ran() && ran);
    }
};

void ImportPreviewTest::init()
{
    test::clearSettings();
    m_folder = std::make_unique<test::WorkFolder>();
    m_messages.clear();
    // The responder captures this object, so cleanup has to remove it again. Every message is
    // answered with Ok and its text kept.
    MessageBox::setResponder([this](MessageBox::Kind, const QString &, const QString &text) {
        m_messages.append(text);
        return MessageBox::Answer::Ok;
    });
}

void ImportPreviewTest::cleanup()
{
    MessageBox::setResponder({});
    QToolTip::hideText();
    m_folder.reset();
}

// Tab and Shift+Tab go round the table, "Into", O.K. and Cancel; Space
// checks and unchecks the current entry whichever of its cells is current;
// O.K. by the keyboard imports the checked ones.
void ImportPreviewTest::tabAndSpaceReachEverythingWithoutTheMouse()
{
    test::MainWindowHarness h;
    preview(h, card(u8"Adams", u8"1 Main St") + card(u8"Brown", u8"High St") + card(u8"Clark", u8"Low St"),
            [&](ImportPreviewDialog *dialog) {
                // The table has the focus from the start, so the user can check entries without
                // pressing Tab first.
                QCOMPARE(QApplication::focusWidget(), dialog->Table1);
                // The round ends on the table where it began: four Tab presses come back to it,
                // which is also where the Shift+Tab round below has to start. Object names are
                // compared so that a failure says which control was reached.
                const QList<QWidget *> round{dialog->Combo1, dialog->Command1, dialog->Command2, dialog->Table1};
                for (QWidget *next : round) {
                    press(Qt::Key_Tab);
                    QCOMPARE(QApplication::focusWidget()->objectName(), next->objectName());
                }
                for (QWidget *previous :
                     QList<QWidget *>{dialog->Command2, dialog->Command1, dialog->Combo1, dialog->Table1}) {
                    press(Qt::Key_Backtab, Qt::ShiftModifier);
                    QCOMPARE(QApplication::focusWidget()->objectName(), previous->objectName());
                }
                QCOMPARE(dialog->Table1->currentRow(), 0);
                press(Qt::Key_Space);
                QCOMPARE(dialog->Table1->item(0, 0)->checkState(), Qt::Unchecked);
                // All three entries start checked, so unchecking Adams leaves two, and the label
                // has to follow at once.
                QVERIFY2(dialog->Label2->text().contains(QStringLiteral("2 checked")),
                         qPrintable(dialog->Label2->text()));
                press(Qt::Key_Space);
                QCOMPARE(dialog->Table1->item(0, 0)->checkState(), Qt::Checked);
                // The second entry, from its second cell.
                press(Qt::Key_Down);
                press(Qt::Key_Right);
                QCOMPARE(dialog->Table1->currentRow(), 1);
                press(Qt::Key_Space);
                QCOMPARE(dialog->Table1->item(1, 0)->checkState(), Qt::Unchecked);
                // From the table the first Tab reaches the list of targets and the second the O.K.
                // button, as in the round above.
                press(Qt::Key_Tab);
                press(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), dialog->Command1);
                press(Qt::Key_Space);
                // Waits for the dialog to close, since hiding may need further events to be
                // processed.
                QTRY_VERIFY(!dialog->isVisible());
            });
    // Adams was unchecked and checked again, while Brown was left unchecked, so only Adams and
    // Clark arrive.
    QCOMPARE(storedNames(m_folder->read(QStringLiteral("addr0000.dat"))), (QStringList{"Adams", "Clark"}));
}

void ImportPreviewTest::screenReaderReadsTheTableAndEachRow()
{
    test::MainWindowHarness h;
    // The same card twice: the second is a duplicate, left unchecked.
    const QByteArray bira = card(u8"Bíró Ján", u8"Štúrova 39.");
    preview(h, bira + bira, [&](ImportPreviewDialog *dialog) {
        QCOMPARE(dialog->Table1->accessibleName(), QStringLiteral("Entries in the file"));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(dialog->Table1);
        QVERIFY(table && table->tableInterface());
        const QStringList columns{"Name", "First address line", "Group", "Marks"};
        for (int c = 0; c < columns.size(); ++c)
            QCOMPARE(table->tableInterface()->columnDescription(c), columns[c]);
        // The first cell's name speaks for the whole row: name, first address line, group, marks
        // if there are some, and the check state. This row has no mark, so the group is followed
        // directly by "checked".
        QCOMPARE(cellName(dialog->Table1, 0, 0), fromUtf8(u8"Bíró Ján, Štúrova 39., My karteko, checked"));
        QCOMPARE(cellName(dialog->Table1, 1, 0),
                 fromUtf8(u8"Bíró Ján, Štúrova 39., My karteko, duplicate, not checked"));
        // An empty cell reads as empty.
        QCOMPARE(cellName(dialog->Table1, 0, 3), QStringLiteral("(empty)"));
        // The check box's name follows its state.
        dialog->Table1->setCurrentCell(1, 1);
        // The current cell is in the second column, yet Space toggles the check box in the first.
        // The duplicate mark stays in the name and only its end changes, so a duplicate can still
        // be chosen by hand.
        press(Qt::Key_Space);
        QCOMPARE(cellName(dialog->Table1, 1, 0), fromUtf8(u8"Bíró Ján, Štúrova 39., My karteko, duplicate, checked"));
        // "Into" is named by its label.
        QCOMPARE(dialog->Combo1->accessibleName(), QStringLiteral("Into:"));
    });
}

// A cell too narrow for its text shows the whole text as its tooltip and
// gives it whole to a screen reader; a cell that fits shows no tooltip.
void ImportPreviewTest::cutCellShowsItsWholeText()
{
    test::MainWindowHarness h;
    const QString longName = QStringLiteral("Wolfgang Amadeus Mozart-Wellington-Worthington Jr");
    const QString longStreet = QStringLiteral("Werkstattweg Wolkenkratzerwand Wellenwiesenweg 99");
    // The byte arrays made by toUtf8 live until this whole call ends, and card copies their text,
    // so the pointers passed here stay valid while they are read.
    preview(h,
            card(reinterpret_cast<const char8_t *>(longName.toUtf8().constData()),
                 reinterpret_cast<const char8_t *>(longStreet.toUtf8().constData())) +
                card(u8"Ada", u8"Main St"),
            [&](ImportPreviewDialog *dialog) {
                QTableWidget *table = dialog->Table1;
                QCOMPARE(table->item(0, 0)->text(), longName);
                QCOMPARE(table->item(0, 1)->text(), longStreet);
                for (int c : {0, 1}) {
                    const QRect cell = table->visualRect(table->model()->index(0, c));
                    // Makes sure the text really is cut. If the column were wide enough, the
                    // tooltip check below would not be testing a cut cell.
                    QVERIFY(table->fontMetrics().horizontalAdvance(table->item(0, c)->text()) > cell.width());
                    // visualRect gives coordinates of the viewport, so the event has to go to the
                    // viewport and not to the table itself.
                    QCOMPARE(tipAt(table->viewport(), cell.center()), table->item(0, c)->text());
                    // The short entry in the same column is the counterpart: its text fits, so no
                    // tooltip may appear.
                    const QRect shortCell = table->visualRect(table->model()->index(1, c));
                    QCOMPARE(tipAt(table->viewport(), shortCell.center()), QString());
                }
                // The street's cell is named by its full text alone, whereas the first cell puts
                // the name and the street together at the start of the row's name.
                QCOMPARE(cellName(table, 0, 1), longStreet);
                QVERIFY(cellName(table, 0, 0).startsWith(longName + QStringLiteral(", ") + longStreet));
            });
}

// "Into" offers the shown group, the groups the file names, then every other
// group; another target plans the import again: the Group column and the
// duplicates follow it, and O.K. imports into it.
void ImportPreviewTest::intoOffersEveryGroupAndPlansAgain()
{
    // The catalogue lists pairs of group name and file, so Home is group 1 in addr0001.dat and
    // Work is group 2 in addr0002.dat.
    m_folder->write(QStringLiteral("address.dat"), test::storedBytes({"Home", "addr0001.dat", "Work", "addr0002.dat"}));
    // Home already holds the entry that the second card describes, which makes that card a
    // duplicate only when Home is the target.
    m_folder->write(QStringLiteral("addr0001.dat"),
                    test::storedBytes(test::entry({"Brown", "High St", "81101 Bratislava"})));
    test::MainWindowHarness h;
    h.window->book().showGroup(2); // Work
    preview(h, card(u8"Adams", u8"1 Main St", u8"Friends") + card(u8"Brown", u8"High St"),
            [&](ImportPreviewDialog *dialog) {
                QStringList targets;
                for (int i = 0; i < dialog->Combo1->count(); ++i)
                    targets << dialog->Combo1->itemText(i);
                QCOMPARE(targets, (QStringList{"Work", "into the groups the file names", "My karteko", "Home"}));
                // The groups named by the file are preselected, ahead of the shown group Work.
                // Adams therefore goes to Friends, which does not exist yet, and Brown to the
                // built-in group.
                QCOMPARE(dialog->Combo1->currentIndex(), 1);
                QCOMPARE(dialog->Table1->item(0, 2)->text(), QStringLiteral("Friends (new)"));
                QCOMPARE(dialog->Table1->item(1, 2)->text(), QStringLiteral("My karteko")); // names no group
                // Brown is stored in Home but not in My karteko, so under this plan it carries no
                // mark.
                QCOMPARE(dialog->Table1->item(1, 3)->text(), QString());

                dialog->Combo1->setFocus();
                // End jumps to the last target in the list, changing the choice through the
                // keyboard as a user would.
                QTest::keyClick(dialog->Combo1, Qt::Key_End); // Home
                QCOMPARE(dialog->Combo1->currentText(), QStringLiteral("Home"));
                for (int r = 0; r < 2; ++r)
                    QCOMPARE(dialog->Table1->item(r, 2)->text(), QStringLiteral("Home"));
                // Brown is already in Home.
                QCOMPARE(dialog->Table1->item(1, 3)->text(), QStringLiteral("duplicate"));
                // Planning again changes the check state along with the mark: Brown, now a
                // duplicate, is no longer selected for import.
                QCOMPARE(dialog->Table1->item(1, 0)->checkState(), Qt::Unchecked);
                QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            });
    // Adams was added to Home, and Brown appears once because its card was left unchecked.
    QCOMPARE(storedNames(m_folder->read(QStringLiteral("addr0001.dat"))), (QStringList{"Adams", "Brown"}));
    // The group Friends was only part of the first plan. Since the import went into Home, no third
    // group file appears and the catalogue still counts two groups, Home and Work.
    QVERIFY(!m_folder->exists(QStringLiteral("addr0003.dat")));
    QCOMPARE(h.window->book().catalogue().count(), 2);
}

// Beneath the table, the current entry's ten lines, following the current row.
void ImportPreviewTest::currentEntryShowsItsTenLines()
{
    test::MainWindowHarness h;
    preview(h, card(u8"Adams", u8"1 Main St") + card(u8"Brown", u8"High St"), [&](ImportPreviewDialog *dialog) {
        auto *lines = dialog->findChild<QLabel *>(QStringLiteral("Label3"));
        QVERIFY(lines && lines->isVisible());
        QCOMPARE(lines->geometry().top() > dialog->Table1->geometry().bottom(), true);
        QCOMPARE(lines->accessibleName(), QStringLiteral("Lines of the current entry"));
        // The entry's third line puts the postal code before the city, although the card's address
        // gives the city first.
        QStringList expected = test::entry({"Adams", "1 Main St", "81101 Bratislava"});
        // Comparing whole lists also compares the number of lines, so blank lines below the
        // address count too.
        QCOMPARE(lines->text().split(u'\n'), expected);
        // All ten lines have room.
        QVERIFY(lines->contentsRect().height() >= lines->fontMetrics().lineSpacing() * 10);
        // press sends the key to the focused widget, so the table needs the focus for Down to move
        // from Adams to Brown.
        dialog->Table1->setFocus();
        press(Qt::Key_Down);
        expected = test::entry({"Brown", "High St", "81101 Bratislava"});
        QCOMPARE(lines->text().split(u'\n'), expected);
        // The lines are for reading only; other ways of interacting with the text, such as
        // selecting it, are not ruled out here.
        QVERIFY(!(lines->textInteractionFlags() & Qt::TextEditable));
    });
}

KARTEKO_TEST_MAIN(ImportPreviewTest)
#include "tst_import_preview.moc"
