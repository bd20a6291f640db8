// List1's view: a single-selection list of names that tells its owner when the
// selected row may have changed, however it changed (mouse, keyboard, wheel,
// a program call, rows inserted or removed, a new model), keeps the selection
// when the empty part of the list is clicked, and asks for its pop-up on a
// right click anywhere on it (the scroll bars included) and on the Menu key
// or Shift+F10.
#pragma once

#include <QListView>

namespace karteko {

class NameListView : public QListView
{
    Q_OBJECT
public:
    explicit NameListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // The selected row, or -1 when no row is selected.
    int selectedRow() const;

signals:
    // The selection, or the rows under it, may have changed.
    void selectionMayHaveChanged();
    // The pop-up menu is asked for, at this point on the screen.
    void popupRequested(QPoint globalPosition);

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void requestPopupFromKeyboard();
};

} // namespace karteko
