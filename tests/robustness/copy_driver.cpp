// One copy of the program, driven through its windows by commands on its
// standard input, one a line; it answers every message box itself and prints
// it. Used to run two copies on one folder at the same time.
//   add NAME     Add address with that name, O.K.
//   group NAME   New group with that name, O.K.
//   quit         closes the main window and ends
// After each command it prints the names of the shown group and the groups,
// then "done".
#include "addresses/address_commands.h"
#include "book/address_book.h"
#include "common/app_state.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "groups/group_commands.h"
#include "mainwindow/main_window.h"
#include "storage/disk.h"
#include "support/modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <iostream>
#include <string>

using namespace karteko;

namespace {

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karteko"));
    QApplication::setOrganizationName(QStringLiteral("Karteko"));
    if (argc < 2)
        return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    MessageBox::setResponder([](MessageBox::Kind kind, const QString &, const QString &text) {
        say(QStringLiteral("message|") + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        return kind == MessageBox::Kind::Question ? MessageBox::Answer::Yes : MessageBox::Answer::Ok;
    });

    Disk disk;
    SettingsStore settings;
    AppState state(disk, settings);
    Form1 window(state);
    window.show();
    QApplication::processEvents();
    say(QStringLiteral("ready"));

    for (std::string input; std::getline(std::cin, input);) {
        const QString line = QString::fromStdString(input);
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == u"quit") {
            window.close();
            QApplication::processEvents();
            say(QStringLiteral("done"));
            return 0;
        }
        if (command == u"add") {
            runAddAddress(window);
            if (auto *add = window.findChild<QDialog *>(QStringLiteral("Form5"))) {
                add->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(argument);
                add->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            }
        } else if (command == u"group") {
            test::ModalDriver driver([&](QWidget *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(argument);
                dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            });
            runNewGroup(window);
        }
        QApplication::processEvents();
        QStringList names;
        for (const AddressRecord &record : window.book().shownTable().records())
            names << record.name();
        QStringList groups;
        for (const GroupEntry &entry : window.book().catalogue().entries)
            groups << entry.name + u'=' + entry.fileName;
        say(QStringLiteral("names|") + names.join(u','));
        say(QStringLiteral("groups|") + groups.join(u','));
        say(QStringLiteral("done"));
    }
    return 0;
}
