// The window's import against the command line's, on the same file: the time
// from choosing the file until the preview stands ready to be confirmed, and
// the time from its O.K. until the entries are saved, against the whole
// process `karteko --import FILE` into an empty folder (read, rule, plan and
// commit). Prints one Markdown table; medians of the runs.
//
//   karteko_window_import [--cards=N] [--runs=N] [--work=DIR]
#include "generators.h"

#include "common/app_state.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "exchange/exchange_window_commands.h"
#include "exchange/writers.h"
#include "mainwindow/main_window.h"
#include "storage/disk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace karteko;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

QString option(const QStringList &arguments, const QString &name, const QString &fallback)
{
    for (const QString &argument : arguments)
        if (argument.startsWith(name + u'='))
            return argument.mid(name.size() + 1);
    return fallback;
}

// The window's import of `file` into the empty current folder: milliseconds
// until the preview is ready (open and idle) and from its O.K. until the
// import's message.
std::pair<double, double> windowImport(const QString &file)
{
    Disk disk;
    SettingsStore settings(QDir::current().filePath(QStringLiteral("../settings.conf")));
    AppState state(disk, settings);
    Form1 window(state);
    window.show();
    QElapsedTimer clock;
    double preview = -1, commit = -1;
    MessageBox::setResponder([&](MessageBox::Kind, const QString &, const QString &) {
        if (commit < 0 && preview >= 0)
            commit = double(clock.nsecsElapsed()) / 1e6;
        return MessageBox::Answer::Ok;
    });
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QStringLiteral("frmimport") || preview >= 0)
            return;
        preview = double(clock.nsecsElapsed()) / 1e6;
        poll.stop();
        clock.restart();
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    poll.start();
    clock.start();
    runImport(window, file);
    MessageBox::setResponder({});
    return {preview, commit};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int cards = option(arguments, QStringLiteral("--cards"), QStringLiteral("300000")).toInt();
    const int runs = option(arguments, QStringLiteral("--runs"), QStringLiteral("3")).toInt();
    QTemporaryDir work(option(arguments, QStringLiteral("--work"), QDir::tempPath()) +
                       QStringLiteral("/karteko-window-import-XXXXXX"));
    const QString file = work.filePath(QStringLiteral("cards.vcf"));
    {
        QList<ExportItem> items;
        for (const AddressRecord &record : bench::centralEuropeanGroup(cards))
            items.append({record, QString()});
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(writeVCards(items, VCardVersion::V4)) < 0)
            return 1;
    }
    const QString target = work.filePath(QStringLiteral("data"));
    auto emptyTarget = [&] {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    };
    std::vector<double> headless, preview, commit;
    for (int run = 0; run < runs; ++run) {
        emptyTarget();
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral(KARTEKO_BINARY), {QStringLiteral("--import"), file, target});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            std::fprintf(stderr, "%s", process.readAllStandardError().constData());
            return 1;
        }
        headless.push_back(double(clock.nsecsElapsed()) / 1e6);

        emptyTarget();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(target);
        const auto [shown, saved] = windowImport(file);
        QDir::setCurrent(previous);
        preview.push_back(shown);
        commit.push_back(saved);
    }
    std::printf("| %d cards (%.1f MiB), median of %d | ms | ratio to the headless import |\n", cards,
                double(QFile(file).size()) / 1048576.0, runs);
    std::printf("|---|---|---|\n");
    std::printf("| `karteko --import` whole process | %.0f | 1.00 |\n", median(headless));
    std::printf("| window: file chosen to preview ready | %.0f | %.2f |\n", median(preview),
                median(preview) / median(headless));
    std::printf("| window: O.K. to saved | %.0f | %.2f |\n", median(commit), median(commit) / median(headless));
    return 0;
}
