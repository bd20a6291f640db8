// The file name the export's file dialog proposes: the shown group's name,
// made safe for a file name, with the format's suffix.
#include "exchange/exchange_dialogs.h"
#include "exchange/exchange_window_commands.h"
#include "exchange/writers.h"

#include "book/group_operations.h"
#include "common/message_box.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "support/modal_driver.h"
#include "support/storage_support.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace karteko;

// Checks the file name proposed for an export in two ways: by calling proposedExportName with a
// table of group names, and by triggering the export action, filling in the dialog and catching
// the name handed to the file dialog. Each data function feeds the test of the same name through
// QFETCH, so column names and types have to agree within a pair. Qt Test calls init and cleanup
// around every data row, so each row starts with a new work folder, and the dialog test can create
// the group Rodina again each time.
class ExportFileNameTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void madeSafe_data();
    void madeSafe();
    void proposedByTheDialog_data();
    void proposedByTheDialog();

private:
    std::unique_ptr<test::WorkFolder> m_folder;
};

void ExportFileNameTest::init()
{
    test::clearSettings();
    m_folder = std::make_unique<test::WorkFolder>();
    MessageBox::setResponder([](MessageBox::Kind, const QString &, const QString &) { return MessageBox::Answer::Ok; });
}

void ExportFileNameTest::cleanup()
{
    // The responder set by proposedByTheDialog refers to a local variable of that function, so it
    // must not outlive the row. Clearing it here also covers a row that returned early on a failed
    // check.
    ExchangeFileDialog::setResponder({});
    MessageBox::setResponder({});
    m_folder.reset();
}

void ExportFileNameTest::madeSafe_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("vcard");
    QTest::addColumn<QString>("name");
    QTest::newRow("a name") << QStringLiteral("Rodina") << true << QStringLiteral("Rodina.vcf");
    QTest::newRow("csv") << QStringLiteral("Rodina") << false << QStringLiteral("Rodina.csv");
    QTest::newRow("accents and blanks") << QStringLiteral("Barátok és ügyfelek") << true
                                        << QStringLiteral("Barátok és ügyfelek.vcf");
    // Each separator becomes one underscore, which gives .._Work_old_x, and the leading dots are
    // dropped.
    QTest::newRow("path separators") << QStringLiteral("../Work/old\\x") << true << QStringLiteral("_Work_old_x.vcf");
    // Refused characters are replaced one for one and runs are not merged: the question mark and
    // the quote before D give two underscores.
    QTest::newRow("characters other systems refuse")
        << QStringLiteral("A:B*C?\"D\"<E>|F") << false << QStringLiteral("A_B_C__D__E__F.csv");
    QTest::newRow("a hidden name") << QStringLiteral(".profile") << true << QStringLiteral("profile.vcf");
    // A blank follows the dot at the end, so both have to be stripped together; taking off dots
    // first and blanks afterwards would leave "Munka." behind.
    QTest::newRow("dots and blanks around") << QStringLiteral("  Munka. ") << true << QStringLiteral("Munka.vcf");
    QTest::newRow("a control character") << QStringLiteral("Tab\there") << true << QStringLiteral("Tab_here.vcf");
    // Stripping the dots leaves an empty name, for which Karteko is used.
    QTest::newRow("nothing left") << QStringLiteral("..") << true << QStringLiteral("Karteko.vcf");
    QTest::newRow("no group") << QString() << false << QStringLiteral("Karteko.csv");
}

void ExportFileNameTest::madeSafe()
{
    QFETCH(QString, group);
    QFETCH(bool, vcard);
    QFETCH(QString, name);
    QCOMPARE(proposedExportName(group, vcard), name);
}

void ExportFileNameTest::proposedByTheDialog_data()
{
    QTest::addColumn<bool>("showGroup");
    QTest::addColumn<int>("scope");  // the export dialog's option: 0 the entry, 1 the group, 2 all groups
    QTest::addColumn<int>("format"); // its list: 0 vCard 4.0 … 2 CSV
    QTest::addColumn<QString>("suggested");
    QTest::newRow("the group as vCard") << true << 1 << 0 << QStringLiteral("Rodina.vcf");
    QTest::newRow("the group as CSV") << true << 1 << 2 << QStringLiteral("Rodina.csv");
    // Exporting a single entry still proposes the name of the group it is shown in.
    QTest::newRow("an entry of the group") << true << 0 << 0 << QStringLiteral("Rodina.vcf");
    QTest::newRow("every group") << true << 2 << 0 << QStringLiteral("Karteko.vcf");
    QTest::newRow("the built-in group") << false << 1 << 0 << QStringLiteral("Karteko.vcf");
}

void ExportFileNameTest::proposedByTheDialog()
{
    QFETCH(bool, showGroup);
    QFETCH(int, scope);
    QFETCH(int, format);
    QFETCH(QString, suggested);
    {
        // The Disk exists only within this block, so the files are written and it is gone before
        // the main window is created.
        Disk disk;
        const GroupCommitResult made = commitNewGroup(disk, GroupCatalogue{}, QStringLiteral("Rodina"));
        QCOMPARE(made.outcome, GroupCommit::Done);
        AddressRecord entry;
        entry.lines[0] = QStringLiteral("Kovács János");
        // The same entry goes into the group files at positions 1 and 0, so there is one to export
        // whether the row shows Rodina or the built-in group.
        QVERIFY(saveGroupFile(disk, ownDataFile(loadSortedCatalogue(disk), 1), {entry}));
        QVERIFY(saveGroupFile(disk, ownDataFile(loadSortedCatalogue(disk), 0), {entry}));
    }
    test::MainWindowHarness h;
    if (showGroup)
        h.window->book().showGroup(1, 0);
    else
        h.window->book().select(0);
    QString proposed;
    // This responder and the driver below have to be in place before the action is triggered,
    // because the dialogs open during that call.
    ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind kind, const QString &name) {
        if (kind == ExchangeFileDialog::Kind::Save)
            proposed = name;
        return QString(); // cancelled: nothing is written
    });
    test::ModalDriver driver([&](QWidget *modal) {
        auto *dialog = qobject_cast<ExportDialog *>(modal);
        QVERIFY(dialog);
        dialog->Option1[size_t(scope)]->setChecked(true);
        dialog->Combo1->setCurrentIndex(format);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    h.action(QStringLiteral("mnuexport"))->trigger();
    QVERIFY(driver.ran());
    // The name proposed, in a folder of the user's, never the data folder.
    QCOMPARE(QFileInfo(proposed).fileName(), suggested);
    QVERIFY(QFileInfo(proposed).absolutePath() != QDir::currentPath());
}

KARTEKO_TEST_MAIN(ExportFileNameTest)
#include "tst_export_file_name.moc"
