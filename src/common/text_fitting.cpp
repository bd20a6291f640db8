/*
 * Cuts texts to a width and lets a view's cut rows show their whole text as a tooltip. The tips
 * come from an event filter that measures the row under the mouse whenever a tooltip is asked for,
 * so nothing needs updating when texts or widths change. The view owns the filter, which goes when
 * the view does.
 */
#include "common/text_fitting.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>

namespace karteko {
namespace {

// Shows the whole text of a cut row as its tooltip.
class CutRowTips : public QObject
{
public:
    CutRowTips(QAbstractItemView *view) : QObject(view), m_view(view) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        // An item with a tooltip of its own keeps it: returning false lets the view show that one.
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect rect = m_view->visualRect(index);
        // The view's own margins around a row's text.
        const QStyle *style = m_view->style();
        int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
        // A cell with a check box shows its text beside it.
        if (index.data(Qt::CheckStateRole).isValid())
            margins += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_view) +
                       2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
        if (m_view->fontMetrics().horizontalAdvance(text) + margins > rect.width())
            QToolTip::showText(help->globalPos(), text, m_view->viewport(), rect);
        else
            QToolTip::hideText();
        return true;
    }

private:
    QAbstractItemView *m_view;
};

} // namespace

void tipCutRows(QAbstractItemView *view)
{
    // The property marks a view that has its filter, so a second call installs no other.
    if (!view || view->property("karteko_cutRowTips").toBool())
        return;
    view->setProperty("karteko_cutRowTips", true);
    view->setTextElideMode(Qt::ElideRight);
    // Tooltip events reach the viewport, in the coordinates indexAt() expects.
    view->viewport()->installEventFilter(new CutRowTips(view));
}

QString fittedText(const QFontMetrics &metrics, const QString &text, int width)
{
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace karteko
