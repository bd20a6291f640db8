// What this program's own edits did to the entries of linked groups, kept
// beside the sync state until the next sync: an entry whose name and address
// both changed is then still known as the same contact (its card is written
// back, not deleted and made anew). A window keeps one beside its address
// book; the command line edits no entries.
#pragma once

#include "sync/entry_pairing.h"

#include <QList>
#include <QObject>
#include <QString>

namespace karteko {

class AddressBook;
class Disk;

class EditJournal : public QObject
{
    Q_OBJECT
public:
    EditJournal(AddressBook &book, const QString &dataFolder, QObject *parent = nullptr);

private:
    void takeShown();
    void changed(int from, int to);

    AddressBook &m_book;
    QString m_dataFolder;
    QList<AddressRecord> m_shown; // the shown group's entries before the next change
};

// The edits recorded for a group since its last sync, in order.
Edits loadEdits(const QString &dataFolder, const QString &groupFile);
bool saveEdits(Disk &disk, const QString &dataFolder, const QString &groupFile, const Edits &edits);
// Forgets the edits a sync has taken into account (`taken`, as loaded):
// edits recorded meanwhile stay.
void clearEdits(Disk &disk, const QString &dataFolder, const QString &groupFile, const Edits &taken);
// Forgets every edit of the group (its link is gone).
void removeEdits(Disk &disk, const QString &dataFolder, const QString &groupFile);

} // namespace karteko
