// One pass of a sync, step by step: the steps share what the earlier ones
// found (the listing, the fetched cards, the pairing, the decisions).
#pragma once

#include "storage/address_record.h"
#include "storage/group_table.h"
#include "sync/dav_client.h"
#include "sync/edit_journal.h"
#include "sync/entry_pairing.h"
#include "sync/sync_engine.h"
#include "sync/sync_state.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace karteko {

class AddressBook;

// A folder's path with its closing slash.
QString asFolder(QString path);
// `base` with another path and neither query nor fragment.
QUrl withPath(const QUrl &base, const QString &path);

class SyncPass
{
public:
    SyncPass(SyncEngine &engine, AddressBook &book, const QString &dataFolder, DavClient &client, const SyncLink &link,
             bool confirmDeletions, bool &again);

    SyncResult run();

private:
    // What the server's listing said.
    struct Listing
    {
        bool ok = false;
        bool full = false;             // every card listed (else only the changes since the token)
        QHash<QString, QString> etags; // path -> ETag
        QSet<QString> gone;            // an incremental listing's deletions
        QString token;
    };
    struct Fetched
    {
        QString etag;
        QByteArray card;
    };
    // A known card as the listing shows it.
    struct There
    {
        bool gone = false;
        QString etag; // the server's ETag now
    };
    // A change to be made on the server.
    struct Push
    {
        enum Kind { Create, Update, Delete } kind;
        qsizetype card; // index into m_state.cards
        AddressRecord entry;
    };

    // Each step returns false when the pass ends there (m_result says how).
    bool stop(const QString &message);
    bool stop(const DavAnswer &answer);

    // The linked group as the book reads it, and the state of the last sync.
    bool readGroupAndState();
    // Whether the group is still the one linked (not another in its place).
    bool isLinkedGroup(int group) const;
    // What the server holds now, or what changed since the last sync.
    bool listServer();
    // The changes since the last token, when the server offers them.
    bool listChanges();
    // Every card's ETag: the full comparison, always correct.
    bool listEverything();
    // Each known card against the listing: the ETag the server has now.
    void compareWithListing();
    // The cards to fetch: new ones, changed ones, and creates to confirm.
    bool fetchChanged();
    // The server's card now for each known card: its lines when it changed.
    void takeFetchedCards();
    // The entries here against the lines of the last sync.
    void pairEntries();
    bool changedThere(qsizetype i) const;
    // What is done with each known card and its entry.
    void decide();
    void decideCard(qsizetype i);
    // Deleted there, changed here, or both: what the user answered decides.
    void decideChangedHere(qsizetype i, int p);
    // What takes the server's card over once the changes here are saved.
    std::function<void()> takeTheirs(qsizetype i, std::optional<AddressRecord> lines);
    // A new card there for the entry at `p`.
    void createThere(int p);
    // New cards there: linked to an entry of the same lines, else new entries.
    void takeNewCards();
    // The guard: a sync that would delete more than half of what is linked.
    bool withinDeletionGuard();
    bool nothingToDo();
    // The state without the cards dropped; `whole` with the new token and cards.
    bool saveProgress(bool whole);
    // The changes there, one request at a time; the state saved now and then.
    bool applyThere();
    bool pushUpdate(const Push &push, LinkedCard &c, QUrl &cardUrl, Push::Kind &kind);
    bool pushCreate(const Push &push, LinkedCard &c, const QUrl &cardUrl);
    bool pushDelete(const Push &push, LinkedCard &c, const QUrl &cardUrl);
    // A failure on the way keeps what was done so far.
    bool stopPushing(const QString &message);
    // The ETag (and card) the server holds after a PUT.
    bool etagAfterPut(const DavAnswer &answer, LinkedCard &c, const QByteArray &sent);
    // The changes here, saved once through the book.
    bool applyHere();
    // The group's table with the changes here made in it.
    bool changedTable(CurrentGroupTable &table);
    // The final state, the conflicts counted and the taken edits cleared.
    bool finish();

    SyncEngine &m_engine;
    AddressBook &m_book;
    const QString &m_dataFolder;
    DavClient &m_client;
    const SyncLink &m_link;
    const bool m_confirmDeletions;
    bool &m_again;
    const QUrl m_bookUrl;
    SyncResult m_result;
    SyncCounts &m_counts;

    const CurrentGroupTable *m_shown = nullptr;
    bool m_first = false;
    SyncState m_state;
    Listing m_listing;
    QList<There> m_there;
    QStringList m_addedThere;
    QStringList m_toFetch;
    QHash<QString, Fetched> m_fetched;
    QString m_nextToken;
    QList<AddressRecord> m_records;
    std::optional<EntryPairer> m_pairer;
    QList<std::optional<AddressRecord>> m_theirLines;
    Edits m_edits;
    QList<int> m_entryOf;

    QList<Push> m_pushes;
    QList<int> m_deleteHere;                       // positions
    QList<QPair<int, AddressRecord>> m_modifyHere; // position, new lines
    QList<AddressRecord> m_addHere;                // new entries
    // The cards the state forgets now, and what it takes over only once the
    // changes here are saved (the changes there are made first, so that a
    // sync that fails has changed nothing here).
    QSet<qsizetype> m_dropNow, m_dropAfterHere;
    QList<std::function<void()>> m_afterHere;
    int m_linked = 0;
    int m_deletionsHere = 0, m_deletionsThere = 0;
    QList<AddressRecord> m_newHere;
    QList<LinkedCard> m_newCards;
    QSet<qsizetype> m_removed; // cards deleted there
};

} // namespace karteko
