// Small things the information boxes share.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace karteko {

// A plain-text label in a colour and font, its text centred.
QLabel *infoLabel(QWidget *parent, const char *name, const QColor &colour, const QFont &font);

// Gives the widget its natural size and centres it across its parent.
void centreAcross(QWidget *widget);

} // namespace karteko
