#include "groups/group_lists.h"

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

void fillGroupList(QComboBox *list, const AppState &state)
{
    QStringList names;
    names.reserve(state.catalogue.count());
    for (const GroupEntry &entry : state.catalogue.entries)
        names.append(shownText(entry.name));
    list->clear();
    list->addItems(names);
    list->setCurrentIndex(state.shownGroup >= 1 && state.shownGroup <= names.size() ? state.shownGroup - 1 : -1);
}

} // namespace karteko
