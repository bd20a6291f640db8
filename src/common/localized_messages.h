// The message texts that the dialogs share, in the language applied last.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace karteko {

struct LocalizedMessages
{
    Q_DECLARE_TR_FUNCTIONS(LocalizedMessages)

public:
    QString msgCancelCaption;
    QString msgErrorTitle;
    QString msgCannotWrite;
    QString msgTooManyGroups;
    QString msgDeleteGroupPrefix;
    QString msgDeleteGroupSuffix;
    QString msgDeleteGroupTitle;
    QString msgDeleteAddressPrefix;
    QString msgDeleteAddressSuffix;
    QString msgDeleteAddressTitle;
    QString msgNotFound;
    QString msgSearchTitle;
    // Beyond the shared twelve: what the program says about its files.
    QString msgChangedOutside;   // a save found the file changed by someone else
    QString msgSecondCopy;       // another copy already runs on the folder
    QString msgFileTooLarge;     // a file too large to be loaded
    QString msgSettingsNotSaved; // a save of the settings failed

    // The texts of the installed translation (English when none is).
    static LocalizedMessages current();
};

} // namespace karteko
