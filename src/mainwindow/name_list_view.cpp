/*
 * Funnels the many ways a selected row can change into one signal without arguments, and the ways
 * of asking for a menu into another that carries a screen point. A listener of the first reads
 * selectedRow() itself. Right presses are taken in viewportEvent() for the list and in
 * eventFilter() for the scroll bars, while the keyboard comes in through keyPressEvent() or
 * contextMenuEvent() and ends in requestPopupFromKeyboard(). Clicks that would leave the list
 * without its selected row are turned round in selectionCommand().
 */
#include "mainwindow/name_list_view.h"

#include "common/text_fitting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace karteko {

NameListView::NameListView(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    tipCutRows(this); // a long name ends in "…" and shows whole as its tooltip
    // The scroll bars offer their own menu otherwise.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setContextMenuPolicy(Qt::NoContextMenu);
        // The bars are widgets of their own, so their mouse events do not pass through
        // viewportEvent().
        bar->installEventFilter(this);
    }
}

void NameListView::setModel(QAbstractItemModel *model)
{
    // The base installs a new selection model here, so it must run before the signal that makes
    // listeners read selectedRow().
    QListView::setModel(model);
    if (!model)
        return;
    // Model changes are followed too because they can alter the answer without selectionChanged():
    // a row inserted above selected row 3 makes it row 4, and a reset drops the selection
    // silently.
    const auto changed = [this] { emit selectionMayHaveChanged(); };
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    emit selectionMayHaveChanged();
}

int NameListView::selectedRow() const
{
    // There is no selection model until a model has been set.
    const QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return -1;
    const QModelIndexList rows = selection->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void NameListView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    emit selectionMayHaveChanged();
}

QItemSelectionModel::SelectionFlags NameListView::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // A press or a drag on the empty part below the names keeps the row.
    if (!index.isValid() && event &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonDblClick))
        return QItemSelectionModel::NoUpdate;
    // Nor does Ctrl with a click or the space bar take the only selected row away.
    const auto command = QListView::selectionCommand(index, event);
    // Ctrl with a click on selected row 2 makes the base answer Deselect; ClearAndSelect in its
    // place leaves row 2 selected.
    if (index.isValid() && (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void NameListView::requestPopupFromKeyboard()
{
    // One key press can arrive both as a key event and as a context menu event, so an open pop-up
    // stops a second request.
    if (QApplication::activePopupWidget())
        return;
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    // The anchor is in viewport coordinates. A current row scrolled out of view counts as none,
    // and the centre is used. A row at left 0, top 40, height 20 gives the point (8, 49).
    QRect at = current.isValid() ? visualRect(current) : QRect();
    if (!at.isValid() || !viewport()->rect().intersects(at))
        at = QRect(viewport()->rect().center(), QSize(1, 1));
    emit popupRequested(viewport()->mapToGlobal(QPoint(at.left() + 8, at.center().y())));
}

void NameListView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        requestPopupFromKeyboard();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void NameListView::contextMenuEvent(QContextMenuEvent *event)
{
    // A mouse's pop-up opened on the press already.
    if (event->reason() == QContextMenuEvent::Keyboard)
        requestPopupFromKeyboard();
    // Accepted for the mouse as well, or the event would travel on to the parent widget.
    event->accept();
}

bool NameListView::viewportEvent(QEvent *event)
{
    // A right press opens the pop-up and leaves the selection alone.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Returning true keeps the press from the base, which would select the row under it. A
        // second quick press arrives as a double-click, hence both types.
        if (mouse->button() == Qt::RightButton) {
            emit popupRequested(mouse->globalPosition().toPoint());
            return true;
        }
    }
    // The base never saw the press, so it is not shown the release either.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    return QListView::viewportEvent(event);
}

bool NameListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == verticalScrollBar() || watched == horizontalScrollBar()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                emit popupRequested(mouse->globalPosition().toPoint());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
        case QEvent::ContextMenu:
            // With NoContextMenu the bar would hand this event to its parent.
            return true;
        default:
            break;
        }
    }
    return QListView::eventFilter(watched, event);
}

} // namespace karteko
