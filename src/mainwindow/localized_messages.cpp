/*
 * Looks the texts up in the language installed at the time of the call. A set made earlier keeps
 * its old language, so current() has to be called again after each switch.
 */
#include "mainwindow/localized_messages.h"

namespace karteko {

LocalizedMessages LocalizedMessages::current()
{
    LocalizedMessages m;
    m.msgCancelCaption = tr("&Cancel");
    m.msgErrorTitle = tr("Error");
    m.msgCannotWrite = tr("Can't write to disk.");
    m.msgTooManyGroups = tr("Too many groups !") + QStringLiteral("\r\n") + tr("Maximum number of groups is 9999.");
    // Prefix and suffix carry their own spaces: the name Friends gives "Do you want delete group
    // Friends  ?".
    m.msgDeleteGroupPrefix = tr("Do you want delete group  ");
    m.msgDeleteGroupSuffix = tr("  ?", "after the group name");
    m.msgDeleteGroupTitle = tr("Deleting group...");
    m.msgDeleteAddressPrefix = tr("Do you want delete address of  ");
    m.msgDeleteAddressSuffix = tr("  ?", "after the name of the entry");
    m.msgDeleteAddressTitle = tr("Deleting address...");
    m.msgNotFound = tr("Word(s) not found !");
    m.msgSearchTitle = tr("Search");
    m.msgSettingsNotSaved = tr("The settings could not be saved.");
    return m;
}

} // namespace karteko
