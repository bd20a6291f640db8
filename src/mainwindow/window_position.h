// Where the main window opens: the stored position, or the centre.
#pragma once

#include "common/units.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace karteko {

// The window's top-left corner in pixels from the stored texts (twips, the
// decimal text of a number). A text that is not a number, or a place that
// would put the window entirely off every screen, gives the centre of the
// primary screen.
QPoint restoredWindowPosition(const QString &leftText, const QString &topText, QSize windowSize,
                              const QList<QRect> &screens, QRect primaryScreen);

// The decimal text stored for a coordinate in pixels.
QString storedCoordinate(int pixels);

} // namespace karteko
