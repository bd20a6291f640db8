// The files the export and the PDF print write: never one of the program's
// own (data, settings, locks) under any name, case, link or "..", never
// anything but a regular file, as root and as an unprivileged user; a link to
// an ordinary file is written through; a group that cannot be read stops them.
#include "common/settings_store.h"
#include "exchange/exchange_commands.h"
#include "printing/print_pdf_command.h"
#include "storage/folder_key.h"
#include "support/test_fixture.h"
#include "support/unprivileged.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace karteko;

namespace {

// Runs the export and print commands inside the test process and compares every watched file
// before and after. Each test builds a Fixture, which lays out the folders and makes the data
// folder the working one; makeCase or damage then prepares the disk, snapshot records it,
// runCommand does the work, and a second snapshot is compared with the first. The first snapshot
// has to come after the preparation and before the command, or the test's own links would count as
// changes. The working folder and the settings file are shared by the whole process, so the
// Fixture puts the one back and removes the other.
struct Run
{
    // The tests expect 0 or 2, so a status that was never set cannot pass for either.
    int status = -1;
    QString out, err;
};

// Runs one of the two commands in the working folder (the data folder).
Run runCommand(const QString &command, const QString &file, const QString &group = {}, bool allGroups = false)
{
    Run r;
    QTextStream out(&r.out), err(&r.err);
    // A command name other than "export" runs the PDF print, so the rows must spell the name
    // exactly.
    if (command == u"export") {
        ExportOptions options;
        options.file = file;
        options.group = group;
        options.allGroups = allGroups;
        options.format = QStringLiteral("vcard4");
        r.status = runExportCommand(options, out, err);
    } else {
        PrintPdfOptions options;
        options.file = file;
        options.group = group;
        options.allGroups = allGroups;
        r.status = runPrintPdfCommand(options, out, err);
    }
    // The streams are destroyed only after the return statement has taken r, so no text may be
    // left for their destructors to write.
    out.flush();
    err.flush();
    return r;
}

// What a file is and holds, as lstat and a read see it.
QString describe(const QString &path)
{
    struct stat st;
    // lstat looks at the link itself, so a link replaced by a plain file gets a different
    // description. Any failure of lstat, not just a missing file, reads as "absent".
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("absent");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + QFile::symLinkTarget(path);
    // Leaving here keeps the code below from opening a FIFO, which would block until a writer
    // came. Only the type bits go into the text, so a change of permissions does not show.
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("kind %1").arg(st.st_mode & S_IFMT);
    QFile file(path);
    // A file without read permission still gets a fixed text, so a snapshot taken by an
    // unprivileged user can show that it was neither removed nor replaced.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable file");
    // Hex keeps each byte distinct and printable, zeros included. The text is twice the size of
    // the file: one of 64 MiB and one byte gives 134,217,730 digits.
    return QStringLiteral("file ") + QString::fromLatin1(file.readAll().toHex());
}

// The data folder (the working folder), a folder of the user's beside it,
// the settings file and the folder's lock files; every file in them can be
// compared before and after a command.
class Fixture
{
public:
    // Entering the data folder is what makes a bare name such as address.dat, or a path such as
    // ../out, resolve as the cases expect.
    Fixture()
    {
        QDir root(m_root.path());
        root.mkdir(QStringLiteral("data"));
        root.mkdir(QStringLiteral("out"));
        root.mkdir(QStringLiteral("elsewhere"));
        m_previous = QDir::currentPath();
        QDir::setCurrent(data());
        // The catalogue pairs a group's name with its file, here "Friends" with addr0001.dat. The
        // built-in group's file, addr0000.dat, is not listed in it.
        write(data(u"address.dat"), test::storedBytes({"Friends", "addr0001.dat"}));
        write(data(u"addr0000.dat"), test::storedBytes(test::entry({"Anna Adams", "Kings Road 25", "London"}) +
                                                       test::entry({"Bob Brown", "Queens Road 2", "Leeds"})));
        write(data(u"addr0001.dat"), test::storedBytes(test::entry({"Cecil Cole", "Main Street 1", "York"})));
        // This path comes from SettingsStore and not from m_root, so the temporary folder does not
        // clear it away and the destructor has to.
        m_settings = SettingsStore::userFilePath();
        QDir().mkpath(QFileInfo(m_settings).absolutePath());
        write(m_settings, "[Print]\nMode=0\n");
        // The order counts: makeCase takes entry 0 as the folder lock and entry 1 as the save
        // lock.
        m_locks = {folderLockPath(data()), folderLockPath(data(), u"save")};
        // The locks exist before the first snapshot, because a lock file made during a run would
        // show as a change from "absent" to an empty file.
        for (const QString &lock : m_locks)
            write(lock, QByteArray());
    }
    ~Fixture()
    {
        // The members are destroyed after this body, so the process has left the temporary folder
        // by the time m_root removes it.
        QDir::setCurrent(m_previous);
        for (const QString &lock : m_locks)
            QFile::remove(lock);
        QFile::remove(m_settings);
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    QString root(QStringView name = {}) const
    {
        return name.isEmpty() ? m_root.path() : m_root.filePath(name.toString());
    }
    // Without a name this gives the folder with no slash at its end; data(u"address.dat") gives
    // the root followed by /data/address.dat.
    QString data(QStringView name = {}) const
    {
        return root(u"data") + (name.isEmpty() ? QString() : u'/' + name.toString());
    }
    QString out(QStringView name) const { return root(u"out") + u'/' + name.toString(); }
    QString settings() const { return m_settings; }
    QStringList locks() const { return m_locks; }

    // A failed check in here leaves only this helper, not the test that called it. Truncating
    // makes a shorter text replace a longer one completely.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Every file of the data folder, of the user's folders, the settings
    // file and the locks, with what it is and holds.
    QMap<QString, QString> snapshot() const
    {
        QMap<QString, QString> files;
        // Only the names directly in each folder are listed. A folder among them counts by its
        // kind, and what it holds is not looked at.
        for (const QString &folder : {data(), root(u"out"), root(u"elsewhere")}) {
            const QDir dir(folder);
            // Hidden brings in temporary files whose names start with a dot. System brings in
            // FIFOs, sockets, devices and links that lead nowhere, which entryList would otherwise
            // leave out.
            for (const QString &name :
                 dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                files.insert(dir.filePath(name), describe(dir.filePath(name)));
        }
        // These paths are entered even when the file is missing, as "absent", so both making and
        // removing one shows in the comparison.
        for (const QString &path : QStringList{m_settings} + m_locks)
            files.insert(path, describe(path));
        return files;
    }

private:
    QTemporaryDir m_root;
    QString m_previous;
    QString m_settings;
    QStringList m_locks;
};

// Makes a symbolic link; the calls written ::link make hard links. The target is stored as given
// and need not exist. A relative one counts from the link's own folder: ../data/addr0000.dat in
// out/link.vcf leads to data/addr0000.dat, whatever the working folder is.
bool link(const QString &target, const QString &name)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
}

// Makes the path the case names (the thing it leads to) and returns the
// path as the user types it; empty and skipped when the case cannot be made.
QString makeCase(const Fixture &f, const QString &which)
{
    if (which == u"the catalogue")
        return QStringLiteral("address.dat");
    if (which == u"the built-in group")
        return QStringLiteral("addr0000.dat");
    if (which == u"a user group")
        return QStringLiteral("addr0001.dat");
    // This file is neither on the disk nor in the catalogue, so the refusal has to come from its
    // name and cannot come from comparing it with an existing file.
    if (which == u"a group file not yet made")
        return QStringLiteral("addr0042.dat");
    // Where the file system tells capitals apart, this name belongs to no existing file, so
    // looking for the same file on the disk would not find a match.
    if (which == u"the built-in group in capitals")
        return QStringLiteral("ADDR0000.DAT");
    if (which == u"the catalogue in mixed case")
        return f.data(u"Address.Dat");
    if (which == u"a relative link to a group") {
        link(QStringLiteral("../data/addr0000.dat"), f.out(u"link.vcf"));
        return f.out(u"link.vcf");
    }
    if (which == u"an absolute link to the catalogue") {
        link(f.data(u"address.dat"), f.out(u"abs.vcf"));
        return f.out(u"abs.vcf");
    }
    // Two steps: a.vcf leads to b.vcf beside it, and b.vcf to addr0001.dat. Following just one
    // link would end at a harmless name in out.
    if (which == u"a chain of links") {
        link(QStringLiteral("b.vcf"), f.out(u"a.vcf"));
        link(f.data(u"addr0001.dat"), f.out(u"b.vcf"));
        return f.out(u"a.vcf");
    }
    // Joins two cases: the link has to be followed, and where capitals count the name it leads to
    // does not exist.
    if (which == u"a link in capitals") {
        link(f.data(u"ADDR0001.DAT"), f.out(u"caps.vcf"));
        return f.out(u"caps.vcf");
    }
    if (which == u"dot-dot")
        return QStringLiteral("../out/../data/addr0000.dat");
    // The last part of this path is a plain file and the link is its folder, so asking only
    // whether the file itself is a link would miss it.
    if (which == u"a folder link") {
        link(f.data(), f.out(u"folderlink"));
        return f.out(u"folderlink/addr0001.dat");
    }
    // Shortening this path as text would give out/address.dat, a harmless name. The link has to be
    // followed before the dot-dot is applied.
    if (which == u"dot-dot through a folder link") {
        QDir(f.data()).mkdir(QStringLiteral("inner"));
        link(f.data(u"inner"), f.out(u"innerlink"));
        return f.out(u"innerlink/../address.dat"); // the system takes .. after the link: data/address.dat
    }
    // A hard link is a second name for the same file, with no target to follow, so its path gives
    // no hint. Both names must be on one file system, which holds here because both folders are
    // under m_root.
    if (which == u"a hard link to a group") {
        if (::link(QFile::encodeName(f.data(u"addr0001.dat")).constData(),
                   QFile::encodeName(f.out(u"hard.vcf")).constData()) != 0)
            return {};
        return f.out(u"hard.vcf");
    }
    if (which == u"the settings file")
        return f.settings();
    if (which == u"a link to the settings file") {
        link(f.settings(), f.out(u"settings.vcf"));
        return f.out(u"settings.vcf");
    }
    if (which == u"the folder lock")
        return f.locks().value(0);
    if (which == u"the save lock")
        return f.locks().value(1);
    if (which == u"a device") {
        // Making a device node needs privilege. Without it the path stays empty and the row is
        // skipped instead of failing.
        if (::mknod(QFile::encodeName(f.out(u"null")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return {};
        return f.out(u"null");
    }
    if (which == u"a FIFO") {
        // Opening a FIFO for writing waits until something reads from it, so a command that opened
        // it before checking its kind would hang here.
        if (::mkfifo(QFile::encodeName(f.out(u"fifo")).constData(), 0666) != 0)
            return {};
        return f.out(u"fifo");
    }
    if (which == u"a socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(f.out(u"socket"));
        // The comparison keeps room for the closing zero, which the zero-filled address supplies:
        // if sun_path has 108 bytes, the longest path taken is 107.
        if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
            return {};
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // bind is what makes the socket's file. Closing the descriptor does not remove it, so the
        // command finds a socket there with nobody listening.
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return bound ? f.out(u"socket") : QString();
    }
    if (which == u"a folder") {
        QDir(f.root(u"out")).mkdir(QStringLiteral("sub"));
        return f.out(u"sub");
    }
    if (which == u"a link to a folder") {
        QDir(f.root(u"out")).mkdir(QStringLiteral("sub"));
        link(QStringLiteral("sub"), f.out(u"sublink"));
        return f.out(u"sublink");
    }
    // The link names itself, so following it never ends. lstat does not follow it, which is why a
    // snapshot can still describe it.
    if (which == u"a link loop") {
        link(QStringLiteral("loop.vcf"), f.out(u"loop.vcf"));
        return f.out(u"loop.vcf");
    }
    // A name without a branch above ends here and its row is skipped, so the texts in PathCases
    // and in makeCase must match letter for letter.
    return {};
}

// The text in which serves twice: as part of the row's title and as the key that makeCase looks
// for.
struct PathCase
{
    const char *which;
    const char *why;     // part of the refusal
    bool asUnprivileged; // run again as an unprivileged user
};

constexpr PathCase PathCases[] = {
    {"the catalogue", "program's own files", true},
    {"the built-in group", "program's own files", false},
    {"a user group", "program's own files", false},
    {"a group file not yet made", "program's own files", false},
    {"the built-in group in capitals", "program's own files", false},
    {"the catalogue in mixed case", "program's own files", false},
    {"a relative link to a group", "program's own files", true},
    {"an absolute link to the catalogue", "program's own files", false},
    {"a chain of links", "program's own files", false},
    {"a link in capitals", "program's own files", false},
    {"dot-dot", "program's own files", false},
    {"a folder link", "program's own files", true},
    {"dot-dot through a folder link", "program's own files", false},
    {"a hard link to a group", "program's own files", true},
    {"the settings file", "program's own files", true},
    {"a link to the settings file", "program's own files", false},
    {"the folder lock", "program's own files", false},
    {"the save lock", "program's own files", true},
    {"a device", "is a device", false},
    {"a FIFO", "named pipe (FIFO)", true},
    {"a socket", "is a socket", false},
    {"a folder", "is a folder", true},
    {"a link to a folder", "is a folder", false},
    {"a link loop", "links lead round in a circle", false},
};

// The column names must match those checkRefused fetches. With false this adds both commands times
// 24 cases, 48 rows; with true only the 8 marked cases, so 16 rows.
void addPathRows(bool unprivilegedOnly)
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("why");
    for (const char *command : {"export", "print-pdf"})
        for (const PathCase &c : PathCases)
            if (!unprivilegedOnly || c.asUnprivileged)
                QTest::addRow("%s to %s", command, c.which)
                    << QString::fromLatin1(command) << QString::fromLatin1(c.which) << QString::fromLatin1(c.why);
}

void checkRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, which);
    QFETCH(QString, why);
    const Fixture f;
    // The path is kept as the user would type it, because the message is checked for that spelling
    // and not for the file it leads to.
    const QString path = makeCase(f, which);
    if (path.isEmpty())
        QSKIP("this kind of file cannot be made here");
    const QMap<QString, QString> before = f.snapshot();
    const Run r = runCommand(command, path);
    QCOMPARE(r.status, 2);
    // Nothing may reach the ordinary output: a refusal speaks only through the error stream.
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(path) && r.err.contains(why) && r.err.contains(u"nothing was written"), qPrintable(r.err));
    QCOMPARE(f.snapshot(), before); // nothing written, made or replaced
}

} // namespace

class TestOutputFiles : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before each row, so it runs before the Fixture of that row writes its own
    // settings file.
    void init() { test::clearSettings(); }

    void ownAndSpecialFilesAreRefused_data() { addPathRows(false); }
    void ownAndSpecialFilesAreRefused() { checkRefused(); }
    void ownAndSpecialFilesAreRefusedAsAnUnprivilegedUser_data() { addPathRows(true); }
    void ownAndSpecialFilesAreRefusedAsAnUnprivilegedUser()
    {
        KARTEKO_RUN_UNPRIVILEGED();
        checkRefused();
    }

    void linkToAnOrdinaryFileIsWrittenThrough_data();
    void linkToAnOrdinaryFileIsWrittenThrough();

    void unreadableGroupStopsTheCommand_data();
    void unreadableGroupStopsTheCommand();
    void unreadableGroupStopsTheCommandAsAnUnprivilegedUser_data();
    void unreadableGroupStopsTheCommandAsAnUnprivilegedUser();
};

// Two commands times two states of the target make four rows.
void TestOutputFiles::linkToAnOrdinaryFileIsWrittenThrough_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("targetExists");
    for (const char *command : {"export", "print-pdf"})
        for (bool exists : {true, false})
            QTest::addRow("%s, %s", command, exists ? "an existing file" : "a file to be made")
                << QString::fromLatin1(command) << exists;
}

// A link to a file outside the data folder is followed, as a user expects of
// a link, and written by the checked save: the link stays, the file it leads
// to holds the output, no temporary file is left behind.
void TestOutputFiles::linkToAnOrdinaryFileIsWrittenThrough()
{
    QFETCH(QString, command);
    QFETCH(bool, targetExists);
    const Fixture f;
    const QString target = f.root(u"elsewhere/target.out");
    if (targetExists)
        Fixture::write(target, "old contents");
    // When the target is still to be made, this link leads nowhere at first, and the command has
    // to create the file at its far end.
    QVERIFY(link(QStringLiteral("../elsewhere/target.out"), f.out(u"link.out")));
    QMap<QString, QString> before = f.snapshot();
    const Run r = runCommand(command, f.out(u"link.out"));
    // Checked before the status, so that a failed run shows its message and not just a number.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The first bytes prove both that "old contents" is gone and that the output has the right
    // format.
    QVERIFY(written.readAll().startsWith(command == u"export" ? "BEGIN:VCARD" : "%PDF-"));
    // symLinkTarget returns an absolute path, so the relative link compares equal to target. Had
    // the save replaced the link with a file, the result would be empty.
    QCOMPARE(QFile::symLinkTarget(f.out(u"link.out")), target);
    QMap<QString, QString> after = f.snapshot();
    // The target is the one entry allowed to differ, so it is taken out of both maps. Removing it
    // from before does nothing when the file did not exist yet. A temporary file left in elsewhere
    // would still show.
    before.remove(target);
    after.remove(target);
    QCOMPARE(after, before);
}

// Each command gets three kinds of damage in two scopes and two more for all groups, 8 rows, so 16
// in all. The damage texts must match the branches of the damage function.
void TestOutputFiles::unreadableGroupStopsTheCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("allGroups");
    QTest::addColumn<QString>("named"); // what the message names
    for (const char *command : {"export", "print-pdf"}) {
        for (bool all : {true, false}) {
            const char *scope = all ? "all groups" : "the group";
            QTest::addRow("%s of %s, a group file too large", command, scope)
                << QString::fromLatin1(command) << "too large" << all << "\"Friends\" (addr0001.dat)";
            QTest::addRow("%s of %s, a group file linked out of the folder", command, scope)
                << QString::fromLatin1(command) << "link out" << all << "\"Friends\" (addr0001.dat)";
            QTest::addRow("%s of %s, a folder in a group file's place", command, scope)
                << QString::fromLatin1(command) << "folder" << all << "\"Friends\" (addr0001.dat)";
        }
        // Runs with all groups only: a run for a single group asks for "Friends" and not for the
        // built-in group.
        QTest::addRow("%s of all groups, the built-in group too large", command)
            << QString::fromLatin1(command) << "built-in too large" << true << "built-in group (addr0000.dat)";
        QTest::addRow("%s of all groups, the catalogue too long", command)
            << QString::fromLatin1(command) << "catalogue too long" << true << "list of groups (address.dat)";
    }
}

// A failed check in here returns to the caller, which has to ask whether the test has failed
// before it goes on.
void damage(const Fixture &f, const QString &how)
{
    if (how == u"too large" || how == u"built-in too large") {
        // A sparse file past the 64 MiB a group may hold.
        QFile file(f.data(how == u"too large" ? u"addr0001.dat" : u"addr0000.dat"));
        // 64 shifted left by 20 is 67,108,864, so the file is one byte longer than that. Opening
        // without truncating keeps the stored entries at its start.
        QVERIFY(file.open(QIODevice::ReadWrite) && file.resize((qint64(64) << 20) + 1));
    } else if (how == u"link out") {
        // The linked file holds the same entry as the group file it replaces, so its contents give
        // no reason to stop; only its place outside the folder does.
        Fixture::write(f.root(u"elsewhere/friends.dat"),
                       test::storedBytes(test::entry({"Cecil Cole", "Main Street 1", "York"})));
        // symlink fails when the name is taken, so the file has to go first.
        QVERIFY(QFile::remove(f.data(u"addr0001.dat")));
        QVERIFY(link(f.root(u"elsewhere/friends.dat"), f.data(u"addr0001.dat")));
    } else if (how == u"folder") {
        QVERIFY(QFile::remove(f.data(u"addr0001.dat")));
        QVERIFY(QDir(f.data()).mkdir(QStringLiteral("addr0001.dat")));
    } else if (how == u"catalogue too long") {
        // With "Friends" the list has 20,002 groups on 40,004 lines, two for each group.
        QStringList lines{"Friends", "addr0001.dat"};
        for (int k = 0; k < 20'001; ++k)
            lines << QStringLiteral("Group %1").arg(k) << QStringLiteral("addr9999.dat");
        Fixture::write(f.data(u"address.dat"), test::storedBytes(lines));
    } else if (how == u"unreadable") {
        // An empty set of permissions takes reading away from the owner too. The file can still be
        // deleted afterwards, since that depends on its folder.
        QVERIFY(QFile::setPermissions(f.data(u"addr0001.dat"), QFileDevice::Permissions()));
    }
}

void checkUnreadable()
{
    QFETCH(QString, command);
    // This variable hides the function of the same name, which is why the call below is written
    // with ::.
    QFETCH(QString, damage);
    QFETCH(bool, allGroups);
    QFETCH(QString, named);
    const Fixture f;
    ::damage(f, damage);
    // Without this the command would run on a folder that was not damaged as meant, and its result
    // would mislead.
    if (QTest::currentTestFailed())
        return;
    const QMap<QString, QString> before = f.snapshot();
    // An ordinary new file in a folder of the user's, so the output path itself gives no cause for
    // a refusal.
    const QString output = f.out(u"backup.out");
    const Run r = runCommand(command, output, allGroups ? QString() : QStringLiteral("Friends"), allGroups);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(named) && r.err.contains(u"nothing was written"), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(output));
    QCOMPARE(f.snapshot(), before);
}

void TestOutputFiles::unreadableGroupStopsTheCommand()
{
    checkUnreadable();
}

// Four rows, with the same columns as the other table because checkUnreadable fetches them for
// both.
void TestOutputFiles::unreadableGroupStopsTheCommandAsAnUnprivilegedUser_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("allGroups");
    QTest::addColumn<QString>("named");
    for (const char *command : {"export", "print-pdf"})
        for (bool all : {true, false})
            QTest::addRow("%s of %s, a group file without read permission", command, all ? "all groups" : "the group")
                << QString::fromLatin1(command) << "unreadable" << all << "\"Friends\" (addr0001.dat)";
}

// Permission bits stop only an unprivileged user.
void TestOutputFiles::unreadableGroupStopsTheCommandAsAnUnprivilegedUser()
{
    KARTEKO_RUN_UNPRIVILEGED();
    checkUnreadable();
}

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
KARTEKO_TEST_MAIN(TestOutputFiles)
#include "tst_output_files.moc"
