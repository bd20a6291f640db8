// Turning the typed search text into the search words, and back.
#pragma once

#include "common/search_state.h"

#include <QString>

namespace karteko {

// Splits the text into words at blanks (a run of blanks is one separator;
// leading and trailing blanks are dropped), raises a to z to capitals and
// leaves every other character as typed, then encodes each word as stored
// lines are. Slot 0 is always written, and holds the empty word when the text
// has none (wordCount is then 0); slots past the words keep what they held.
void splitSearchWords(const QString &text, bool nameOnly, SearchState &search);

// The words of the last search as the user reads them again: decoded, joined
// by single blanks.
QString previousSearchText(const SearchState &search);

} // namespace karteko
