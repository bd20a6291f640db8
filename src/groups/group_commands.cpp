/*
 * Each command runs its dialog modally from the stack and ignores the result of exec; Form3, for
 * one, applies its change to the window itself.
 */
#include "groups/group_commands.h"

#include "common/state_views.h"
#include "groups/delete_group_dialog.h"
#include "groups/new_group_dialog.h"
#include "groups/rename_group_dialog.h"

namespace karteko {

void runNewGroup(StateViews &window)
{
    Form2 dialog(window);
    dialog.exec();
}

void runRenameGroup(StateViews &window)
{
    Form4 dialog(window);
    dialog.exec();
}

void runDeleteGroup(StateViews &window)
{
    Form3 dialog(window);
    dialog.exec();
}

} // namespace karteko
