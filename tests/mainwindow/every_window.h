// A tour of every window the main window opens, for the tests that look at
// each of them alike (names for screen readers, the size on the screen): each
// window is handed to the visitor while it is open, then closed.
#pragma once

#include "common/save_wait_dialog.h"
#include "exchange/exchange_window_commands.h"
#include "storage/file_names.h"
#include "support/modal_driver.h"
#include "support/window_fixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace karteko::test {

// A visitor of open windows: the window and a name for it in messages.
using WindowVisitor = std::function<void(QWidget *window, const QString &name)>;

inline QString windowName(const QWidget *window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// Files of the data folder that give every window something to show: two
// entries and a user group.
inline void writeTourFolder(const WorkFolder &folder)
{
    folder.write(QStringLiteral("addr0000.dat"),
                 storedBytes(entry({"Adams", "1 Main St", "Springfield"}) + entry({"Brown", "High St"})));
    folder.write(QStringLiteral("address.dat"), storedBytes({"Work", "addr0001.dat"}));
}

// Which windows a tour opens.
enum class Tour {
    Older,    // the windows of the address book itself and of printing, the wait for a save
    Exchange, // export, import preview, column map, the reading progress
};

// Opens the windows of the tour one after the other over the harness's main
// window and hands each to `visit`; the main window itself first. A window
// that does not open fails the test.
inline void visitEveryWindow(MainWindowOn &h, Tour tour, const WindowVisitor &visit)
{
    auto modal = [&](const QString &command, const std::function<void(QWidget *)> &inside = {}) {
        QVERIFY2(h.drive(command,
                         [&](QWidget *open) {
                             visit(open, windowName(open));
                             if (inside)
                                 inside(open);
                         }),
                 qPrintable(command));
    };
    auto nested = [&](QWidget *parent, const char *button) {
        QVERIFY2(driveModal([&] { parent->findChild<QPushButton *>(QLatin1String(button))->click(); },
                            [&](QWidget *open) { visit(open, windowName(parent) + u'/' + windowName(open)); }),
                 button);
    };

    if (tour == Tour::Older) {
        visit(h.window.get(), windowName(h.window.get()));
        for (const char *command :
             {"mnu11", "mnu12", "mnu13", "mnu32", "mnufind1", "mnu40", "mnu42", "mnu41", "mnuprintmany"})
            modal(QLatin1String(command));
        // The delete question, a message box over the dialog.
        modal(QStringLiteral("mnu33"), [&](QWidget *dialog) { nested(dialog, "Command1"); });
        // The print dialog and the three it opens.
        modal(QStringLiteral("mnuprint"), [&](QWidget *dialog) {
            for (const char *button : {"Command1", "Command3", "Command4"})
                nested(dialog, button);
        });
        // The Add dialog, which does not block the main window.
        h.action(QStringLiteral("mnu31"))->trigger();
        auto *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
        QVERIFY(add);
        visit(add, windowName(add));
        add->close();
        // The wait for another copy's save, as it shows after a second.
        SaveWaiting *waiting = h.state->disk.saveWaiting();
        QVERIFY(waiting);
        QVERIFY(waiting->keepWaiting(SaveWaitDialog::ShowAfterMs));
        auto *wait = h.window->findChild<QProgressDialog *>(QStringLiteral("frmwaiting"));
        QVERIFY(wait && wait->isVisible());
        visit(wait, windowName(wait));
        waiting->waitEnded();
        return;
    }

    // The exchange: the file dialogs answered with files of the tour's own.
    QTemporaryDir files;
    auto file = [&](const char *name, const QByteArray &bytes) {
        const QString path = QDir(files.path()).filePath(QLatin1String(name));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qWarning("could not write %s", qPrintable(path));
        return path;
    };
    QString answer;
    ExchangeFileDialog::setResponder([&](ExchangeFileDialog::Kind, const QString &) { return answer; });
    const struct ResponderReset
    {
        ~ResponderReset() { ExchangeFileDialog::setResponder({}); }
    } reset;
    modal(QStringLiteral("mnuexport"));
    // A vCard file that names a group, so that every choice of "Into" shows.
    answer = file("cards.vcf", QByteArrayLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kiss Anna\r\nADR:;;Fo utca 1;"
                                                 "Pecs;;7621;\r\nCATEGORIES:Friends\r\nEND:VCARD\r\n"
                                                 "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Adams\r\nEND:VCARD\r\n"));
    modal(QStringLiteral("mnuimport"));
    // A CSV file of no known layout: the column map comes first.
    answer = file("other.csv", QByteArrayLiteral("Nev;Tel;Varos\r\nKiss;123;Pecs\r\n"));
    modal(QStringLiteral("mnuimport"));
    // The reading's progress, as it shows when the reading lasts.
    ImportProgress reading(h.window.get(), *h.state, ImportProgress::Step::Reading, 0, QStringLiteral("contacts.vcf"));
    reading.dialog().show();
    visit(&reading.dialog(), windowName(&reading.dialog()));
}

} // namespace karteko::test
