// The drop-down list of user groups that the Rename and Delete dialogs share.
#pragma once

class QComboBox;
class QWidget;

namespace karteko {

class AddressBook;

// A drop-down list without typing, named Combo1, wide enough for a usual
// group name whatever the groups are.
QComboBox *makeGroupList(QWidget *parent);

// The user groups' names in Groups menu order (position p is group p + 1),
// the shown group selected when it is a user group, else nothing.
void fillGroupList(QComboBox *list, const AddressBook &book);

} // namespace karteko
