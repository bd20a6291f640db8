// The real program's headless commands in the environments a terminal, a
// cron job or a container gives them: the standard error holds only the
// program's own lines (no toolkit warning about the runtime folder, none made
// behind the user's back), and --desktop makes the data folder as --help says.
#include "support/program_run.h"
#include "support/test_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = karteko::test::ProgramRun;

// The environment of a terminal without a display; TMPDIR is the test's own,
// so that whatever the program or the toolkit leaves there is seen.
QProcessEnvironment terminal(const QString &temporary)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    return environment;
}

Run runProgram(const QStringList &arguments, const QProcessEnvironment &environment, const QString &folder)
{
    return karteko::test::runProgram(QStringLiteral(KARTEKO_BINARY), arguments, environment, folder);
}

// Each line of the standard error that is not one of the program's own.
QStringList strangeLines(const QString &err)
{
    QStringList strange;
    for (const QString &line : err.split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("karteko: ")) && !line.startsWith(QLatin1String("Try 'karteko --help'")))
            strange.append(line);
    return strange;
}

// Permissions from a file mode (0755) and back.
QFile::Permissions permissionsOf(int mode)
{
    const int owner = (mode >> 6) & 7, group = (mode >> 3) & 7, other = mode & 7;
    return QFile::Permissions::fromInt(owner << 12 | owner << 8 | group << 4 | other);
}

int modeOf(const QString &path)
{
    const int bits = int(QFileInfo(path).permissions().toInt());
    return ((bits >> 12) & 7) << 6 | ((bits >> 4) & 7) << 3 | (bits & 7);
}

QByteArray contact(const char *name)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:") + name + "\r\nADR:;;Fo utca 1;Pecs;;7621;\r\nEND:VCARD\r\n";
}

} // namespace

class TestHeadlessEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheProgramsOwnLines_data();
    void onlyTheProgramsOwnLines();
    void desktopFolderIsMade_data();
    void desktopFolderIsMade();
};

void TestHeadlessEnvironment::onlyTheProgramsOwnLines_data()
{
    QTest::addColumn<QString>("runtime"); // XDG_RUNTIME_DIR, in the test's folder: "" unset
    QTest::addColumn<int>("permissions"); // of that folder when it is made, 0: not made
    QTest::newRow("unset") << QString() << 0;
    QTest::newRow("wrong permissions") << QStringLiteral("runtime") << 0755;
    QTest::newRow("open to everyone") << QStringLiteral("runtime") << 0777;
    QTest::newRow("missing") << QStringLiteral("missing") << 0;
    QTest::newRow("a private folder") << QStringLiteral("runtime") << 0700;
}

void TestHeadlessEnvironment::onlyTheProgramsOwnLines()
{
    QFETCH(QString, runtime);
    QFETCH(int, permissions);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkdir(QStringLiteral("data")) && dir.mkdir(QStringLiteral("tmp")));
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    QProcessEnvironment environment = terminal(temporary);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    if (!runtime.isEmpty()) {
        const QString path = dir.filePath(runtime);
        if (permissions != 0) {
            QVERIFY(dir.mkdir(runtime));
            QVERIFY(QFile::setPermissions(path, permissionsOf(permissions)));
            QCOMPARE(modeOf(path), permissions);
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path);
    }
    QFile in(dir.filePath(QStringLiteral("in.vcf")));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(contact("Kovacs Janos") + contact("Novak Maria"));
    in.close();

    // Each command that works, then one that fails with a message of its own.
    const struct
    {
        QStringList arguments;
        int status;
    } commands[] = {
        {{"--import", in.fileName(), "--group", "Rodina"}, 0},
        {{"--export", dir.filePath("out.vcf"), "--all-groups"}, 0},
        {{"--print-pdf", dir.filePath("out.pdf"), "--group", "Rodina", "--labels", "3x7"}, 0},
        {{"--print-pdf", dir.filePath("none.pdf")}, 2}, // the built-in group is empty
        {{"--help"}, 0},
        {{"--version"}, 0},
        {{"--bogus"}, 2},
    };
    for (const auto &command : commands) {
        const Run run = runProgram(command.arguments + QStringList{data}, environment, root.path());
        const QString shown = command.arguments.constFirst();
        QVERIFY2(run.status == command.status, qPrintable(shown + QStringLiteral(": ") + run.err));
        QVERIFY2(strangeLines(run.err).isEmpty(),
                 qPrintable(shown + QStringLiteral(": ") + strangeLines(run.err).join(u'\n')));
        if (command.status == 0)
            QVERIFY2(run.err.isEmpty(), qPrintable(shown + QStringLiteral(": ") + run.err));
        else
            QVERIFY2(!run.err.isEmpty(), qPrintable(shown));
    }
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("out.pdf"))).size() > 0);

    // Nothing made behind the user's back: only the program's own locks lie
    // in the temporary folder, and a runtime folder that was not there is
    // still not there.
    const QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : left)
        QVERIFY2(QRegularExpression(QStringLiteral("^karteko-[0-9a-f]{32}(\\.[a-z]+)?\\.lock$")).match(name).hasMatch(),
                 qPrintable(name));
    if (!runtime.isEmpty() && permissions == 0)
        QVERIFY(!QFileInfo::exists(dir.filePath(runtime)));
    if (permissions != 0)
        QCOMPARE(modeOf(dir.filePath(runtime)), permissions);
}

void TestHeadlessEnvironment::desktopFolderIsMade_data()
{
    QTest::addColumn<QString>("dataHome"); // XDG_DATA_HOME below the test's folder
    QTest::addColumn<bool>("exists");      // whether that folder is there beforehand
    QTest::newRow("data home there") << QStringLiteral("share") << true;
    QTest::newRow("data home missing") << QStringLiteral("home/.local/share") << false;
}

void TestHeadlessEnvironment::desktopFolderIsMade()
{
    QFETCH(QString, dataHome);
    QFETCH(bool, exists);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkdir(QStringLiteral("tmp")));
    if (exists)
        QVERIFY(dir.mkpath(dataHome));
    QProcessEnvironment environment = terminal(dir.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(dataHome));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    const QString folder = dir.filePath(dataHome + QStringLiteral("/Karteko"));

    // What --help promises for --desktop.
    const Run help = runProgram({QStringLiteral("--help")}, environment, root.path());
    QCOMPARE(help.status, 0);
    const qsizetype at = help.out.indexOf(QLatin1String("\n  --desktop"));
    QVERIFY(at >= 0);
    const QString described = help.out.mid(at, help.out.indexOf(QLatin1String("\n  -"), at + 1) - at).simplified();
    QVERIFY2(described.contains(QLatin1String("$XDG_DATA_HOME/Karteko")) &&
                 described.contains(QLatin1String("created when missing")),
             qPrintable(described));

    QFile in(dir.filePath(QStringLiteral("in.vcf")));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(contact("Kovacs Janos"));
    in.close();
    const Run imported =
        runProgram({QStringLiteral("--desktop"), QStringLiteral("--import"), in.fileName()}, environment, root.path());
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    QVERIFY(imported.err.isEmpty());
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/addr0000.dat")));
    const Run exported =
        runProgram({QStringLiteral("--desktop"), QStringLiteral("--export"), dir.filePath(QStringLiteral("out.csv"))},
                   environment, root.path());
    QVERIFY2(exported.status == 0, qPrintable(exported.err));
    QCOMPARE(exported.out, QStringLiteral("written 1\n"));
}

KARTEKO_CORE_TEST_MAIN(TestHeadlessEnvironment)
#include "tst_headless_environment.moc"
