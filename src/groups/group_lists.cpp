/*
 * Builds the combo box that offers the user groups and fills it from the book's catalogue, keeping
 * catalogue order so that a list position can be turned back into a group number.
 */
#include "groups/group_lists.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/drop_down_list.h"
#include "storage/shown_text.h"

#include <QComboBox>

namespace karteko {

QComboBox *makeGroupList(QWidget *parent)
{
    auto *list = new DropDownList(parent);
    list->setObjectName(QStringLiteral("Combo1"));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(30);
    return list;
}

void fillGroupList(QComboBox *list, const AddressBook &book)
{
    QStringList names;
    names.reserve(book.catalogue().count());
    for (const GroupEntry &entry : book.catalogue().entries)
        names.append(shownText(entry.name));
    list->clear();
    list->addItems(names);
    const int shown = book.shownGroup();
    // Groups count from 1 and positions from 0: with five names, shown group 3 selects position 2,
    // while 0 or 6 selects nothing.
    list->setCurrentIndex(shown >= 1 && shown <= names.size() ? shown - 1 : -1);
}

} // namespace karteko
