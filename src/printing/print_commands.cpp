#include "printing/print_commands.h"

namespace karteko {

void runPrintAddress(Form1 &) {}

} // namespace karteko
