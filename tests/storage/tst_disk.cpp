// The door to the files: what reading finds, saves that check the file on
// disk first, saves on a real full disk, links in and out of the folder, and
// the cut text the windows show.
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/folder_key.h"
#include "storage/group_file.h"
#include "storage/shown_text.h"
#include "support/small_disk.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"
#include "support/unprivileged.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace karteko;

// Checks the storage layer against real files, folders, links, locks and processes. A typical test
// prepares a scratch folder, reads through Disk to get a FileStamp, passes that stamp to a save,
// and then compares the outcome, the bytes on disk and the folder's listing. The stamp ties the
// steps together: a save is accepted only over the contents it describes, so it has to come from a
// read, or be made from known bytes, before the save. The listing matters as much as the bytes,
// since it shows temporary files left behind. Helpers hold the save lock or change the current
// folder for one scope, and undo it in their destructors even when a failed check returns early.
Q_DECLARE_METATYPE(karteko::FileState)
Q_DECLARE_METATYPE(karteko::SaveOutcome)

namespace {

// Sets only the first line of each record. Records keep the order of the names, so equal lists
// encode to equal bytes.
QList<AddressRecord> group(const QStringList &names)
{
    QList<AddressRecord> records;
    for (const QString &name : names) {
        AddressRecord record;
        record.lines[0] = name;
        records.append(record);
    }
    return records;
}

// Builds expected file contents with the program's own encoder, so they can be compared byte for
// byte with what a group save writes. It aborts on failure because QVERIFY leaves by a plain
// return, which a function with a result cannot use.
QByteArray groupBytes(const QList<AddressRecord> &records)
{
    QByteArray bytes;
    if (!encodeGroupFile(records, bytes))
        qFatal("groupBytes: not storable");
    return bytes;
}

// Holds the folder's save turn, as another copy of the program would (a lock
// on its own open file, which conflicts with every other open of the file).
struct HeldTurn
{
    // -1 means nothing is held; release() relies on it.
    int fd = -1;
    explicit HeldTurn(const QString &folder)
    {
        // O_CLOEXEC keeps the descriptor out of started programs. A flock belongs to the open
        // file, so an inherited copy would keep the lock after this one is closed.
        fd = ::open(QFile::encodeName(folderLockPath(folder, u"save")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // LOCK_NB makes a lock that is already taken fail at once instead of hanging the test.
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            qFatal("HeldTurn: the save lock could not be taken");
    }
    ~HeldTurn() { release(); }
    // Closing the only descriptor drops the lock. Resetting fd lets the destructor run after an
    // early release without closing a number that may by then belong to another file.
    void release()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// Records how a save waited, and gives up or lets the holder go when told.
struct RecordingWait : SaveWaiting
{
    enum class Then { GiveUp, Release };
    Then then = Then::GiveUp;
    // Not owned. It must be set before a wait with Then::Release, as keepWaiting uses it
    // unchecked.
    HeldTurn *held = nullptr;
    int calls = 0;
    int ends = 0;
    qint64 lastWaited = -1;

    bool keepWaiting(qint64 waitedMs) override
    {
        ++calls;
        lastWaited = waitedMs;
        // The first two calls keep the saver waiting and the third decides, which is why the rows
        // with a held lock expect exactly 3 calls.
        if (calls < 3)
            return true;
        if (then == Then::GiveUp)
            return false;
        // The lock is let go before true is returned, so the saver's next try finds it free and no
        // fourth call is made.
        held->release();
        return true;
    }
    void waitEnded() override { ++ends; }
};

// Makes the working folder current while it lives.
struct InFolder
{
    // Member initialisers run before the constructor's body, so this is still the old folder when
    // setCurrent is called.
    QString previous = QDir::currentPath();
    explicit InFolder(const QString &path) { QDir::setCurrent(path); }
    ~InFolder() { QDir::setCurrent(previous); }
};

} // namespace

// QTest runs the private slots as tests. A slot ending in _data fills a table, and the test of the
// same name runs once for each of its rows.
class TestDisk : public QObject
{
    Q_OBJECT

private slots:
    void readStates_data();
    void readStates();
    void unreadableFileIsToldApart();
    void saveOverChecksTheFileOnDisk();
    void saveWaitsForItsTurn_data();
    void saveWaitsForItsTurn();
    void linksAreFollowedOnlyInsideTheFolder_data();
    void linksAreFollowedOnlyInsideTheFolder();
    void saversInTwoProcessesLoseNothing();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void shownTextIsCut_data();
    void shownTextIsCut();
};

void TestDisk::readStates_data()
{
    QTest::addColumn<QByteArray>("make"); // how the file is made
    // Kept as int, so the enum values are cast on the way in and compared as numbers.
    QTest::addColumn<int>("state");
    QTest::newRow("absent") << QByteArray("none") << int(FileState::Absent);
    QTest::newRow("empty") << QByteArray("empty") << int(FileState::Read);
    QTest::newRow("read") << QByteArray("entry") << int(FileState::Read);
    QTest::newRow("a folder") << QByteArray("folder") << int(FileState::NotOwned);
    // Opening a fifo for reading normally blocks until a writer comes, so a reader that did not
    // tell it apart first would hang here.
    QTest::newRow("a fifo") << QByteArray("fifo") << int(FileState::NotOwned);
    QTest::newRow("one byte past the size limit") << QByteArray("big") << int(FileState::TooLarge);
    // The file is newlines alone, one byte a line, the smallest size that many lines can have.
    QTest::newRow("past the line limit") << QByteArray("lines") << int(FileState::TooLarge);
}

void TestDisk::readStates()
{
    QFETCH(QByteArray, make);
    QFETCH(int, state);
    test::WorkFolder folder;
    const QString name = BuiltInGroupFileName;
    const QByteArray entry = test::storedBytes({"Adams", "", "", "", "", "", "", "", "", ""});
    if (make == "empty")
        folder.write(name, {});
    else if (make == "entry")
        folder.write(name, entry);
    else if (make == "folder")
        QVERIFY(QDir(folder.path()).mkdir(name));
    else if (make == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(name)).constData(), 0600), 0);
    else if (make == "big") {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(GroupFileLimit.bytes + 1)); // sparse: no time, no space
    } else if (make == "lines")
        folder.write(name, QByteArray(GroupFileLimit.lines + 1, '\n'));

    // QFileInfo gives 0 for a missing file; the value is compared only in the rows where saving is
    // refused.
    const qint64 sizeBefore = QFileInfo(folder.filePath(name)).size();
    Disk disk;
    const FileRead read = disk.readFile(name, GroupFileLimit);
    QCOMPARE(int(read.stamp.state), state);
    // A file past a limit gives no bytes at all, not its first part. Empty bytes alone therefore
    // say little: the state tells an empty file from a refused one.
    QCOMPARE(read.bytes, make == "entry" ? entry : QByteArray());
    // An empty file still yields a value, though one without bytes; an absent or refused file
    // yields none.
    QCOMPARE(disk.read(name).has_value(), state == int(FileState::Read));
    // An absent file counts as writable because a save may create it.
    QCOMPARE(read.stamp.writable(), state == int(FileState::Absent) || state == int(FileState::Read));
    // Nothing is ever saved over what was not read whole.
    FileStamp stamp = read.stamp;
    const SaveOutcome saved = disk.saveOver(name, entry, stamp);
    QCOMPARE(saved == SaveOutcome::Saved, read.stamp.writable());
    if (!read.stamp.writable()) {
        // A refused save leaves the stamp as it was, so the caller still holds what it really
        // read.
        QCOMPARE(stamp, read.stamp);
        QCOMPARE(QFileInfo(folder.filePath(name)).size(), sizeBefore);
    }
}

void TestDisk::unreadableFileIsToldApart()
{
    // Root ignores permission bits and could read the file despite its mode, so this test needs an
    // ordinary user.
    KARTEKO_RUN_UNPRIVILEGED();
    test::WorkFolder folder;
    const QByteArray old = groupBytes(group({"Adams", "Brown", "Young"}));
    folder.write(BuiltInGroupFileName, old);
    // Writing stays allowed and only reading is denied, so the refusal below has to come from the
    // failed read and not from a write permission.
    QVERIFY(QFile::setPermissions(folder.filePath(BuiltInGroupFileName), QFile::WriteOwner)); // mode 0200
    Disk disk;
    const GroupRead read = loadGroupFile(disk, BuiltInGroupFileName);
    QCOMPARE(read.stamp.state, FileState::Unreadable);
    // The records look like those of an empty group; only the state shows that there are entries
    // that could not be read. Saving on the strength of the empty list would replace three entries
    // with one.
    QVERIFY(read.records.isEmpty());
    FileStamp stamp = read.stamp;
    QCOMPARE(saveGroupFileOver(disk, BuiltInGroupFileName, group({"New"}), stamp), SaveOutcome::CannotWrite);
    // Even a stamp of an absent file does not let a save past a file that
    // cannot be read now.
    FileStamp absent;
    QCOMPARE(saveGroupFileOver(disk, BuiltInGroupFileName, group({"New"}), absent), SaveOutcome::CannotWrite);
    // Reading is allowed again first, or the comparison with the old bytes could not open the
    // file.
    QVERIFY(QFile::setPermissions(folder.filePath(BuiltInGroupFileName), QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(folder.read(BuiltInGroupFileName), old);
    QCOMPARE(folder.entries(), QStringList{BuiltInGroupFileName});
}

void TestDisk::saveOverChecksTheFileOnDisk()
{
    test::WorkFolder folder;
    Disk disk;
    const QString name = BuiltInGroupFileName;
    GroupRead read = loadGroupFile(disk, name);
    QCOMPARE(read.stamp.state, FileState::Absent);

    // The first save creates the file; the stamp follows every save.
    QCOMPARE(saveGroupFileOver(disk, name, group({"Adams"}), read.stamp), SaveOutcome::Saved);
    // The stamp is passed by reference and now describes the new contents, so the next save needs
    // no read in between.
    QCOMPARE(read.stamp, FileStamp::of(folder.read(name)));
    QCOMPARE(saveGroupFileOver(disk, name, group({"Adams", "Brown"}), read.stamp), SaveOutcome::Saved);

    // Someone else writes the file: the same size and time would not hide it.
    const QByteArray theirs = groupBytes(group({"Adams", "Bravo"}));
    // Brown and Bravo both have five letters, so the two versions differ in content but not in
    // length.
    QCOMPARE(theirs.size(), folder.read(name).size());
    const QDateTime time = QFileInfo(folder.filePath(name)).lastModified();
    folder.write(name, theirs);
    {
        // ReadWrite opens the file without emptying it; setFileTime needs an open file. With size
        // and time both equal to the old ones, only the contents can give the change away.
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    const FileStamp before = read.stamp;
    QCOMPARE(saveGroupFileOver(disk, name, group({"Adams", "Brown", "Cole"}), read.stamp), SaveOutcome::ChangedOnDisk);
    // Were the stamp moved to the other writer's version, simply trying again would overwrite
    // entries the caller has not seen.
    QCOMPARE(read.stamp, before);
    QCOMPARE(folder.read(name), theirs);

    // Deleted by someone else: also a change.
    QVERIFY(QFile::remove(folder.filePath(name)));
    // The stamp still describes Adams and Brown, which a missing file does not match. Only a stamp
    // of an absent file would allow creating it.
    QCOMPARE(saveGroupFileOver(disk, name, group({"Adams"}), read.stamp), SaveOutcome::ChangedOnDisk);
    QVERIFY(!folder.exists(name));

    // Read again, the save goes through.
    read = loadGroupFile(disk, name);
    QCOMPARE(saveGroupFileOver(disk, name, group({"Cole"}), read.stamp), SaveOutcome::Saved);
    QCOMPARE(folder.read(name), groupBytes(group({"Cole"})));
    QCOMPARE(folder.entries(), QStringList{name});
}

void TestDisk::saveWaitsForItsTurn_data()
{
    QTest::addColumn<QString>("turn"); // free, held, unmakable
    QTest::addColumn<bool>("waiting"); // a SaveWaiting is set
    QTest::addColumn<int>("then");     // RecordingWait::Then
    QTest::addColumn<SaveOutcome>("outcome");
    QTest::addColumn<int>("calls"); // keepWaiting calls

    using Then = RecordingWait::Then;
    // keepWaiting is for a lock held by someone else; a free one is taken without asking.
    QTest::newRow("free: no wait") << "free" << true << int(Then::GiveUp) << SaveOutcome::Saved << 0;
    QTest::newRow("held, given up: nothing written")
        << "held" << true << int(Then::GiveUp) << SaveOutcome::CannotWrite << 3;
    QTest::newRow("held, then let go: saved") << "held" << true << int(Then::Release) << SaveOutcome::Saved << 3;
    // The lock's place is taken by a folder: no save without the turn.
    QTest::newRow("lock cannot be made") << "unmakable" << true << int(Then::GiveUp) << SaveOutcome::CannotWrite << 0;
    // With no SaveWaiting set the outcome is the same, so the refusal does not depend on someone
    // being there to give up.
    QTest::newRow("lock cannot be made, no waiting")
        << "unmakable" << false << int(Then::GiveUp) << SaveOutcome::CannotWrite << 0;
}

void TestDisk::saveWaitsForItsTurn()
{
    QFETCH(QString, turn);
    QFETCH(bool, waiting);
    QFETCH(int, then);
    QFETCH(SaveOutcome, outcome);
    QFETCH(int, calls);

    test::WorkFolder folder;
    const QString name = BuiltInGroupFileName;
    const QByteArray before = groupBytes(group({"Adams"}));
    folder.write(name, before);
    Disk disk;
    RecordingWait wait;
    wait.then = RecordingWait::Then(then);
    if (waiting)
        disk.setSaveWaiting(&wait);

    // Optional, so that only the rows with a held lock take it.
    std::optional<HeldTurn> held;
    const QString lockPath = folderLockPath(folder.path(), u"save");
    if (turn == u"held") {
        // Built in place: a copy would share the descriptor, and its destructor would drop the
        // lock early.
        held.emplace(folder.path());
        wait.held = &*held;
    }
    if (turn == u"unmakable")
        QVERIFY(QDir().mkpath(lockPath));
    // Runs on early returns from failed checks too. Left behind, the folder would go on blocking
    // the lock at this path.
    const auto removeLockFolder = qScopeGuard([&] {
        if (turn == u"unmakable")
            QDir().rmdir(lockPath);
    });

    // Made from the known bytes, standing in for a read of the file just written.
    FileStamp stamp = FileStamp::of(before);
    const QByteArray after = groupBytes(group({"Adams", "Brown"}));
    QCOMPARE(disk.saveOver(name, after, stamp, GroupFileLimit), outcome);
    QCOMPARE(folder.read(name), outcome == SaveOutcome::Saved ? after : before);
    // One check covers both outcomes: after a save the stamp matches the new bytes, after a
    // refusal it still matches the old ones.
    QCOMPARE(stamp, FileStamp::of(folder.read(name)));
    QCOMPARE(wait.calls, calls);
    // With 3 calls the end is told once; with 0 calls no wait began, so no end is told either.
    QCOMPARE(wait.ends, calls > 0 ? 1 : 0); // told once that the wait is over
    QCOMPARE(folder.entries(), QStringList{name});
}

void TestDisk::linksAreFollowedOnlyInsideTheFolder_data()
{
    QTest::addColumn<QString>("target"); // where the link leads, from the folder
    QTest::addColumn<bool>("owned");
    QTest::newRow("a file outside") << "outside" << false;
    QTest::newRow("nothing, outside") << "outside-missing" << false;
    // Not owned although it would lie inside: saving through such a link would have to create its
    // target.
    QTest::newRow("nothing, inside") << "missing.dat" << false;
    QTest::newRow("a file inside") << "real.dat" << true;
    // The path leaves the folder and comes back, so what counts is where the link ends and not
    // whether its text contains "..". FOLDER is replaced by the scratch folder's real name in the
    // test.
    QTest::newRow("a file inside, by a path through the parent") << "../FOLDER/real.dat" << true;
    QTest::newRow("a folder inside") << "sub" << false;
}

void TestDisk::linksAreFollowedOnlyInsideTheFolder()
{
    QFETCH(QString, target);
    QFETCH(bool, owned);
    test::WorkFolder folder;
    const QTemporaryDir elsewhere;
    const QByteArray old = groupBytes(group({"Adams"}));
    const QString outside = elsewhere.filePath(QStringLiteral("victim.dat"));
    {
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    folder.write(QStringLiteral("real.dat"), old);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QString leadsTo = target;
    if (target == u"outside")
        leadsTo = outside;
    else if (target == u"outside-missing")
        leadsTo = elsewhere.filePath(QStringLiteral("missing.dat"));
    leadsTo.replace(QStringLiteral("FOLDER"), QFileInfo(folder.path()).fileName());
    // Both names get a link to the same target, so the rule is checked for the catalogue as well
    // as for a group.
    for (const QString &name : {BuiltInGroupFileName, CatalogueFileName})
        QVERIFY(QFile::link(leadsTo, folder.filePath(name)));

    Disk disk;
    const QStringList before = folder.entries();
    for (const QString &name : {BuiltInGroupFileName, CatalogueFileName}) {
        const FileRead read = disk.readFile(name);
        QCOMPARE(read.stamp.state, owned ? FileState::Read : FileState::NotOwned);
        FileStamp stamp = read.stamp;
        // The name is part of the contents because in the owned rows both links lead to real.dat.
        // The second pass reads what the first wrote, and differing bytes prove that this pass did
        // its own save.
        const QByteArray mine = groupBytes(group({"Mine", name}));
        QCOMPARE(disk.saveOver(name, mine, stamp), owned ? SaveOutcome::Saved : SaveOutcome::CannotWrite);
        // A save without a stamp is held back just the same.
        QCOMPARE(disk.save(name, mine), owned);
        // Renaming a new file over the link itself would have turned it into a plain file and left
        // real.dat unchanged.
        QVERIFY(QFileInfo(folder.filePath(name)).isSymLink()); // the link stays a link
        if (owned)
            QCOMPARE(folder.read(QStringLiteral("real.dat")), mine);
    }
    // No temporary file remains, and missing.dat was not created through its link.
    QCOMPARE(folder.entries(), before);
    if (!owned)
        QCOMPARE(folder.read(QStringLiteral("real.dat")), old);
    // The same holds outside: nothing appeared beside victim.dat, not even the missing target.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"victim.dat"});
    QFile file(outside);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Deleting a group removes the link, never what it leads to.
    QVERIFY(disk.remove(BuiltInGroupFileName));
    // Asks for the link itself, since exists() follows links and is false for a dangling one even
    // while it is still there.
    QVERIFY(!QFileInfo(folder.filePath(BuiltInGroupFileName)).isSymLink());
    QVERIFY(QFileInfo::exists(outside));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("real.dat"))));
}

// Two processes add entries to one group as fast as they can, each saving
// over what it read and reading again when the file changed: every entry of
// both is in the file at the end.
void TestDisk::saversInTwoProcessesLoseNothing()
{
    test::WorkFolder folder;
    const int each = 150;
    const QString loop = QCoreApplication::applicationDirPath() + QStringLiteral("/append_loop");
    QProcess first, second;
    // The tags keep the names of the two processes apart, as in "A 0007" and "B 0007".
    for (const auto &[process, tag] : {std::pair{&first, "A"}, std::pair{&second, "B"}})
        process->start(loop, {folder.path(), QString::fromLatin1(tag), QString::number(each)});
    QVERIFY(first.waitForFinished(120000) && second.waitForFinished(120000));
    // append_loop ends with 1 when a save cannot be written and 2 when arguments are missing; a
    // changed file only makes it try again.
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    // The counts depend on timing, so they are reported and not checked.
    qInfo("saves that found the file changed and were made again: %s and %s", first.readAll().trimmed().constData(),
          second.readAll().trimmed().constData());
    Disk disk;
    const GroupRead group = loadGroupFile(disk, BuiltInGroupFileName);
    QSet<QString> names;
    for (const AddressRecord &record : group.records)
        names.insert(record.name());
    QCOMPARE(group.records.size(), 2 * each);
    // Counting distinct names as well catches a loss hidden by a double: with one entry lost and
    // another stored twice there would still be 300 records, but only 299 names.
    QCOMPARE(names.size(), 2 * each);
    QCOMPARE(folder.entries(), QStringList{BuiltInGroupFileName});
}

void TestDisk::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<bool>("bareName"); // a data file, or a page saved by its path
    // Qt writes through a 16 KiB buffer: below it nothing reaches the disk
    // before the save ends, above it the writes themselves fail.
    QTest::newRow("small file") << 200 << 260 << true;
    QTest::newRow("small file, by its path") << 200 << 260 << false;
    QTest::newRow("large file") << 40000 << 40060 << true;
    QTest::newRow("large file, by its path") << 40000 << 40060 << false;
    QTest::newRow("empty to small") << 0 << 100 << true;
}

void TestDisk::fullDiskKeepsTheOldFile()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(bool, bareName);
    const test::SmallDisk small("256k");
    if (!small.mounted())
        QSKIP(qPrintable(QStringLiteral("no real full disk here (%1)").arg(small.whyNot())));
    // The data file gets a subfolder of its own, so the listing at the end is not disturbed by the
    // filler and the control file beside it.
    QVERIFY(QDir(small.path()).mkdir(QStringLiteral("data")));
    // Declared after small and so destroyed before it: the process has left the small disk by the
    // time that one is taken down.
    const InFolder in(small.filePath(QStringLiteral("data")));
    const QByteArray old(oldSize, 'o');
    const QString path = small.filePath(QStringLiteral("data/") + BuiltInGroupFileName);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(oldSize));
    }
    const QString control = small.filePath(QStringLiteral("control.dat"));
    {
        QFile file(control);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(oldSize));
    }
    QVERIFY(small.fill() > 0);
    {
        // What a plain QSaveFile does on this disk, for the record.
        QSaveFile plain(control);
        // Without this, QSaveFile could write straight into the target when it cannot create its
        // temporary file.
        plain.setDirectWriteFallback(false);
        const bool opened = plain.open(QIODevice::WriteOnly);
        const bool wrote = opened && plain.write(QByteArray(newSize, 'n')) == newSize;
        const bool committed = opened && plain.commit();
        qInfo("a plain QSaveFile here: opened %d, write reported whole %d, commit reported %d, the file now %lld "
              "bytes (was %d)",
              opened, wrote, committed, QFileInfo(control).size(), oldSize);
        QVERIFY(QFile::remove(control) || !QFileInfo::exists(control));
        // Deleting the control file freed space that would let the saves below succeed, so the
        // disk is filled again. Zero is accepted here because an empty control file may free
        // nothing.
        QVERIFY(small.fill() >= 0); // the room it freed
    }

    Disk disk;
    // The bare name is resolved against the current folder set above, so both forms lead to the
    // same file.
    const QString name = bareName ? BuiltInGroupFileName : path;
    FileStamp stamp = disk.readFile(name).stamp;
    QCOMPARE(disk.saveOver(name, QByteArray(newSize, 'n'), stamp), SaveOutcome::CannotWrite);
    QVERIFY(!disk.save(name, QByteArray(newSize, 'n')));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // QDir() is the current folder, data: the failed saves left no temporary file in it.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{BuiltInGroupFileName});

    // Room again: the same save goes through.
    QVERIFY(QFile::remove(small.filePath(QStringLiteral("filler"))));
    // The stamp from before the failures is still good, as neither failed save changed it or the
    // file.
    QCOMPARE(disk.saveOver(name, QByteArray(newSize, 'n'), stamp), SaveOutcome::Saved);
    // Opened anew, because a handle opened before the save would go on showing the old contents if
    // the save put a new file in its place.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(newSize, 'n'));
}

void TestDisk::shownTextIsCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString limit(ShownTextLimit, u'x');
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("short") << QStringLiteral("Smith & Sons") << QStringLiteral("Smith & Sons");
    QTest::newRow("at the limit") << limit << limit;
    // The ellipsis comes on top of the limit, so a cut text is one character longer than
    // ShownTextLimit, while a text of exactly that length is left alone.
    QTest::newRow("one past") << limit + u'y' << limit + QChar(0x2026);
    QTest::newRow("a megabyte") << QString(1 << 20, u'z') << QString(ShownTextLimit, u'z') + QChar(0x2026);
}

void TestDisk::shownTextIsCut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownText(text), shown);
}

// TestDisk is a Q_OBJECT class defined in a .cpp file, so the moc output is included at the end,
// where the class is complete.
KARTEKO_CORE_TEST_MAIN(TestDisk)
#include "tst_disk.moc"
