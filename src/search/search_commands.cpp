#include "search/search_commands.h"

namespace karteko {

void runFindFirst(Form1 &) {}
void runFindNext(Form1 &) {}

} // namespace karteko
