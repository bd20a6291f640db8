// What one print uses: the layout, the addressee lines and the sender block.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace karteko {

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

} // namespace karteko
