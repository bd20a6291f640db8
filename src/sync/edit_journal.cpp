/*
 * Keeps a JSON file for each linked group with the lines of changed entries before and after each
 * edit. The book reports a change when its table already holds the new lines, so EditJournal keeps
 * a copy of the shown entries and renews it after every signal; changed() takes the old lines from
 * that copy. The functions below it share no state but the file, which each of them reads or
 * writes as a whole.
 */
#include "sync/edit_journal.h"

#include "sync/sync_state.h"

#include "book/address_book.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace karteko {
namespace {

// 64 MiB; loadEdits() treats a larger file as holding no edits.
constexpr qint64 MaxJournalBytes = qint64(64) << 20;

QString journalFile(const QString &dataFolder, const QString &groupFile)
{
    return syncStateFolder(dataFolder) + u'/' + groupFile + QStringLiteral(".edits.json");
}

QString shownGroupFile(const AddressBook &book)
{
    if (book.shownGroup() == BuiltInGroup)
        return BuiltInGroupFileName;
    return ownDataFile(book.catalogue(), book.shownGroup());
}

} // namespace

EditJournal::EditJournal(AddressBook &book, const QString &dataFolder, QObject *parent)
    : QObject(parent), m_book(book), m_dataFolder(dataFolder)
{
    connect(&book, &AddressBook::shownGroupChanged, this, &EditJournal::takeShown);
    connect(&book, &AddressBook::entryInserted, this, &EditJournal::takeShown);
    connect(&book, &AddressBook::entryRemoved, this, &EditJournal::takeShown);
    connect(&book, &AddressBook::entryChanged, this, [this](int from, int to, bool) { changed(from, to); });
    takeShown();
}

void EditJournal::takeShown()
{
    m_shown = m_book.shownTable().records();
}

void EditJournal::changed(int from, int to)
{
    const QString groupFile = shownGroupFile(m_book);
    // "from" is a row in the copy made before the change, "to" a row in the table after it: an
    // entry moving from row 5 to row 2 is read as m_shown[5] and record(2).
    if (from >= 0 && from < m_shown.size() && to >= 0 && to < m_book.shownTable().count() && !groupFile.isEmpty()) {
        bool linked = false;
        for (const SyncLink &link : loadLinks(m_dataFolder))
            linked = linked || link.groupFile == groupFile;
        if (linked) {
            Edits edits = loadEdits(m_dataFolder, groupFile);
            edits.append({m_shown[from], m_book.shownTable().record(to)});
            saveEdits(m_book.disk(), m_dataFolder, groupFile, edits);
        }
    }
    // Has to come last, and also when nothing was recorded; otherwise the next change would be
    // paired with outdated lines.
    takeShown();
}

Edits loadEdits(const QString &dataFolder, const QString &groupFile)
{
    Edits edits;
    QFile file(journalFile(dataFolder, groupFile));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxJournalBytes)
        return edits;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // A damaged file parses to an empty document and so gives no edits.
    for (const QJsonValue &value : doc.object().value(QStringLiteral("edits")).toArray()) {
        const std::optional<AddressRecord> before = linesOf(value.toObject().value(QStringLiteral("before")));
        const std::optional<AddressRecord> after = linesOf(value.toObject().value(QStringLiteral("after")));
        if (before && after)
            edits.append({*before, *after});
    }
    return edits;
}

bool saveEdits(Disk &disk, const QString &dataFolder, const QString &groupFile, const Edits &edits)
{
    QJsonArray array;
    for (const auto &[before, after] : edits) {
        QJsonObject o;
        o.insert(QStringLiteral("before"), linesArray(before));
        o.insert(QStringLiteral("after"), linesArray(after));
        array.append(o);
    }
    QJsonObject object;
    object.insert(QStringLiteral("format"), 1);
    object.insert(QStringLiteral("edits"), array);
    syncStateFolder(dataFolder, true);
    return disk.save(journalFile(dataFolder, groupFile), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void removeEdits(Disk &disk, const QString &dataFolder, const QString &groupFile)
{
    disk.remove(journalFile(dataFolder, groupFile));
}

void clearEdits(Disk &disk, const QString &dataFolder, const QString &groupFile, const Edits &taken)
{
    if (taken.isEmpty())
        return;
    Edits now = loadEdits(dataFolder, groupFile);
    // New edits are appended, so those taken should still be the beginning: with A, B, C in the
    // file and A, B taken, C remains.
    if (now.mid(0, taken.size()) != taken)
        return; // rewritten meanwhile: kept as it is
    now = now.mid(taken.size());
    if (now.isEmpty())
        disk.remove(journalFile(dataFolder, groupFile));
    else
        saveEdits(disk, dataFolder, groupFile, now);
}

} // namespace karteko
