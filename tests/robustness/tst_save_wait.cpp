// The running window while another copy of the program holds the folder's
// save turn (a process of its own that keeps the save lock): the save waits,
// a dialog says so after about a second, and its Cancel gives up this copy's
// change with the failed-save message; when the other copy lets go, the save
// goes on.
#include "addresses/address_commands.h"
#include "common/message_box.h"
#include "common/save_wait_dialog.h"
#include "common/settings_store.h"
#include "storage/file_names.h"
#include "storage/folder_key.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace karteko;

namespace {

// Each name becomes an entry holding nothing but that name. The test uses this both to write the
// starting file and to work out the expected one, so the two can be compared byte for byte.
QByteArray groupOf(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines += test::entry({name});
    return test::storedBytes(lines);
}

// Probes the lock without waiting: a refusal with EWOULDBLOCK means that somebody else has it. If
// the probe gets the lock itself, closing the descriptor gives it back at once. A lock file that
// cannot be opened counts as not held, so a caller that polls just tries again.
bool turnHeldElsewhere(const QString &folder)
{
    // O_CREAT lets the probe run before the other process has made the lock file.
    const int fd =
        ::open(QFile::encodeName(folderLockPath(folder, u"save")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // errno is read before close(), which could change it.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// The dialog is made inside the save, so the test has no pointer to it and looks it up by object
// name among the visible top-level windows. Null means that none is showing.
QProgressDialog *waitDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == u"frmwaiting" && widget->isVisible())
            return qobject_cast<QProgressDialog *>(widget);
    return nullptr;
}

// What the waiting dialog showed, seen from a timer that runs while the save waits.
struct Seen
{
    // -1 also means "not seen yet", which lets the timer record the dialog a single time.
    qint64 after = -1; // milliseconds from O.K. to the dialog
    QString label;
    QString cancel;
    bool modal = false;
};

} // namespace

class TestSaveWait : public QObject
{
    Q_OBJECT

private slots:
    void init() { test::clearSettings(); }
    // The responder refers to a local list of the test, so it must go after each row, even when a
    // failed check ended the row early.
    void cleanup() { MessageBox::setResponder({}); }
    void saveWaitsForAnotherCopy_data();
    void saveWaitsForAnotherCopy();
};

void TestSaveWait::saveWaitsForAnotherCopy_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("language"); // as stored in the settings
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("cancelText");
    const QString english =
        QStringLiteral("Another copy of Karteko is saving in this folder. Waiting until it is done…");
    QTest::newRow("Cancel gives the change up") << true << "E" << english << "&Cancel";
    QTest::newRow("the other copy lets go") << false << "E" << english << "&Cancel";
    QTest::newRow("Hungarian") << true << "H"
                               << QString::fromUtf8(
                                      "A Karteko egy másik példánya ebbe a mappába ment. Várakozás, amíg befejezi…")
                               << QString::fromUtf8("&Mégsem");
    QTest::newRow("Slovak") << false << "S"
                            << QString::fromUtf8(
                                   "Iná kópia programu Karteko ukladá do tohto priečinka. Čaká sa, kým skončí…")
                            << QString::fromUtf8("&Zruš");
}

void TestSaveWait::saveWaitsForAnotherCopy()
{
    QFETCH(bool, cancel);
    QFETCH(QString, language);
    QFETCH(QString, label);
    QFETCH(QString, cancelText);
    // Stored before the window is built, so that the program starts in the row's language.
    SettingsStore().writeText("Language", "Lang", language);
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    QVERIFY2(!flock.isEmpty(), "flock (util-linux) is missing");
    const test::WorkFolder folder;
    folder.write(BuiltInGroupFileName, groupOf({"Adams"}));
    test::MainWindowHarness program;
    QStringList shown;
    MessageBox::setResponder([&shown](MessageBox::Kind, const QString &, const QString &text) {
        shown << text;
        return MessageBox::Answer::Ok;
    });

    // The other copy: holds the lock until its standard input closes.
    QProcess holder;
    // flock takes the lock and then runs cat, which ends when its input ends. Closing the write
    // channel is therefore what releases the lock.
    holder.start(flock, {folderLockPath(folder.path(), u"save"), QStringLiteral("cat")});
    // Runs on every way out, a failed check included, so the holder is not left behind. Being
    // declared after the process, it runs before the process object is destroyed.
    const auto letGo = qScopeGuard([&holder] {
        holder.closeWriteChannel();
        holder.waitForFinished(5000);
    });
    // The process starts in its own time. Without this wait the save could take its turn first and
    // no dialog would come.
    QVERIFY(QTest::qWaitFor([&] { return turnHeldElsewhere(folder.path()); }, 10000));

    runAddAddress(*program.window);
    auto *add = program.window->findChild<QDialog *>(QStringLiteral("Form5"));
    QVERIFY(add);
    add->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(QStringLiteral("Anna"));

    Seen seen;
    QElapsedTimer clock;
    QTimer watch;
    watch.setInterval(10);
    // The click on O.K. does not return until the save is over, so the dialog can be watched and
    // answered only from a timer fired by the event loop running meanwhile.
    connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog *dialog = waitDialog();
        if (!dialog || seen.after >= 0)
            return;
        // Everything is noted before the dialog is answered, since the answer ends the wait and
        // the dialog with it.
        seen.after = clock.elapsed();
        seen.label = dialog->labelText();
        auto *button = dialog->findChild<QPushButton *>();
        seen.cancel = button ? button->text() : QString();
        seen.modal = dialog->isModal() && QApplication::activeModalWidget() == dialog;
        // If the button is not found, the lock is released even in a Cancel row: the save then
        // ends and the checks below fail, instead of the test hanging.
        if (cancel && button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            holder.closeWriteChannel();
    });
    watch.start();
    clock.start();
    add->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); // back when the save is over
    watch.stop();

    QVERIFY2(seen.after >= 0, "no waiting dialog was shown");
    QVERIFY2(seen.after >= SaveWaitDialog::ShowAfterMs,
             qPrintable(QStringLiteral("shown after %1 ms").arg(seen.after)));
    QCOMPARE(seen.label, label);
    QCOMPARE(seen.cancel, cancelText);
    QVERIFY(seen.modal);
    QVERIFY(!waitDialog());

    const QStringList expected = cancel ? QStringList{"Adams"} : QStringList{"Adams", "Anna"};
    // Giving up brings exactly one message; a save that merely had to wait brings none.
    QCOMPARE(shown, cancel ? QStringList{program.state->messages.msgCannotWrite} : QStringList{});
    QCOMPARE(folder.read(BuiltInGroupFileName), groupOf(expected));
    QStringList names;
    for (int i = 0; i < test::nameCount(*program.window); ++i)
        names << test::nameAt(*program.window, i);
    // The window must agree with the file: after Cancel, Anna may not stay in the list although
    // she was never saved.
    QCOMPARE(names, expected);
    // Neither the lock nor a temporary file of the save may be left in the folder.
    QCOMPARE(folder.entries(), QStringList{BuiltInGroupFileName});
}

KARTEKO_TEST_MAIN(TestSaveWait)
#include "tst_save_wait.moc"
