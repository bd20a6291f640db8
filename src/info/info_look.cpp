/*
 * Makes the coloured labels of the information boxes and centres widgets across their parents.
 */
#include "info/info_look.h"

namespace karteko {

QLabel *infoLabel(QWidget *parent, const char *name, const QColor &colour, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setFont(font);
    return label;
}

// Only the horizontal position changes: a label 100 wide in a parent 400 wide moves to x = 150.
// Without a parent x becomes 0.
void centreAcross(QWidget *widget)
{
    widget->adjustSize();
    const int parentWidth = widget->parentWidget() ? widget->parentWidget()->width() : widget->width();
    widget->move((parentWidth - widget->width()) / 2, widget->y());
}

} // namespace karteko
