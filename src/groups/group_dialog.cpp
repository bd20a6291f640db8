/*
 * Adds the inherited button row, then disables O.K., which the derived dialog must enable itself.
 */
#include "groups/group_dialog.h"

#include <QPushButton>

namespace karteko {

void GroupDialog::addButtons(QBoxLayout *layout)
{
    OkCancelDialog::addButtons(layout);
    Command1->setEnabled(false);
}

} // namespace karteko
