/*
 * Runs a program to its end with QProcess and collects its output.
 */
#include "support/program_run.h"

#include <QProcess>

namespace karteko::test {

ProgramRun runProgram(const QString &binary, const QStringList &arguments, const QProcessEnvironment &environment,
                      const QString &folder, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(binary, arguments);
    ProgramRun run;
    // Also false when the program could not be started.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits until the killed process is gone before QProcess is destroyed; the returned run
        // keeps status -1 and no output.
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace karteko::test
