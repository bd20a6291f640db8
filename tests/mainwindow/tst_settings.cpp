// The settings file: a save that fails (a full disk, a read-only folder, a
// path that is no regular file) keeps the old file byte for byte and is told
// to the user at the moment of the save; a path that is no regular file is
// never opened; and however the program ends, the shutdown saves them.
#include "common/localized_messages.h"
#include "common/message_box.h"
#include "mainwindow/run_window.h"
#include "support/modal_driver.h"
#include "support/unprivileged.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace karteko;

namespace {

// A small filesystem of its own, unmounted on every way out.
class SmallFilesystem
{
public:
    // Mounting needs root, so for any other user, or without a temporary directory, nothing is
    // mounted and mounted() stays false. Tests check mounted() first and skip when it is false.
    explicit SmallFilesystem(const QString &size)
    {
        if (::geteuid() != 0 || !m_dir.isValid())
            return;
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", m_dir.path()}) == 0;
    }
    ~SmallFilesystem()
    {
        // A plain umount fails while something still uses the mount; the lazy one (-l) detaches it
        // all the same. This body runs before m_dir is destroyed, so the temporary directory is
        // removed after the unmount was tried.
        if (m_mounted && QProcess::execute(QStringLiteral("umount"), {m_dir.path()}) != 0)
            QProcess::execute(QStringLiteral("umount"), {"-l", m_dir.path()});
    }
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

    // Writes until the filesystem has no room left.
    bool fill() const
    {
        // The filler lies at the top of the filesystem, outside the Karteko folder, so it does not
        // show up in the folder listing a test compares.
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        // With size=256k at most 64 blocks of 4096 bytes fit. Each write is flushed, because
        // otherwise the bytes could wait in QFile's buffer and the lack of room would show too
        // late to end the loop.
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // Single bytes then try to use up whatever room was too small for a whole block.
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1 && filler.flush()) {
        }
        return true;
    }

private:
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/karteko-settings-fs-XXXXXX")};
    bool m_mounted = false;
};

// A file that cannot be opened and an empty file both give an empty array. Comparing two results
// therefore proves something only when the first is known to hold data.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kinds of things that can stand where the settings file should be.
enum class Thing { Fifo, Folder, DanglingLink };

// A failed QVERIFY in this helper marks the running test as failed, but returns from the helper
// alone; the calling test goes on.
void makeThing(Thing thing, const QString &path)
{
    switch (thing) {
    case Thing::Fifo:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case Thing::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Thing::DanglingLink:
        // The target, path plus ".nowhere", is not created here, so the link points at nothing.
        QVERIFY(QFile::link(path + QStringLiteral(".nowhere"), path));
        break;
    }
}

// Tells whether the thing made by makeThing is still there and untouched by the store.
bool isThing(Thing thing, const QString &path)
{
    const QFileInfo info(path);
    struct stat st = {};
    switch (thing) {
    case Thing::Fifo:
        // lstat looks at the entry itself without opening it, so this check cannot block on the
        // FIFO.
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    case Thing::Folder:
        // The folder must also be empty: a file written into it by a save would count as a change.
        return info.isDir() && QDir(path).isEmpty();
    case Thing::DanglingLink:
        // exists() follows the link while isSymLink() does not, so the pair holds for a dangling
        // link alone. The last condition catches a save that went through the link and created its
        // target.
        return info.isSymLink() && !info.exists() && !QFileInfo::exists(path + QStringLiteral(".nowhere"));
    }
    return false;
}

// Every message box shown, as "title|text".
struct Answers
{
    Answers()
    {
        // The responder answers in place of the user and keeps a pointer to this object, so the
        // object must stay where it is while installed. The destructor takes the responder away
        // again.
        MessageBox::setResponder([this](MessageBox::Kind, const QString &title, const QString &text) {
            texts.append(title + u'|' + text);
            return MessageBox::Answer::Ok;
        });
    }
    ~Answers() { MessageBox::setResponder({}); }
    QStringList texts;
};

} // namespace

// Needed for Thing to be a column type in the test data. The macro belongs at global scope, so it
// stands after the unnamed namespace.
Q_DECLARE_METATYPE(Thing)

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void roundTrip();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void readOnlyFolderKeepsTheOldFile();
    void notARegularFileIsNeverOpened_data();
    void notARegularFileIsNeverOpened();

    void failedSaveAtQuitIsTold_data();
    void failedSaveAtQuitIsTold();
    void severalFailedSavesInOneGoAreToldOnce();
    void quitOnAFullDiskIsTold();

    void everyWayOfEndingRunsTheShutdown_data();
    void everyWayOfEndingRunsTheShutdown();
};

void TestSettings::init()
{
    test::clearSettings();
}

void TestSettings::cleanup()
{
    // Whatever a test put where the user's settings file lies goes again.
    const QString path = SettingsStore::userFilePath();
    const QFileInfo info(path);
    // isDir() follows links. Without the isSymLink() test, a link to a folder would have the
    // contents of its target deleted instead of the link being removed.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void TestSettings::roundTrip()
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Karteko/Karteko.conf")));
    // The accented letters and the commas are characters an INI-style file has to encode or quote,
    // so they test more than plain text would.
    QVERIFY(store.writeTexts({{"Receive address", "Line 0", "Tóth Éva, Fő utca 1."}, {"Language", "Lang", "H"}}));
    // A second store on the same path reads the values back, so they have to come through the
    // file.
    SettingsStore again(store.filePath());
    QCOMPARE(again.readText("Receive address", "Line 0"), QStringLiteral("Tóth Éva, Fő utca 1."));
    QCOMPARE(again.readText("Language", "Lang"), QStringLiteral("H"));
    QCOMPARE(again.readText("Language", "Missing", "dflt"), QStringLiteral("dflt"));
    // The user's store is the file QSettings itself keeps for the program.
    SettingsStore user;
    QVERIFY(user.writeText("WinPos", "Left", "1234"));
    // QSettings joins group and key with a slash, so group "WinPos" and key "Left" are read as
    // "WinPos/Left".
    const QSettings native(QSettings::NativeFormat, QSettings::UserScope, "Karteko", "Karteko");
    QCOMPARE(native.fileName(), user.filePath());
    QCOMPARE(native.value("WinPos/Left").toString(), QStringLiteral("1234"));
}

void TestSettings::fullDiskKeepsTheOldFile_data()
{
    // A short value can stay in a write buffer until the flush, where the error then appears; a
    // long one overflows the buffer, so the write itself can already fail. Both must end the same
    // way.
    QTest::addColumn<int>("valueLength");
    QTest::newRow("smaller than the write buffer") << 100;
    QTest::newRow("larger than the write buffer") << 40000;
}

void TestSettings::fullDiskKeepsTheOldFile()
{
    QFETCH(int, valueLength);
    SmallFilesystem disk(QStringLiteral("256k"));
    if (!disk.mounted())
        QSKIP("no filesystem could be mounted here (it needs root)");
    const QString path = disk.path() + QStringLiteral("/Karteko/Karteko.conf");
    SettingsStore store(path);
    int failures = 0;
    store.setFailureHandler([&failures] { ++failures; });
    QVERIFY(store.writeTexts({{"Receive address", "Line 0", QString(valueLength, u'a')}, {"Language", "Lang", "E"}}));
    const QByteArray before = readBytes(path);
    // A file larger than the value shows that the first save really arrived, so the later
    // comparison is not one of two empty arrays.
    QVERIFY(before.size() > valueLength);
    QVERIFY(disk.fill());

    // The new values are as long as the old ones, so a file of unchanged size proves nothing and
    // the bytes must be compared. Two entries in one call count as one save and give one failure.
    QVERIFY(!store.writeTexts({{"Receive address", "Line 0", QString(valueLength, u'b')}, {"Language", "Lang", "S"}}));
    QCOMPARE(failures, 1);
    QCOMPARE(readBytes(path), before);
    // Hidden entries are listed too, so a temporary file left behind by the failed save would be
    // noticed.
    QCOMPARE(QDir(disk.path() + QStringLiteral("/Karteko"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Karteko.conf"});
}

void TestSettings::readOnlyFolderKeepsTheOldFile()
{
    // Root is not held back by folder permissions, so the save would succeed and the test would
    // show nothing.
    KARTEKO_RUN_UNPRIVILEGED();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Karteko"));
    const QString path = folder + QStringLiteral("/Karteko.conf");
    SettingsStore store(path);
    QVERIFY(store.writeText("Language", "Lang", "H"));
    const QByteArray before = readBytes(path);
    // Read and execute without write: the folder can still be listed and entered, but no entry in
    // it can be created, renamed or removed. This comes after the first save, which needs the
    // write permission.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Declared after dir, so it is destroyed first, even when a QVERIFY returns early. The
    // temporary directory could not delete the file in a folder that is still read-only.
    struct Restore
    {
        QString folder;
        ~Restore() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } restore{folder};

    int failures = 0;
    store.setFailureHandler([&failures] { ++failures; });
    QVERIFY(!store.writeText("Language", "Lang", "S"));
    QCOMPARE(failures, 1);
    QCOMPARE(readBytes(path), before);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Karteko.conf"});
}

void TestSettings::notARegularFileIsNeverOpened_data()
{
    QTest::addColumn<Thing>("thing");
    QTest::newRow("FIFO") << Thing::Fifo;
    QTest::newRow("folder") << Thing::Folder;
    QTest::newRow("dangling link") << Thing::DanglingLink;
}

void TestSettings::notARegularFileIsNeverOpened()
{
    QFETCH(Thing, thing);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Karteko.conf"));
    makeThing(thing, path);

    // Opening a FIFO waits for a writer: run the store where a hang shows.
    auto work = std::async(std::launch::async, [path] {
        SettingsStore store(path);
        int failures = 0;
        store.setFailureHandler([&failures] { ++failures; });
        const bool usable = store.usable();
        const QString read = store.readText("Language", "Lang", "E");
        const bool written = store.writeText("Language", "Lang", "S");
        // The QtTest macros return without a value and so do not fit a lambda that returns bool;
        // the checks are joined into one result instead. Reading falls back to the given "E"
        // without a failure, and the refused write accounts for the single one.
        return usable == false && read == QLatin1String("E") && !written && failures == 1;
    });
    if (work.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the blocked open go, then fail.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
        // Opening the FIFO for reading and writing supplies the other end that a blocked open
        // waits for. The descriptor must stay open until the worker is done, and the worker must
        // be done before the future is destroyed, which would wait for it anyway.
        work.wait();
        if (fd >= 0)
            ::close(fd);
        QFAIL("the settings store waited on the path");
    }
    QVERIFY(work.get());
    QVERIFY(isThing(thing, path));
}

void TestSettings::failedSaveAtQuitIsTold_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << "E"
                             << "Error|The settings could not be saved.";
    QTest::newRow("Hungarian") << "H"
                               << "Hiba|A beállításokat nem lehet menteni.";
    QTest::newRow("Slovak") << "S"
                            << "Chyba|Nastavenia sa nedajú uložiť.";
}

void TestSettings::failedSaveAtQuitIsTold()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    const test::WorkFolder folder;
    // Written before the window exists, so that it starts in this language; the message is
    // expected in the same one.
    SettingsStore().writeText("Language", "Lang", language);
    {
        test::MainWindowHarness h;
        QCOMPARE(h.state->languageCode, language);
        // The settings folder cannot take the file any more.
        const QString path = SettingsStore::userFilePath();
        // The file has to go first, because mkpath cannot make a folder where a regular file
        // stands.
        QVERIFY(QFile::remove(path));
        makeThing(Thing::Folder, path);
        Answers answers;
        h.key(Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!h.window->isVisible());
        QCOMPARE(answers.texts, QStringList{expected});
    }
    QVERIFY(isThing(Thing::Folder, SettingsStore::userFilePath()));
    QCOMPARE(folder.entries(), QStringList{});
}

void TestSettings::severalFailedSavesInOneGoAreToldOnce()
{
    const test::WorkFolder folder;
    test::MainWindowHarness h;
    makeThing(Thing::Folder, SettingsStore::userFilePath());
    Answers answers;
    // A dialog saving the six sender lines one after the other.
    for (int i = 0; i < 6; ++i)
        QVERIFY(!h.state->settings.writeText("Receive address", QStringLiteral("Line %1").arg(i), "x"));
    // No event loop has run since the first failed write, so the message must still be pending.
    // QTRY_COMPARE then runs the loop and lets it arrive.
    QVERIFY(answers.texts.isEmpty()); // told once the dialog's work is done
    QTRY_COMPARE(answers.texts, QStringList{"Error|The settings could not be saved."});
    // Gives a surplus message time to appear: six failed writes must end in one message, and the
    // seventh below brings the count to 2.
    QTest::qWait(50);
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(!h.state->settings.writeText("Receive address", "Line 0", "y"));
    QTRY_COMPARE(answers.texts.size(), 2); // a later save is told again
}

void TestSettings::quitOnAFullDiskIsTold()
{
    SmallFilesystem disk(QStringLiteral("64k"));
    if (!disk.mounted())
        QSKIP("no filesystem could be mounted here (it needs root)");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // On Linux, QSettings looks for the user's files under this variable, so it must point to the
    // small disk before the window is built.
    qputenv("XDG_CONFIG_HOME", disk.path().toLocal8Bit());
    // Destroyed before disk, so the variable no longer names the mount when that goes away. A
    // variable that was unset comes back empty, which counts as unset for this setting.
    struct Restore
    {
        QByteArray value;
        ~Restore() { qputenv("XDG_CONFIG_HOME", value); }
    } restore{configHome};

    const test::WorkFolder folder;
    const QString path = disk.path() + QStringLiteral("/Karteko/Karteko.conf");
    // Saved while there is still room; this is the old file that must survive.
    QVERIFY(SettingsStore(path).writeTexts({{"Language", "Lang", "E"}, {"WinPos", "Left", "1"}}));
    const QByteArray before = readBytes(path);
    {
        test::MainWindowHarness h;
        QCOMPARE(h.settings.filePath(), path);
        QVERIFY(disk.fill());
        // The file still says "E" while the running window is now Hungarian, so the expected
        // message shows that the current language is used and not the saved one.
        h.window->findChild<QAction *>(QStringLiteral("mnul_1"))->trigger(); // Hungarian
        Answers answers;
        h.key(Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!h.window->isVisible());
        QCOMPARE(answers.texts, QStringList{"Hiba|A beállításokat nem lehet menteni."});
    }
    QCOMPARE(readBytes(path), before);
    QCOMPARE(folder.entries(), QStringList{});
}

void TestSettings::everyWayOfEndingRunsTheShutdown_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the session's Quit event
    QTest::addColumn<bool>("modalOpen");   // a modal dialog open at that moment
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGTERM over a modal dialog") << int(SIGTERM) << true;
    QTest::newRow("Quit event") << 0 << false;
    QTest::newRow("Quit event over a modal dialog") << 0 << true;
}

void TestSettings::everyWayOfEndingRunsTheShutdown()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, modalOpen);
    const test::WorkFolder folder;
    SettingsStore store;
    bool addWasOpen = false;
    bool addClosed = false;
    bool modalWasOpen = false;

    // Inside the running window: switch to Slovak (saved only at the
    // shutdown), open the modeless Add dialog, maybe a modal one, then end.
    QTimer::singleShot(0, [&] {
        // Runs once the event loop inside runMainWindow is turning. The captured references stay
        // valid because that call returns before the test's locals go.
        Form1 *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<Form1 *>(w))
                window = form;
        if (!window) {
            // Ends the loop with a status that fails the check for 0 below, instead of leaving the
            // test running without a window.
            QCoreApplication::exit(99);
            return;
        }
        window->findChild<QAction *>(QStringLiteral("mnul_2"))->trigger();
        window->findChild<QAction *>(QStringLiteral("mnu31"))->trigger();
        QDialog *add = window->findChild<QDialog *>(QStringLiteral("Form5"));
        addWasOpen = add && add->isVisible();
        // Either signal counts as closed: a dialog deleted together with its window may be
        // destroyed without ever being finished.
        QObject::connect(add, &QDialog::finished, [&addClosed] { addClosed = true; });
        QObject::connect(add, &QObject::destroyed, [&addClosed] { addClosed = true; });
        auto end = [signalNumber] {
            // raise() delivers the signal to this very process. The Quit event is posted instead,
            // and the event queue takes ownership of it.
            if (signalNumber)
                ::raise(signalNumber);
            else
                QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
        };
        if (modalOpen) {
            // Armed before the action is triggered, because a modal dialog with its own event loop
            // keeps trigger() from returning. end is captured by value, so it does not depend on
            // the outer lambda still running.
            QTimer::singleShot(50, [&modalWasOpen, end] {
                modalWasOpen = QApplication::activeModalWidget() != nullptr;
                end();
            });
            window->findChild<QAction *>(QStringLiteral("mnu11"))->trigger(); // New group: modal
        } else {
            end();
        }
    });
    const int status = runMainWindow(store);
    QCOMPARE(status, 0);
    QVERIFY(addWasOpen);
    QVERIFY(addClosed);
    // In rows without a modal dialog nothing sets modalWasOpen, so both sides are false.
    QCOMPARE(modalWasOpen, modalOpen);
    // Neither value was written by the test itself, so finding them in the store shows that the
    // shutdown did its saving.
    QCOMPARE(store.readText("Language", "Lang"), QStringLiteral("S"));
    QVERIFY(!store.readText("WinPos", "Left").isEmpty());
    QCOMPARE(folder.entries(), QStringList{});
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeModalWidget());
}

KARTEKO_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
