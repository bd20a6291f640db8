// Texts made from an entry: what the clipboard receives.
#pragma once

#include "storage/address_record.h"

namespace karteko {

// Lines 0 to k, where k is the last line that is not empty, each followed by
// CR LF; empty lines before k stay as empty lines. All lines empty: "".
QString clipboardText(const AddressRecord &record);

} // namespace karteko
