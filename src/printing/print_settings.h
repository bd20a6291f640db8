// What one print uses: the layout, the addressee lines and the sender block.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace karteko {

struct PrintSettings
{
    std::uint8_t printMode = 0;
    std::array<QString, 10> addresseeLines;
    std::array<bool, 10> addresseePrint{};
    std::array<QString, 6> senderLines;
};

} // namespace karteko
