// Where the layout and the sender block of a print are kept between runs, and
// what the print dialog starts from.
#pragma once

#include "common/print_state.h"
#include "storage/address_record.h"

#include <QString>

#include <cstdint>

namespace karteko {

class SettingsStore;

// The layout number held by a stored text: a whole number from 0 to 255 is
// itself, a whole number beyond that range is NoLayout, anything else
// (empty, a fraction, a word) is layout 0.
std::uint8_t printModeFromStored(const QString &stored);

// Everything the print dialog starts from: the layout and the sender lines
// from the store, the addressee lines from the selected entry (none: all
// empty), and every addressee line up to the first empty one switched on.
PrintSettings loadPrintSettings(const SettingsStore &store, const AddressRecord *selected);

void savePrintMode(SettingsStore &store, std::uint8_t printMode);
void saveSenderLine(SettingsStore &store, int index, const QString &line);

} // namespace karteko
