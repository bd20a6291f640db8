// Stored text as the windows show it.
#pragma once

#include <QString>

namespace karteko {

// The most characters of one stored line that any window shows: far more
// than a user can type into a line, few enough that laying the text out stays
// instant whatever a file holds.
inline constexpr qsizetype ShownTextLimit = 200;

// The text as shown: whole when it has at most ShownTextLimit characters,
// otherwise its first ShownTextLimit characters and an ellipsis. Only the
// display is cut; the stored text stays as it is.
QString shownText(const QString &text);

} // namespace karteko
