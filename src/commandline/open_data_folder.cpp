/*
 * Settles the data folder before the window opens: open looks at the chosen path, creates it when
 * it is missing and may be created, then enters it. Each way out that returns false has written to
 * the terminal and set exitStatus; on success exitStatus is left as it was.
 */
#include "commandline/open_data_folder.h"

#include "commandline/data_folder.h"
#include "common/localized_messages.h"
#include "common/message_box.h"

#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace karteko {
namespace {

void tellTerminal(const QString &line)
{
    // The stream is local, so its destructor flushes the line before the caller goes on.
    QTextStream err(stderr);
    err << "karteko: " << line << '\n';
}

} // namespace

bool DataFolderOpener::open(const CommandLineOptions &options, int &exitStatus)
{
    const QString folder = chosenDataFolder(options);
    const QString shown = QDir::toNativeSeparators(folder);
    const QString errorTitle = LocalizedMessages::current().msgErrorTitle;
    auto fail = [&](const QString &text) {
        tellTerminal(text);
        MessageBox::error(nullptr, errorTitle, text);
        exitStatus = ExitFailure;
        return false;
    };

    switch (folderState(folder)) {
    case FolderState::Folder:
        break;
    case FolderState::NotAFolder:
        return fail(tr("%1 is not a folder.").arg(shown));
    case FolderState::Unreachable:
        return fail(tr("The folder %1 could not be opened.").arg(shown));
    case FolderState::Missing:
        // The desktop's own folder is the program's to make; any other is
        // the user's, and made only when the user says so.
        if (!options.desktopFolder &&
            !MessageBox::askYesNo(nullptr, QStringLiteral("Karteko"),
                                  tr("The folder %1 does not exist.\nDo you want to create it?").arg(shown))) {
            // Declining is a choice and not an error, so no error box follows and the status is 0.
            tellTerminal(QStringLiteral("the folder %1 was not created.").arg(shown));
            exitStatus = ExitSuccess;
            return false;
        }
        if (!createFolder(folder))
            return fail(tr("The folder %1 could not be created.").arg(shown));
        break;
    }
    // Reached for existing and newly made folders alike. folderState only looks at the folder, so
    // one that may not be entered is first noticed here.
    if (!enterFolder(folder))
        return fail(tr("The folder %1 could not be opened.").arg(shown));
    return true;
}

} // namespace karteko
