// Text cut to fit its width, and the rows of a list that show their whole
// text in a tip when cut.
#pragma once

#include <QString>

class QAbstractItemView;
class QFontMetrics;

namespace karteko {

// A row or cell of the view whose text is cut shows the whole text as its
// tooltip.
void tipCutRows(QAbstractItemView *view);

// The text as it fits the width, ending in "…" when it is cut.
QString fittedText(const QFontMetrics &metrics, const QString &text, int width);

} // namespace karteko
