// What one print uses: the layout, the addressee lines and the sender block,
// and where the layout and the sender block are kept between runs.
#pragma once

#include "storage/address_record.h"

#include <QString>

#include <array>
#include <cstdint>

namespace karteko {

class SettingsStore;

inline constexpr int AddresseeLineCount = 10;
inline constexpr int SenderLineCount = 6;
inline constexpr int LayoutCount = 5;

// A layout number that no layout has; stands for a stored number that does
// not fit the layout's eight bits.
inline constexpr std::uint8_t NoLayout = 255;

struct PrintSettings
{
    std::uint8_t printMode = 0;
    std::array<QString, AddresseeLineCount> addresseeLines;
    std::array<bool, AddresseeLineCount> addresseePrint{};
    std::array<QString, SenderLineCount> senderLines;
};

// The settings store's sections and keys of the printing dialogs.
inline const QString PrintModeSection = QStringLiteral("Printmode");
inline const QString PrintModeKey = QStringLiteral("prnmode");
inline const QString SenderSection = QStringLiteral("Receive address");
QString senderLineKey(int index); // "Line 0" to "Line 5"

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
