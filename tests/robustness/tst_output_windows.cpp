// The window's outputs: the export and the PDF save of both print dialogs
// refuse the program's own files and special files with the error box, write
// nothing, and open their file dialogs in the documents folder (then in the
// folder last written to), never in the data folder.
#include "common/message_box.h"
#include "common/settings_store.h"
#include "exchange/exchange_dialogs.h"
#include "exchange/exchange_window_commands.h"
#include "printing/bulk_print_dialog.h"
#include "printing/page_output.h"
#include "printing/print_dialog.h"
#include "support/modal_driver.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace karteko;

namespace {

// Drives the main window and its dialogs with real mouse clicks and answers, in the user's place,
// the boxes they open. For each row init makes new folders and installs responders that choose
// files, answer messages and report no printer; the error texts gather in m_errors. A test
// prepares a target, opens the window, takes a snapshot, clicks, and then checks the errors and a
// second snapshot. The responders must be in place before the click, and cleanup takes them away
// again. File contents are read only from regular files, since opening a FIFO would block.
QByteArray contentsOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "absent";
    // A link is recorded by its kind alone. If a save put a regular file in its place, the entry
    // would hold that file's bytes instead.
    if (!S_ISREG(st.st_mode))
        return "kind " + QByteArray::number(st.st_mode & S_IFMT);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

bool symlinkTo(const QString &target, const QString &name)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
}

} // namespace

class TestOutputWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void exportRefusesOwnAndSpecialFiles_data() { addPathRows(); }
    void exportRefusesOwnAndSpecialFiles();
    void exportOpensInTheDocumentsFolder();
    void pdfSaveRefusesOwnAndSpecialFiles_data();
    void pdfSaveRefusesOwnAndSpecialFiles();
    void pdfSaveOpensInTheDocumentsFolder_data();
    void pdfSaveOpensInTheDocumentsFolder();
    void unreadableGroupStopsTheWindowsOutputs_data();
    void unreadableGroupStopsTheWindowsOutputs();

private:
    void addPathRows();
    QString makePath(const QString &which) const;
    QMap<QString, QByteArray> snapshot() const;
    void exportTo(test::MainWindowHarness &h, const QString &path, QString *suggested = nullptr);

    // Held as optionals so that each row gets new folders: init fills them and cleanup empties
    // them, which removes the folders even after a failed row.
    std::optional<test::WorkFolder> m_folder;
    std::optional<QTemporaryDir> m_files;
    QString m_documents;
    // Only the texts of error boxes, in the order they appeared; notes and questions are answered
    // but not kept.
    QStringList m_errors;
};

void TestOutputWindows::init()
{
    // Has to come before the settings file is written further down, so that each row starts from
    // exactly that file.
    test::clearSettings();
    m_folder.emplace();
    m_files.emplace();
    m_folder->write(QStringLiteral("address.dat"), test::storedBytes({"Friends", "addr0001.dat"}));
    m_folder->write(QStringLiteral("addr0000.dat"),
                    test::storedBytes(test::entry({"Anna Adams", "Kings Road 25", "London"})));
    m_folder->write(QStringLiteral("addr0001.dat"),
                    test::storedBytes(test::entry({"Cecil Cole", "Main Street 1", "York"})));
    // The user's documents folder, as the desktop names it.
    m_documents = m_files->filePath(QStringLiteral("Documents"));
    QDir().mkpath(m_documents);
    QDir().mkpath(m_files->filePath(QStringLiteral("out")));
    // XDG_CONFIG_HOME is taken as set. If it were empty, the path would become /user-dirs.dirs at
    // the top of the file system.
    const QString userDirs = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs");
    QFile dirs(userDirs);
    QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(m_documents) + "\"\n");
    dirs.close();
    QFile settings(SettingsStore::userFilePath());
    QDir().mkpath(QFileInfo(settings).absolutePath());
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[Print]\nMode=0\n");
    settings.close();
    m_errors.clear();
    // Yes to every question accepts the offer to save a PDF when there is no printer, so a test
    // reaches the file choice without a box waiting for an answer.
    MessageBox::setResponder([this](MessageBox::Kind kind, const QString &, const QString &text) {
        if (kind == MessageBox::Kind::Error)
            m_errors.append(text);
        return kind == MessageBox::Kind::Question ? MessageBox::Answer::Yes : MessageBox::Answer::Ok;
    });
    // An empty pointer stands for a machine without a printer, which leads the print dialogs to
    // the PDF save.
    PageOutput::setPrinterSource([] { return std::unique_ptr<QPrinter>(); });
}

void TestOutputWindows::cleanup()
{
    // The responders refer to this object and to local variables of the test just ended, so none
    // of them may outlast the row.
    ExchangeFileDialog::setResponder({});
    MessageBox::setResponder({});
    PageOutput::setPrinterSource({});
    PageOutput::setPdfFileSource({});
    // This file and the settings file are not in the two temporary folders, so resetting those
    // would leave them for the next row.
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"));
    QFile::remove(SettingsStore::userFilePath());
    m_folder.reset();
    m_files.reset();
}

// The texts in which are the keys of makePath, and why is the part of the error text that must
// appear.
void TestOutputWindows::addPathRows()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("why");
    QTest::newRow("the built-in group by name") << "by name"
                                                << "program's own files";
    QTest::newRow("a link to the built-in group") << "link"
                                                  << "program's own files";
    QTest::newRow("a hard link to the catalogue") << "hard link"
                                                  << "program's own files";
    QTest::newRow("the catalogue in capitals") << "capitals"
                                               << "program's own files";
    QTest::newRow("the settings file") << "settings"
                                       << "program's own files";
    QTest::newRow("a FIFO") << "fifo"
                            << "named pipe (FIFO)";
    QTest::newRow("a folder") << "folder"
                              << "is a folder";
}

QString TestOutputWindows::makePath(const QString &which) const
{
    const QString out = m_files->filePath(QStringLiteral("out"));
    if (which == u"by name")
        return m_folder->filePath(QStringLiteral("addr0000.dat"));
    if (which == u"link") {
        symlinkTo(m_folder->filePath(QStringLiteral("addr0000.dat")), out + QStringLiteral("/link.pdf"));
        return out + QStringLiteral("/link.pdf");
    }
    // The second name shares its file with address.dat but lies in out and has no link to follow,
    // so the path alone does not give it away.
    if (which == u"hard link") {
        ::link(QFile::encodeName(m_folder->filePath(QStringLiteral("address.dat"))).constData(),
               QFile::encodeName(out + QStringLiteral("/hard.pdf")).constData());
        return out + QStringLiteral("/hard.pdf");
    }
    // Nothing is made here. Where capitals count, this name belongs to no file, and a wrongly
    // allowed save would show as a new entry in the snapshot.
    if (which == u"capitals")
        return m_folder->filePath(QStringLiteral("ADDRESS.DAT"));
    if (which == u"settings")
        return SettingsStore::userFilePath();
    if (which == u"fifo") {
        ::mkfifo(QFile::encodeName(out + QStringLiteral("/fifo")).constData(), 0666);
        return out + QStringLiteral("/fifo");
    }
    // This is the "folder" case and also what an unknown text falls through to, so a misspelt key
    // would test a folder.
    QDir(out).mkdir(QStringLiteral("sub"));
    return out + QStringLiteral("/sub");
}

QMap<QString, QByteArray> TestOutputWindows::snapshot() const
{
    QMap<QString, QByteArray> files;
    // Covers the data folder and out, where the targets are made. Only names directly in them are
    // listed, with hidden and special files included.
    for (const QString &folder : {m_folder->path(), m_files->filePath(QStringLiteral("out"))}) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            files.insert(dir.filePath(name), contentsOf(dir.filePath(name)));
    }
    // The export dialog remembers its choices there: only its kind counts.
    const QByteArray settings = contentsOf(SettingsStore::userFilePath());
    // An intact settings file is entered as the one word "settings", so sections added to it do
    // not count. A vCard written over it would start with BEGIN and not with a bracket, so its raw
    // bytes would be entered and the comparison would fail.
    files.insert(SettingsStore::userFilePath(),
                 settings.startsWith('[') && settings.contains("[Print]") ? QByteArray("settings") : settings);
    return files;
}

// File > Export of the shown group as vCard into `path`.
void TestOutputWindows::exportTo(test::MainWindowHarness &h, const QString &path, QString *suggested)
{
    // The responder refers to this call's own arguments, so it is good only while the call runs,
    // and each export installs a new one. It notes the offered path before answering with the
    // wanted one.
    ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind kind, const QString &offered) {
        if (suggested)
            *suggested = offered;
        // Any request other than one to save gets an empty path, so the file is handed out for the
        // export alone.
        return kind == ExchangeFileDialog::Kind::Save ? path : QString();
    });
    const bool exported = h.drive(QStringLiteral("mnuexport"), [](ExportDialog *dialog) {
        // Index 0 has to stay the vCard entry, as a test below expects the file to begin with
        // BEGIN:VCARD.
        dialog->Combo1->setCurrentIndex(0);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    // A failure here ends only this helper; the test that called it goes on to its own checks.
    QVERIFY(exported);
}

void TestOutputWindows::exportRefusesOwnAndSpecialFiles()
{
    QFETCH(QString, which);
    QFETCH(QString, why);
    const QString path = makePath(which);
    test::MainWindowHarness h;
    // Taken once the window is up, so anything the window writes while opening is not blamed on
    // the export.
    const QMap<QString, QByteArray> before = snapshot();
    exportTo(h, path);
    // Exactly one box: none would mean a silent refusal, and two would tell the user the same
    // thing twice.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].contains(QDir::toNativeSeparators(path)) && m_errors[0].contains(why),
             qPrintable(m_errors[0]));
    QCOMPARE(snapshot(), before);
}

// The first export offers the documents folder; the next one the folder the
// last one went to.
void TestOutputWindows::exportOpensInTheDocumentsFolder()
{
    test::MainWindowHarness h;
    QString suggested;
    const QString first = m_files->filePath(QStringLiteral("out/first.vcf"));
    exportTo(h, first, &suggested);
    // Only the folder of the offered path is compared, so the suggested file name is free to
    // change.
    QCOMPARE(QFileInfo(suggested).absolutePath(), m_documents);
    QVERIFY(contentsOf(first).startsWith("BEGIN:VCARD"));
    // The same window is used again, and the folder now expected is that of first.vcf.
    exportTo(h, m_files->filePath(QStringLiteral("out/second.vcf")), &suggested);
    QCOMPARE(QFileInfo(suggested).absolutePath(), m_files->filePath(QStringLiteral("out")));
}

// Two dialogs times five targets make ten rows. The dialog text decides which one openAndPrint
// builds.
void TestOutputWindows::pdfSaveRefusesOwnAndSpecialFiles_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("why");
    for (const char *dialog : {"frmprint", "frmprint5"}) {
        QTest::addRow("%s, a link to the built-in group", dialog) << dialog << "link"
                                                                  << "program's own files";
        QTest::addRow("%s, a hard link to the catalogue", dialog) << dialog << "hard link"
                                                                  << "program's own files";
        QTest::addRow("%s, the catalogue in capitals", dialog) << dialog << "capitals"
                                                               << "program's own files";
        QTest::addRow("%s, the settings file", dialog) << dialog << "settings"
                                                       << "program's own files";
        QTest::addRow("%s, a FIFO", dialog) << dialog << "fifo"
                                            << "named pipe (FIFO)";
    }
}

// The print dialog's Print with no printer: the PDF is offered (Yes).
std::unique_ptr<QDialog> openAndPrint(test::MainWindowHarness &h, const QString &which)
{
    std::unique_ptr<QDialog> dialog;
    if (which == u"frmprint") {
        const AddressRecord entry = h.window->book().shownTable().record(0);
        dialog = std::make_unique<frmprint>(*h.state, &entry, h.window.get());
    } else {
        dialog = std::make_unique<frmprint5>(*h.window);
    }
    dialog->show();
    // A missing activation only warns, because the click below is sent straight to the button and
    // does not depend on the focus.
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the print dialog did not become active");
    // The button is found by its object name, so both dialogs must keep one called Command2.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    return dialog;
}

void TestOutputWindows::pdfSaveRefusesOwnAndSpecialFiles()
{
    QFETCH(QString, dialog);
    QFETCH(QString, which);
    QFETCH(QString, why);
    const QString path = makePath(which);
    // Answers in place of the file dialog, so the path reaches the save exactly as makePath gave
    // it.
    PageOutput::setPdfFileSource([&](QWidget *) { return path; });
    test::MainWindowHarness h;
    const QMap<QString, QByteArray> before = snapshot();
    // Declared after h and so destroyed before it, while the window the dialog was built on still
    // exists. The other order would let the dialog outlive that window.
    const auto shown = openAndPrint(h, dialog);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].contains(QDir::toNativeSeparators(path)) && m_errors[0].contains(why),
             qPrintable(m_errors[0]));
    QCOMPARE(snapshot(), before);
    QVERIFY(shown->isVisible()); // the dialog stays, for another choice
}

void TestOutputWindows::pdfSaveOpensInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("the print dialog") << "frmprint";
    QTest::newRow("Print several addresses") << "frmprint5";
}

// The real file dialog of the PDF save opens in the documents folder.
void TestOutputWindows::pdfSaveOpensInTheDocumentsFolder()
{
    QFETCH(QString, dialog);
    test::MainWindowHarness h;
    QString opened;
    // No PDF file source is set in this test, so the real file dialog appears. The driver notes
    // its folder and cancels it, which lets the click in openAndPrint return.
    const test::ModalDriver driver([&](QWidget *modal) {
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            opened = files->directory().absolutePath();
            files->reject();
        }
    });
    const auto shown = openAndPrint(h, dialog);
    QVERIFY(driver.ran());
    // Had a modal window other than a file dialog appeared, opened would still be empty and this
    // would fail.
    QCOMPARE(opened, m_documents);
    // Cancelling the choice of a file is not an error and must not bring up the error box.
    QCOMPARE(m_errors, QStringList{});
}

// The damaged file fits the scope: addr0001.dat is met when all groups are read, while the shown
// group is the built-in one in addr0000.dat.
void TestOutputWindows::unreadableGroupStopsTheWindowsOutputs_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("allGroups");
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<QString>("named");
    QTest::newRow("export of all groups") << "export" << true << "addr0001.dat"
                                          << "\"Friends\" (addr0001.dat)";
    QTest::newRow("export of the shown group") << "export" << false << "addr0000.dat"
                                               << "built-in group (addr0000.dat)";
    QTest::newRow("print of all groups") << "print" << true << "addr0001.dat"
                                         << "\"Friends\" (addr0001.dat)";
}

// A group file past the size the program reads: the output says which group
// and writes nothing, instead of leaving the group out.
void TestOutputWindows::unreadableGroupStopsTheWindowsOutputs()
{
    QFETCH(QString, output);
    QFETCH(bool, allGroups);
    QFETCH(QString, damaged);
    QFETCH(QString, named);
    {
        // The block closes the file before the window opens and reads the folder. The new size is
        // 67,108,865 bytes, one past 64 MiB, and the added part takes up hardly any disk space.
        QFile file(m_folder->filePath(damaged));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.resize((qint64(64) << 20) + 1));
    }
    const QString target = m_files->filePath(QStringLiteral("out/backup.out"));
    test::MainWindowHarness h;
    m_errors.clear(); // the window's own word on the group it cannot show
    if (output == u"export") {
        // The target is an ordinary new file in out, so the only thing that can stop the output is
        // the damaged group.
        ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind, const QString &) { return target; });
        QVERIFY(h.drive(QStringLiteral("mnuexport"), [&](ExportDialog *dialog) {
            // Option 2 chooses all groups and option 1 the shown group, so the row's scope is set
            // before the format and the click.
            dialog->Option1[allGroups ? 2 : 1]->setChecked(true);
            dialog->Combo1->setCurrentIndex(0);
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        }));
    } else {
        // The source is set before the dialog is used, because the click on Command2 asks for the
        // file at once.
        PageOutput::setPdfFileSource([&](QWidget *) { return target; });
        frmprint5 dialog(*h.window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        if (allGroups)
            dialog.findChild<QRadioButton *>(QStringLiteral("optAllGroups"))->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    }
    // The earlier message about the group was cleared above, so the one left must come from the
    // output itself.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].contains(named) && m_errors[0].contains(u"nothing was written"), qPrintable(m_errors[0]));
    // Checks the file directly: a partial backup without the damaged group must not be left behind
    // either.
    QVERIFY(!QFileInfo::exists(target));
}

KARTEKO_TEST_MAIN(TestOutputWindows)
#include "tst_output_windows.moc"
