// The group catalogue "address.dat": pairs of stored lines, name then file.
#pragma once

#include "storage/disk.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace karteko {

struct GroupEntry
{
    QString name;     // shown in the Groups menu, exactly as stored
    QString fileName; // bare data file name, as stored (may be hand-edited)

    bool operator==(const GroupEntry &) const = default;
};

// The number of the built-in group; user group k is numbered k from 1.
inline constexpr int BuiltInGroup = 0;

// The user groups in Groups menu order; group k (counted from 1) is
// entries[k - 1].
struct GroupCatalogue
{
    QList<GroupEntry> entries;
    FileStamp stamp; // what the program last read from or wrote to "address.dat"

    qsizetype count() const { return entries.size(); }
};

// The data file that group `group` (0: the built-in group, k: user group k)
// reads and writes: the built-in group's own file, or the entry's file name
// when it is a user group's name (addr0001.dat to addr9999.dat). Any other
// name, hand-edited into the catalogue (a path, another group's built-in
// file, a name in capitals), gives an empty text: the group shows as empty
// and nothing is ever read from or written to that name for it.
QString ownDataFile(const GroupCatalogue &catalogue, int group);

// The first user group (from 1) of that name, exactly as stored; 0 when none
// has it.
int groupNamed(const GroupCatalogue &catalogue, const QString &name);

// Pairs from the stored bytes, in file order. A last name line without its
// file-name line names no data and is left out.
QList<GroupEntry> decodeCatalogue(const QByteArray &bytes);

// The stored bytes of the entries; false when a line is not storable.
bool encodeCatalogue(const QList<GroupEntry> &entries, QByteArray &out);

// The catalogue as its file holds it: what a change that appends to the file
// starts from. The one reader (loadSortedCatalogue, storage/name_order.h)
// gives it beside the groups in menu order.
struct CatalogueRead
{
    QList<GroupEntry> entries; // in file order
    FileStamp stamp;
    QByteArray bytes; // the file as read
};

// The one save of the catalogue: the entries whole over the file last read or
// written as `stamp` says (Disk::saveOver).
SaveOutcome saveCatalogueOver(Disk &disk, const QList<GroupEntry> &entries, FileStamp &stamp);

// The number for a new group's data file: the smallest number from 1 up that
// no entry's file name carries and whose file is not taken (`fileTaken` says
// whether a data file of that name already lies on disk, so that a new group
// never takes over a file that no entry lists). With every entry's name of the
// program's own form and no stray files, that is the smallest number from 1
// to n that is free, or n + 1. None when 9999 groups exist or no number up to
// 9999 is left.
std::optional<int> chooseGroupNumber(const QList<GroupEntry> &entries,
                                     const std::function<bool(const QString &fileName)> &fileTaken);

// Whether stored catalogue bytes are whole pairs of lines that end in a line
// end (or are empty), so that two more lines can follow them.
bool isWellFormedCatalogue(const QByteArray &bytes);

// The bytes that "address.dat" should hold after `added` was appended to
// `current` (the file as it is on disk, listing `currentEntries`): the file
// with the new pair after it, so that no byte of it changes; a last line
// without its line end gets one first. A file that ends in a lone name line
// is written again from the groups it lists, in its order, and the new one.
// None when a line cannot be stored.
std::optional<QByteArray> catalogueBytesAfterAppend(const QByteArray &current, const QList<GroupEntry> &currentEntries,
                                                    const GroupEntry &added);

} // namespace karteko
