// What the sync remembers of each linked group, outside the data folder:
// the link (the book's address, the user name, a pinned certificate) and the
// state of the last sync (the book's sync token; for each linked entry its
// card's href, ETag, UID, the card as last fetched and the ten lines as of
// the last sync). Both are saved through the program's one checked save in
// $XDG_STATE_HOME/karteko/sync/KEY/, KEY a hash of the data folder's path.
#pragma once

#include "storage/address_record.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace karteko {

class Disk;

struct SyncLink
{
    QString groupFile; // the group's data file name: it keeps its link when renamed
    QString groupName; // the group's name at the last sync, to tell another group in the same file
    QString bookUrl;   // the address book's own URL
    QString user;
    QString pinnedCertificate; // normalised SHA-256 fingerprint, or empty
    QString cardVersion;       // "4.0" or "3.0", as the book takes new cards
    bool syncCollection = false;
};

// The user's answer to a conflict, applied by the next sync: this
// computer's version written over the server's, the server's taken here, or
// both kept (the server's as another entry, this computer's as a new card).
enum class ConflictChoice { Undecided, ThisComputer, Server, Both };

// One card the group is linked with.
struct LinkedCard
{
    QString href; // the card's path, percent-decoded
    QString etag; // empty while a create has not been confirmed
    QString uid;
    QByteArray card;      // as last fetched (or sent)
    AddressRecord lines;  // the entry as of the last sync
    bool hasEntry = true; // false: a card that gives no entry (no name, no address)
    bool pending = false; // a create under way: href and UID chosen, not yet confirmed

    // Changed on both sides: the server's version kept until the user decides.
    bool conflict = false;
    QString theirEtag;
    QByteArray theirCard;
    AddressRecord ourLines; // the entry here when the conflict was found
    ConflictChoice choice = ConflictChoice::Undecided;
};

struct SyncState
{
    QString token;
    QList<LinkedCard> cards;
};

// The folder of the data folder's sync files (made when `create`).
QString syncStateFolder(const QString &dataFolder, bool create = false);

// Every link of the data folder; an unreadable file gives none.
QList<SyncLink> loadLinks(const QString &dataFolder);
bool saveLinks(Disk &disk, const QString &dataFolder, const QList<SyncLink> &links);

// A group's state; none when missing or damaged (the next sync is then a
// first sync) or when it belongs to another book.
std::optional<SyncState> loadState(const QString &dataFolder, const SyncLink &link);
bool saveState(Disk &disk, const QString &dataFolder, const SyncLink &link, const SyncState &state);
bool removeState(Disk &disk, const QString &dataFolder, const SyncLink &link);

// Notes the user's answer to the conflict of the card `href` for the next
// sync; false when there is no such conflict or the state cannot be written.
bool decideConflict(Disk &disk, const QString &dataFolder, const SyncLink &link, const QString &href,
                    ConflictChoice choice);

// The ten lines of an entry as the state files hold them, and back: none
// when the value is not ten lines.
QJsonArray linesArray(const AddressRecord &record);
std::optional<AddressRecord> linesOf(const QJsonValue &value);

} // namespace karteko
