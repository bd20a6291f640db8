// The unit the windows' sizes and places are designed in.
#pragma once

namespace karteko {

// Twips: 1/1440 inch, fifteen to a pixel at the screen's 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;
constexpr int twips(int value)
{
    return value / TwipsPerPixel;
}

} // namespace karteko
