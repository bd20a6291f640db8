#include "groups/group_commands.h"

#include "groups/delete_group_dialog.h"
#include "groups/new_group_dialog.h"
#include "groups/rename_group_dialog.h"
#include "mainwindow/main_window.h"

namespace karteko {

void runNewGroup(Form1 &window)
{
    Form2 dialog(window);
    dialog.exec();
}

void runRenameGroup(Form1 &window)
{
    Form4 dialog(window);
    dialog.exec();
}

void runDeleteGroup(Form1 &window)
{
    Form3 dialog(window);
    dialog.exec();
}

} // namespace karteko
