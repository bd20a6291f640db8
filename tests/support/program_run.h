// The real program run as a whole process, as from a terminal: its exit
// status (-1 when it crashed or did not end in time) and what it printed.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace karteko::test {

struct ProgramRun
{
    int status = -1;
    QString out;
    QString err;
};

// Runs `binary` with `arguments` in `environment`, in `folder` when given,
// killing it after `timeoutMs`.
ProgramRun runProgram(const QString &binary, const QStringList &arguments, const QProcessEnvironment &environment,
                      const QString &folder = {}, int timeoutMs = 60000);

} // namespace karteko::test
