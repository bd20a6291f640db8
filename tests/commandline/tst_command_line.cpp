// The command line: what each shape of arguments asks for, the data folder
// chosen and made before the window, and the real program answering without a
// display.
#include "commandline/command_line.h"
#include "commandline/open_data_folder.h"
#include "common/message_box.h"
#include "support/program_run.h"
#include "support/unprivileged.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace karteko;
using Action = CommandLineOptions::Action;

// Lets the two enums be column types for addColumn() and QFETCH(). The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(HeadlessCommand)

namespace {

// The real program, started as from a terminal with no display at all.
using Run = karteko::test::ProgramRun;

// The caller hands in the complete environment, so each test decides what the child process sees
// of the session it was started from.
Run runProgram(const QStringList &arguments, const QProcessEnvironment &environment)
{
    return karteko::test::runProgram(QStringLiteral(KARTEKO_BINARY), arguments, environment, {}, 20000);
}

// Keeps the rest of the session's environment, such as PATH and HOME. QT_QPA_PLATFORM has to go as
// well: with "offscreen" inherited from the test run, the program would find a platform and the
// row that expects "no display" would fail.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

} // namespace

// The tests work at three depths. The parser is called directly; DataFolderOpener runs in this
// process with a responder standing in for the message boxes; and the built program runs as a
// child, judged by exit status, output and the files it leaves. The first two change the
// environment or the current folder of the test process, so they have to put it back in a usable
// state.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void headlessSettings();
    void chosenFolder();

    void folderQuestion_data();
    void folderQuestion();
    void folderQuestionSpeaksTheStoredLanguage();

    void programWithoutDisplay_data();
    void programWithoutDisplay();

    void headlessFolderIsNamedForWhatItIs_data();
    void headlessFolderIsNamedForWhatItIs();
    void headlessFolderWithoutPermissionCannotBeOpened();
    void dataFilesAreNeverTheOutput_data();
    void dataFilesAreNeverTheOutput();
};

// Rows that succeed leave the error column empty; parses() looks at it for Action::Error alone.
// The command is None in error rows even when a command option was given.
void TestCommandLine::parses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<HeadlessCommand>("command");
    QTest::addColumn<QString>("error"); // part of the message

    const auto none = HeadlessCommand::None;
    QTest::newRow("nothing") << QStringList{} << Action::Window << none << QString();
    QTest::newRow("folder") << QStringList{"data"} << Action::Window << none << QString();
    QTest::newRow("desktop") << QStringList{"--desktop"} << Action::Window << none << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Action::Help << none << QString();
    QTest::newRow("-h") << QStringList{"-h"} << Action::Help << none << QString();
    // Two folders alone are an error, as a later row shows, so help has to be decided before the
    // folders are counted.
    QTest::newRow("help wins over a bad folder count")
        << QStringList{"a", "b", "--help"} << Action::Help << none << QString();
    QTest::newRow("--version") << QStringList{"--version"} << Action::Version << none << QString();
    QTest::newRow("-v") << QStringList{"-v"} << Action::Version << none << QString();
    // Three of these options take the next word as their value and -reverse takes none. If the
    // values were not skipped too, "offscreen", "fusion" and "abc" would count as folders beside
    // "data" and the result would be an error.
    QTest::newRow("toolkit options let through")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "-session", "abc", "-reverse", "data"}
        << Action::Window << none << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::Error << none << "bogus";
    QTest::newRow("two folders") << QStringList{"a", "b"} << Action::Error << none << "one FOLDER";
    // An empty argument is not the same as none: without a FOLDER the current folder is used,
    // while "" is refused. An unset shell variable in quotes arrives like this.
    QTest::newRow("empty folder") << QStringList{""} << Action::Error << none << "empty";
    QTest::newRow("desktop and folder") << QStringList{"--desktop", "a"} << Action::Error << none << "together";
    QTest::newRow("export") << QStringList{"--export", "out.csv"} << Action::Headless << HeadlessCommand::Export
                            << QString();
    QTest::newRow("import") << QStringList{"--import", "in.vcf", "--group", "Work"} << Action::Headless
                            << HeadlessCommand::Import << QString();
    QTest::newRow("print-pdf") << QStringList{"--print-pdf", "p.pdf", "--all-groups", "--first-label", "3"}
                               << Action::Headless << HeadlessCommand::PrintPdf << QString();
    // The word after --export belongs to the option; the next free word is the folder.
    QTest::newRow("export in a folder") << QStringList{"--export", "out.csv", "data"} << Action::Headless
                                        << HeadlessCommand::Export << QString();
    QTest::newRow("export without file") << QStringList{"--export"} << Action::Error << none << "export";
    // A repeated option is refused instead of letting the last value win without a word.
    QTest::newRow("export twice") << QStringList{"--export", "a", "--export", "b"} << Action::Error << none
                                  << "one FILE";
    QTest::newRow("two commands") << QStringList{"--export", "a", "--import", "b"} << Action::Error << none
                                  << "Only one of";
    // --group is valid with a command and has no meaning for the window, so it is refused here and
    // not ignored.
    QTest::newRow("group without command")
        << QStringList{"--group", "Work"} << Action::Error << none << "goes only with";
    QTest::newRow("format with import") << QStringList{"--import", "a", "--format", "csv"} << Action::Error << none
                                        << "--format goes only with --export";
    QTest::newRow("labels with export") << QStringList{"--export", "a", "--labels", "3x8"} << Action::Error << none
                                        << "--labels goes only with --print-pdf";
    // Either option would be accepted with --export on its own; it is the pair that contradicts
    // itself.
    QTest::newRow("group and all groups")
        << QStringList{"--export", "a", "--group", "W", "--all-groups"} << Action::Error << none << "together";
    QTest::newRow("group twice") << QStringList{"--export", "a", "--group", "W", "--group", "X"} << Action::Error
                                 << none << "only once";
    // Labels are counted from 1. "0" is a number but out of range, and it gets the same message as
    // the text in the next row.
    QTest::newRow("first label zero") << QStringList{"--print-pdf", "p", "--first-label", "0"} << Action::Error << none
                                      << "whole number";
    QTest::newRow("first label text") << QStringList{"--print-pdf", "p", "--first-label", "x"} << Action::Error << none
                                      << "whole number";
    // Everything --link accepts at once, with the folder last. Each value must go to its own
    // option, or one of them would be left over as a second folder.
    QTest::newRow("link") << QStringList{"--link",
                                         "https://dav.example.org/",
                                         "--user",
                                         "anna",
                                         "--password-stdin",
                                         "--group",
                                         "Work",
                                         "--address-book",
                                         "Phone",
                                         "--trust-certificate",
                                         "AB:CD",
                                         "data"}
                          << Action::Headless << HeadlessCommand::Link << QString();
    QTest::newRow("sync") << QStringList{"--sync", "--all-groups", "--password-stdin", "--confirm-deletions"}
                          << Action::Headless << HeadlessCommand::Sync << QString();
    // A long name after a single dash is read as that long option. It must be recognised before
    // toolkit options are let through, or the command would be swallowed and the window opened
    // instead.
    QTest::newRow("-sync is the sync, not the toolkit's")
        << QStringList{"-sync"} << Action::Headless << HeadlessCommand::Sync << QString();
    QTest::newRow("unlink") << QStringList{"--unlink", "--group", "Work"} << Action::Headless << HeadlessCommand::Unlink
                            << QString();
    QTest::newRow("link and sync") << QStringList{"--link", "https://x/", "--sync"} << Action::Error << none
                                   << "Only one of";
    // The option has a value here, but an empty one, which is refused like a missing one.
    QTest::newRow("link without URL") << QStringList{"--link", ""} << Action::Error << none << "--link";
    QTest::newRow("user with sync") << QStringList{"--sync", "--user", "anna"} << Action::Error << none
                                    << "--user goes only with --link";
    // --sync takes --all-groups, as a row above shows, but --unlink does not: groups are unlinked
    // by name.
    QTest::newRow("all groups with unlink")
        << QStringList{"--unlink", "--all-groups"} << Action::Error << none << "--all-groups goes only with";
    QTest::newRow("certificate with sync") << QStringList{"--sync", "--trust-certificate", "ab"} << Action::Error
                                           << none << "--trust-certificate goes only with --link";
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(HeadlessCommand, command);
    QFETCH(QString, error);
    // The first element is the program's name and is not parsed. It is a full path here, while the
    // help text must still begin with plain "karteko".
    const CommandLineOptions options = parseCommandLine(QStringList{"/usr/bin/karteko"} + arguments);
    QCOMPARE(options.action, action);
    QCOMPARE(options.command, command);
    if (action == Action::Error)
        QVERIFY2(options.error.contains(error), qPrintable(options.error));
    if (action == Action::Help) {
        QVERIFY(options.helpText.startsWith(QStringLiteral("Usage: karteko [options] [FOLDER]\n")));
        for (const char *word :
             {"--desktop", "--version", "--export", "--import", "--print-pdf", "~/.local/share/Karteko"})
            QVERIFY2(options.helpText.contains(QLatin1String(word)), word);
        // Toolkit options are let through but not advertised.
        QVERIFY(!options.helpText.contains(QLatin1String("platform")));
    }
}

void TestCommandLine::headlessSettings()
{
    // A space in the file name, a group name outside ASCII and a folder after the options: each
    // value must reach its own field unchanged.
    const CommandLineOptions o = parseCommandLine({"karteko", "--export", "out file.csv", "--group", "Ügyfelek",
                                                   "--format", "csv", "--separator", ";", "archive"});
    QCOMPARE(o.commandFile, QStringLiteral("out file.csv"));
    QCOMPARE(o.group, QStringLiteral("Ügyfelek"));
    QCOMPARE(o.format, QStringLiteral("csv"));
    QCOMPARE(o.separator, QStringLiteral(";"));
    // separatorSet tells a separator that was given from the default, which the value alone could
    // not do. The second command line gives none and leaves it false.
    QVERIFY(o.separatorSet);
    QCOMPARE(o.folder, QStringLiteral("archive"));
    const CommandLineOptions p =
        parseCommandLine({"karteko", "--print-pdf", "p.pdf", "--labels", "3x8", "--first-label", "5"});
    QCOMPARE(p.labels, QStringLiteral("3x8"));
    QCOMPARE(p.firstLabel, 5);
    QVERIFY(!p.separatorSet);
}

void TestCommandLine::chosenFolder()
{
    QTemporaryDir data;
    // The variable is looked up at each call, so one process can try it as an absolute path, as a
    // relative one and unset.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QCOMPARE(chosenDataFolder(parseCommandLine({"karteko", "--desktop"})), data.filePath("Karteko"));
    // A relative XDG_DATA_HOME is not to be used.
    qputenv("XDG_DATA_HOME", "relative/place");
    QCOMPARE(desktopDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/Karteko"));
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(desktopDataFolder(), QDir::homePath() + QStringLiteral("/.local/share/Karteko"));

    // The work folder becomes the current folder while it exists, and the expected paths below
    // rest on that.
    const test::WorkFolder work;
    QCOMPARE(chosenDataFolder(parseCommandLine({"karteko"})), QDir::currentPath());
    // Relative paths are made absolute and cleaned as text: "sub" does not exist, yet "sub/.."
    // cancels out.
    QCOMPARE(chosenDataFolder(parseCommandLine({"karteko", "sub/../data"})), work.filePath("data"));
    QCOMPARE(chosenDataFolder(parseCommandLine({"karteko", "/tmp/x/"})), QStringLiteral("/tmp/x"));
}

void TestCommandLine::folderQuestion_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program name; "@" is the work folder
    QTest::addColumn<QString>("prepare");       // "", "file", "folder"
    QTest::addColumn<QString>("answer");        // the answer to a question, "" when none may come
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages"); // the texts shown

    QTest::newRow("existing folder") << QStringList{"@/d"} << "folder"
                                     << "" << true << 0 << QStringList{};
    // Neither "d" nor "e" exists, so one yes has to create both levels.
    QTest::newRow("missing, yes") << QStringList{"@/d/e"} << ""
                                  << "yes" << true << 0
                                  << QStringList{"The folder @/d/e does not exist.\nDo you want to create it?"};
    // Declining is the user's choice and not a failure: the folder is not opened, but the exit
    // status is 0.
    QTest::newRow("missing, no") << QStringList{"@/d"} << ""
                                 << "no" << false << 0
                                 << QStringList{"The folder @/d does not exist.\nDo you want to create it?"};
    // Something is there already, so offering to create it would make no sense. The message comes
    // without a question, with status 2.
    QTest::newRow("a file") << QStringList{"@/d"} << "file"
                            << "" << false << 2 << QStringList{"@/d is not a folder."};
    // "d" is a file, so "d/e" does not exist and the question is asked. Creating it then fails
    // even after a yes, which gives the second message and status 2.
    QTest::newRow("below a file") << QStringList{"@/d/e"} << "file"
                                  << "yes" << false << 2
                                  << QStringList{"The folder @/d/e does not exist.\nDo you want to create it?",
                                                 "The folder @/d/e could not be created."};
    // Neither the "share" folder nor "Karteko" in it exists. Both are made without a message,
    // since this place is the program's own choice and not a path somebody may have mistyped.
    QTest::newRow("desktop, created unasked") << QStringList{"--desktop"} << ""
                                              << "" << true << 0 << QStringList{};
}

void TestCommandLine::folderQuestion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, prepare);
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    QFETCH(int, status);
    QFETCH(QStringList, messages);

    const test::WorkFolder work;
    const QString root = work.path();
    // Points the desktop folder into the work folder, so that the --desktop row does not touch the
    // data of the user running the tests.
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/share")).toLocal8Bit());
    if (prepare == QLatin1String("file"))
        work.write(QStringLiteral("d"), "not a folder");
    else if (prepare == QLatin1String("folder"))
        QVERIFY(QDir(root).mkdir(QStringLiteral("d")));
    // The rows are built before the work folder exists, so its path is filled in here, in the
    // arguments and in the expected texts alike.
    for (QString &argument : arguments)
        argument.replace(u'@', root);
    for (QString &message : messages)
        message.replace(u'@', root);

    QStringList shown;
    // Stands in for the real boxes, which would wait for a click. Each text is recorded before it
    // is answered, so a question in a row that expects none fails on the list of messages.
    MessageBox::setResponder([&](MessageBox::Kind kind, const QString &, const QString &text) {
        shown.append(text);
        if (kind == MessageBox::Kind::Question)
            return answer == QLatin1String("yes") ? MessageBox::Answer::Yes : MessageBox::Answer::No;
        return MessageBox::Answer::Ok;
    });
    const CommandLineOptions options = parseCommandLine(QStringList{"karteko"} + arguments);
    // Starts at a value no row expects, so a refusal that forgets to set the status is noticed.
    int exitStatus = -1;
    const bool opened = DataFolderOpener::open(options, exitStatus);
    // The responder refers to local variables by reference and must be gone before they are.
    MessageBox::setResponder({});
    // Has to be worked out before the variable is unset and the current folder changed below,
    // because the chosen folder depends on both.
    const QString expected = chosenDataFolder(options);
    const QString current = QDir::currentPath();
    // The putting back comes before the checks: a failing QCOMPARE returns at once and would leave
    // the changed folder and variable to the tests that follow.
    QDir::setCurrent(root); // back where the work folder expects to be
    qunsetenv("XDG_DATA_HOME");

    QCOMPARE(opened, opens);
    QCOMPARE(shown, messages);
    if (opened) {
        // Opening a data folder also makes it the current folder.
        QCOMPARE(current, expected);
        QVERIFY(QFileInfo(expected).isDir());
    } else {
        QCOMPARE(exitStatus, status);
        // A refusal leaves no folder behind. In the "a file" row the path exists, but isDir() is
        // false for it.
        QVERIFY(!QFileInfo(expected).isDir());
    }
}

void TestCommandLine::folderQuestionSpeaksTheStoredLanguage()
{
    // Main installs the stored language before asking; the texts are the
    // program's own in each language.
    const test::WorkFolder work;
    struct Case
    {
        Language language;
        QString question;
    };
    // The answer below is No each time, so the folder stays missing and the same question comes up
    // again in the next language.
    const QString folder = work.filePath(QStringLiteral("new"));
    for (const Case &c : {Case{Language::Hungarian, "A(z) %1 mappa nem létezik.\nLétre akarja hozni?"},
                          Case{Language::Slovak, "Priečinok %1 neexistuje.\nChcete ho vytvoriť?"},
                          Case{Language::English, "The folder %1 does not exist.\nDo you want to create it?"}}) {
        // Made anew in each round, so that one language's translation is gone before the next is
        // installed.
        TranslationSwitcher translations;
        translations.switchTo(c.language);
        QString shown;
        MessageBox::setResponder([&](MessageBox::Kind, const QString &, const QString &text) {
            shown = text;
            return MessageBox::Answer::No;
        });
        int status = -1;
        QVERIFY(!DataFolderOpener::open(parseCommandLine({"karteko", folder}), status));
        MessageBox::setResponder({});
        QCOMPARE(shown, c.question.arg(folder));
    }
}

// An empty "out" means that nothing at all may be printed there, while "err" is looked for as a
// part of what was printed. Errors go to the standard error with status 2, so a script that reads
// the standard output gets no message mixed into it.
void TestCommandLine::programWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // the start of the standard output
    QTest::addColumn<QString>("err"); // part of the standard error

    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: karteko [options] [FOLDER]\n"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: karteko"
                        << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Karteko " KARTEKO_VERSION "\n"
                               << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "karteko: Unknown option 'bogus'.\nTry 'karteko --help'";
    QTest::newRow("the window") << QStringList{} << 2 << ""
                                << "no display";
    // The group is looked up before the output is opened: the check at the end of the test finds
    // no x.csv.
    QTest::newRow("--export of an unknown group") << QStringList{"--export", "x.csv", "--group", "None"} << 2 << ""
                                                  << "karteko: There is no group named \"None\".";
    QTest::newRow("--import of a missing file") << QStringList{"--import", "x.csv"} << 2 << ""
                                                << "karteko: x.csv: there is no such file.";
    // It draws on the offscreen platform: an empty folder is told, not a crash.
    QTest::newRow("--print-pdf with nothing to print") << QStringList{"--print-pdf", "x.pdf"} << 2 << ""
                                                       << "karteko: ";
    // An empty grid counts as a given value and is refused; it does not fall back to the default
    // grid.
    QTest::newRow("--labels with an empty grid") << QStringList{"--print-pdf", "x.pdf", "--labels", ""} << 2 << ""
                                                 << "karteko: Unknown label grid \"\": use 3x7";
    QTest::newRow("headless in a missing folder") << QStringList{"--import", "x.vcf", "/nonexistent/folder"} << 2 << ""
                                                  << "does not exist";
}

void TestCommandLine::programWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const test::WorkFolder work;
    QProcessEnvironment environment = withoutDisplay();
    // LC_ALL outranks LANG and the other LC_ variables, so the English texts expected here do not
    // depend on the tester's locale, and UTF-8 output stays possible.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    const Run run = runProgram(arguments, environment);
    QCOMPARE(run.status, status);
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // Every text contains the empty string, so the check above proves nothing for rows without an
    // expected error. Successful runs must leave the standard error empty.
    if (status == 0)
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(work.entries(), QStringList{}); // nothing written where it ran
}

void TestCommandLine::headlessFolderIsNamedForWhatItIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("a file") << "file"
                            << "is not a folder.";
    QTest::newRow("a FIFO") << "fifo"
                            << "is not a folder.";
    // The link itself exists even though its target does not, so "does not exist" would mislead: a
    // folder of that name could not be created either.
    QTest::newRow("a link to nothing") << "dangling"
                                       << "is not a folder.";
    // Following the link fails with an error instead of finding nothing, so what is there cannot
    // be told, and the message says just that it cannot be opened.
    QTest::newRow("a link loop") << "loop"
                                 << "cannot be opened.";
    QTest::newRow("nothing") << "missing"
                             << "does not exist.";
}

// The FOLDER of a command without a window is named for what it is, as the
// window names it.
void TestCommandLine::headlessFolderIsNamedForWhatItIs()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QTemporaryDir place;
    const QString folder = place.filePath(QStringLiteral("data"));
    // mkfifo() and symlink() take the name as bytes in the file system's encoding, not as a
    // QString.
    const QByteArray path = QFile::encodeName(folder);
    if (kind == u"file") {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == u"fifo") {
        // Opening a FIFO for reading normally waits until somebody writes to it, so a program that
        // opened the path before looking at its type would hang in this row.
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == u"dangling") {
        // A relative target is looked up beside the link, in the temporary folder, where there is
        // no "nowhere".
        QCOMPARE(::symlink("nowhere", path.constData()), 0);
    } else if (kind == u"loop") {
        // The link is itself called "data", so it points to itself and cannot be resolved. The
        // "missing" row matches no branch and leaves the path empty.
        QCOMPARE(::symlink("data", path.constData()), 0);
    }
    // The output files lie beside the folder and not in it, where they could well be written. The
    // check at the end thus shows that the command stopped before creating them.
    for (const QStringList &command :
         {QStringList{"--export", place.filePath("x.vcf")}, QStringList{"--print-pdf", place.filePath("x.pdf")}}) {
        const Run run = runProgram(command + QStringList{folder}, withoutDisplay());
        QCOMPARE(run.status, 2);
        // Compared as a whole: one line, with no second message from a later step that went on
        // without a folder.
        QCOMPARE(run.err,
                 QStringLiteral("karteko: the data folder %1 %2\n").arg(QDir::toNativeSeparators(folder), said));
    }
    QVERIFY(!QFileInfo::exists(place.filePath("x.vcf")) && !QFileInfo::exists(place.filePath("x.pdf")));
}

// A folder the user may not enter (permission bits stop only an
// unprivileged user).
void TestCommandLine::headlessFolderWithoutPermissionCannotBeOpened()
{
    KARTEKO_RUN_UNPRIVILEGED();
    const QTemporaryDir place;
    const QString folder = place.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkdir(folder));
    // Takes away all permission bits. The folder can still be seen through its parent, so the
    // program has to say "cannot be opened" and not "does not exist".
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions()));
    const Run run = runProgram({"--export", place.filePath("x.vcf"), folder}, withoutDisplay());
    // Given back before the checks, since a failing QCOMPARE returns at once and would leave a
    // folder behind that cannot be listed when the temporary place is removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err,
             QStringLiteral("karteko: the data folder %1 cannot be opened.\n").arg(QDir::toNativeSeparators(folder)));
}

void TestCommandLine::dataFilesAreNeverTheOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("--print-pdf addr0000.dat") << QStringList{"--print-pdf", "addr0000.dat"} << "addr0000.dat";
    QTest::newRow("--print-pdf address.dat") << QStringList{"--print-pdf", "address.dat"} << "address.dat";
    // The file on disk is addr0001.dat. Where case counts in file names this would be a new file,
    // but the program's own names are refused in either case.
    QTest::newRow("--print-pdf ADDR0001.DAT") << QStringList{"--print-pdf", "ADDR0001.DAT"} << "ADDR0001.DAT";
    QTest::newRow("--export addr0001.dat")
        << QStringList{"--export", "addr0001.dat", "--format", "csv"} << "addr0001.dat";
}

// The real program started in its data folder, as a shell user starts it,
// with one of the data files named as the output: refused, exit 2, every
// file as it was.
void TestCommandLine::dataFilesAreNeverTheOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    const test::WorkFolder work;
    // The groups hold real entries, so the command has something to put out and cannot stop merely
    // because there is nothing to print.
    const QByteArray builtIn = test::storedBytes(test::entry({"Anna Adams", "Kings Road 25", "London"}));
    const QByteArray catalogue = test::storedBytes({"Friends", "addr0001.dat"});
    const QByteArray friends = test::storedBytes(test::entry({"Cecil Cole", "Main Street 1", "York"}));
    work.write(QStringLiteral("addr0000.dat"), builtIn);
    work.write(QStringLiteral("address.dat"), catalogue);
    work.write(QStringLiteral("addr0001.dat"), friends);
    QProcessEnvironment environment = withoutDisplay();
    const QTemporaryDir config;
    // Keeps the settings of the user running the tests, a stored language among them, away from
    // the expected English text. The temporary folder has to live until the run is over.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const Run run = runProgram(arguments, environment);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    // The program was given a bare name but reports the full path. The current folder of this
    // process is the work folder, so the expected path is built from it.
    QVERIFY2(run.err.contains(QDir::current().absoluteFilePath(file)) && run.err.contains(u"program's own files"),
             qPrintable(run.err));
    // The list also shows that no ADDR0001.DAT and no temporary file was left beside the three.
    // The contents are compared next, since a file emptied and left in place would pass this
    // check.
    QCOMPARE(work.entries(), (QStringList{"addr0000.dat", "addr0001.dat", "address.dat"}));
    QCOMPARE(work.read(QStringLiteral("addr0000.dat")), builtIn);
    QCOMPARE(work.read(QStringLiteral("address.dat")), catalogue);
    QCOMPARE(work.read(QStringLiteral("addr0001.dat")), friends);
}

KARTEKO_TEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
