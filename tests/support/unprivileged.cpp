/*
 * Reruns the current test function in a child process under another uid when the caller is root,
 * and turns the child's exit code and output into this test's result. The child is a copy of the
 * same program, started with the function's name and data tag as its argument. It reaches
 * runUnprivileged() again, is no longer root, and so runs the body itself.
 */
#include "support/unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace karteko::test {

namespace {

// Whether the child's output says that it passed this very function: the
// initTestCase slot passes too, so a bare "PASS" proves nothing.
bool ranAndPassed(const QByteArray &output, const QString &function)
{
    // Cut at the first colon, so a tag may contain colons itself: "save:a:b" is looked for as
    // "::save(a:b)".
    const qsizetype tag = function.indexOf(u':');
    const QString name = tag < 0 ? function : function.left(tag);
    const QString data = tag < 0 ? QString() : function.mid(tag + 1);
    const QByteArray ending = QStringLiteral("::%1(%2)").arg(name, data).toUtf8();
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith("PASS   : ") && line.trimmed().endsWith(ending))
            return true;
    return false;
}

} // namespace

Where runUnprivileged()
{
    // This also ends the recursion, since the child gets Here.
    if (::geteuid() != 0)
        return Where::Here;

    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        // Called as plain functions, qSkip and qFail only record a result; it is the returned
        // Elsewhere that makes the caller's macro leave the test.
        QTest::qSkip("setpriv is missing: cannot run as an unprivileged user", __FILE__, __LINE__);
        return Where::Elsewhere;
    }
    // A copy of this test program where the unprivileged user can reach it.
    QTemporaryDir place(QDir::tempPath() + QStringLiteral("/karteko-unprivileged-XXXXXX"));
    const QString program = place.filePath(QStringLiteral("tst"));
    // QTemporaryDir creates its folder for the owner alone, so group and others need read and
    // execute rights on both folder and program.
    if (!place.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), program) ||
        !QFile::setPermissions(place.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                            QFile::ReadGroup | QFile::ExeGroup)) {
        QTest::qFail("could not place a copy of the test program for the unprivileged user", __FILE__, __LINE__);
        return Where::Elsewhere;
    }

    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        function += u':' + QString::fromLatin1(QTest::currentDataTag());
    QProcess child;
    // The current folder may be a WorkFolder, which is closed to uid 65534 for the same reason.
    child.setWorkingDirectory(QDir::tempPath());
    // Merged, so that error output also appears in the text logged on failure.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                          QStringLiteral("--clear-groups"), program, function});
    if (!child.waitForFinished(120000)) {
        child.kill();
        QTest::qFail("the unprivileged run did not finish", __FILE__, __LINE__);
        return Where::Elsewhere;
    }
    const QByteArray output = child.readAll();
    // Checked first, because a crash or failure must win over any SKIP or PASS line in the output.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning().noquote() << output;
        QTest::qFail("the test failed when run as an unprivileged user (output above)", __FILE__, __LINE__);
    } else if (output.contains("SKIP   :")) {
        // A skipped function exits with 0 but prints no PASS line, so this must come before
        // ranAndPassed(), which would report it as not run.
        QTest::qSkip("skipped when run as an unprivileged user", __FILE__, __LINE__);
    } else if (!ranAndPassed(output, function)) {
        // Exit code 0 alone is not enough: without a PASS line for this function and tag, the body
        // may never have run.
        qWarning().noquote() << output;
        QTest::qFail("the unprivileged run did not run the test", __FILE__, __LINE__);
    }
    return Where::Elsewhere;
}

} // namespace karteko::test
