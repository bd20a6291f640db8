/*
 * Shortens text for display: 201 characters become 200 and an ellipsis.
 */
#include "storage/shown_text.h"

namespace karteko {

QString shownText(const QString &text)
{
    if (text.size() <= ShownTextLimit)
        return text;
    return text.left(ShownTextLimit) + QChar(0x2026);
}

} // namespace karteko
