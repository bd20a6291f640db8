#include "groups/group_commands.h"

namespace karteko {

void runNewGroup(Form1 &) {}
void runRenameGroup(Form1 &) {}
void runDeleteGroup(Form1 &) {}

} // namespace karteko
