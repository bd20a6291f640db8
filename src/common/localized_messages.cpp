/*
 * Looks up the shared dialog texts in whatever translation is installed at the moment of the call
 * and returns them as plain strings, which a later language switch does not change, so current()
 * has to run again after one.
 */
#include "common/localized_messages.h"

namespace karteko {

LocalizedMessages LocalizedMessages::current()
{
    LocalizedMessages m;
    m.msgCancelCaption = tr("&Cancel");
    m.msgErrorTitle = tr("Error");
    m.msgCannotWrite = tr("Can't write to disk.");
    // The line break stays outside tr(), so the two sentences are looked up as separate source
    // texts.
    m.msgTooManyGroups = tr("Too many groups !") + QStringLiteral("\r\n") + tr("Maximum number of groups is 9999.");
    m.msgDeleteGroupPrefix = tr("Do you want delete group  ");
    // The second argument tells this text apart from the identical one for addresses, so each can
    // have its own translation.
    m.msgDeleteGroupSuffix = tr("  ?", "after the group name");
    m.msgDeleteGroupTitle = tr("Deleting group...");
    m.msgDeleteAddressPrefix = tr("Do you want delete address of  ");
    m.msgDeleteAddressSuffix = tr("  ?", "after the name of the entry");
    m.msgDeleteAddressTitle = tr("Deleting address...");
    m.msgNotFound = tr("Word(s) not found !");
    m.msgSearchTitle = tr("Search");
    m.msgChangedOutside = tr("The file was changed outside the program. It has been read again: please make your "
                             "change again.");
    m.msgSecondCopy = tr("Karteko is already running on this folder. Changes made in one copy may have to be made "
                         "again in the other.");
    m.msgFileTooLarge = tr("The file is too large to be opened. It is shown empty and will not be changed.");
    m.msgSettingsNotSaved = tr("The settings could not be saved.");
    return m;
}

} // namespace karteko
