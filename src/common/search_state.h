// The search words and options shared by the search dialog and the walks.
#pragma once

#include <QString>

#include <array>

namespace karteko {

struct SearchState
{
    // Slots 0 .. wordCount-1 hold the words, upper-cased (a to z only) and then
    // encoded as stored lines are, so they compare directly with stored text.
    std::array<QString, 30> words;
    int wordCount = 0;
    bool nameOnly = false;
};

} // namespace karteko
