// The list of names: a list model over the address book's shown group.
#pragma once

#include <QAbstractListModel>

namespace karteko {

class AddressBook;

// Row p is entry p of the shown table; a name is decoded when a view asks for
// it. The model follows the book's signals, so that its views are told which
// rows came, went or moved.
class NameListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit NameListModel(const AddressBook &book, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void reset();
    void inserted(int position);
    void changed(int from, int to, bool othersKeptOrder);
    void removed(int position);

    const AddressBook &m_book;
    int m_rows = 0; // the rows the views know of
};

} // namespace karteko
