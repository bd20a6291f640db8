/*
 * Turns stored twip texts into a pixel position, used only where the window would overlap a
 * screen, and turns pixels back into text.
 */
#include "mainwindow/window_position.h"

#include <cmath>

namespace karteko {

QPoint restoredWindowPosition(const QString &leftText, const QString &topText, QSize windowSize,
                              const QList<QRect> &screens, QRect primaryScreen)
{
    const QPoint centre(primaryScreen.x() + (primaryScreen.width() - windowSize.width()) / 2,
                        primaryScreen.y() + (primaryScreen.height() - windowSize.height()) / 2);
    bool leftOk = false;
    bool topOk = false;
    const float left = leftText.trimmed().toFloat(&leftOk);
    const float top = topText.trimmed().toFloat(&topOk);
    // toFloat also accepts "nan" and "inf", so the ok flags are not enough; the size limit keeps
    // the conversion to int in range.
    if (!leftOk || !topOk || !std::isfinite(left) || !std::isfinite(top) || std::abs(left) > 1.0e8f ||
        std::abs(top) > 1.0e8f)
        return centre;
    const QPoint place(int(std::lround(left / TwipsPerPixel)), int(std::lround(top / TwipsPerPixel)));
    const QRect window(place, windowSize);
    // Any overlap is enough: a window partly off the screen keeps its place.
    for (const QRect &screen : screens)
        if (screen.intersects(window))
            return place;
    return centre;
}

QString storedCoordinate(int pixels)
{
    return QString::number(float(pixels) * TwipsPerPixel);
}

} // namespace karteko
