#include "addresses/address_commands.h"

namespace karteko {

void runAddAddress(Form1 &) {}
void runModifyAddress(Form1 &) {}
void runDeleteAddress(Form1 &) {}

} // namespace karteko
