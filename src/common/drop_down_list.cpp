/*
 * Draws a non-editable combo box whose text is shortened to fit. Painting and the tooltip both
 * measure against the same style-given text rectangle, so the tip appears just when the painted
 * text is cut. A proxy style, set in the constructor, makes the popup a scrolling list.
 */
#include "common/drop_down_list.h"

#include "common/text_fitting.h"

#include <QHelpEvent>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace karteko {
namespace {

// The platform's style, except that a drop-down list opens as a list below
// the box that honours its number of visible rows, not as a menu as tall as
// the screen.
class ListPopupStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

DropDownList::DropDownList(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    auto *style = new ListPopupStyle;
    // setStyle takes no ownership, so the box is made the parent and deletes the style.
    style->setParent(this);
    setStyle(style);
    setMaxVisibleItems(VisibleRows);
}

void DropDownList::showPopup()
{
    tipCutRows(view());
    QComboBox::showPopup();
}

QRect DropDownList::textRect() const
{
    // The style reports the area left for text beside the arrow and frame.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

void DropDownList::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only the option's copy is shortened; currentText() stays whole for the tooltip and for
    // callers.
    option.currentText = fittedText(fontMetrics(), option.currentText, textRect().width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool DropDownList::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = currentText();
        if (!text.isEmpty() && fittedText(fontMetrics(), text, textRect().width()) != text)
            QToolTip::showText(help->globalPos(), text, this);
        else
            QToolTip::hideText();
        // Handled in both cases, so QComboBox does not go on to process the same tooltip request.
        return true;
    }
    return QComboBox::event(event);
}

} // namespace karteko
