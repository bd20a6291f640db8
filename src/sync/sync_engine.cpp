#include "sync/sync_engine.h"

#include "book/address_book.h"
#include "book/entry_operations.h"
#include "storage/catalogue_file.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "sync/card_rule.h"
#include "sync/dav_xml.h"
#include "sync/edit_journal.h"
#include "sync/entry_pairing.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace karteko {
namespace {

constexpr qint64 MaxCardBytes = qint64(4) << 20;

QString lastSegment(const QString &path)
{
    QString p = path;
    while (p.endsWith(u'/'))
        p.chop(1);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

QString asFolder(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QUrl withPath(const QUrl &base, const QString &path)
{
    QUrl url = base;
    url.setPath(path, QUrl::DecodedMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QString cardVersionOf(const DavResource &book)
{
    const QStringList &versions = book.addressDataVersions;
    if (!versions.isEmpty() && !versions.contains(QStringLiteral("4.0")) && versions.contains(QStringLiteral("3.0")))
        return QStringLiteral("3.0");
    return QStringLiteral("4.0");
}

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

} // namespace

SyncEngine::SyncEngine(AddressBook &book, const QString &dataFolder, DavClient &client, QObject *parent)
    : QObject(parent), m_book(book), m_dataFolder(dataFolder), m_client(client)
{
}

void SyncEngine::cancel()
{
    m_client.cancel();
}

QString SyncEngine::failureText(const DavAnswer &answer)
{
    switch (answer.failure) {
    case DavAnswer::Failure::Refused:
        return QStringLiteral("%1: plain http is used only to this computer (127.0.0.1, ::1, localhost); use "
                              "https.")
            .arg(answer.url.toString(QUrl::RemoveUserInfo));
    case DavAnswer::Failure::Certificate:
        return QStringLiteral("the server's certificate is not trusted (SHA-256 fingerprint %1); if it is the "
                              "server's own, link again with --trust-certificate %1.")
            .arg(shownFingerprint(answer.certificate));
    case DavAnswer::Failure::Network:
        return QStringLiteral("the server could not be reached (%1).").arg(answer.errorText);
    case DavAnswer::Failure::TooLarge:
        return QStringLiteral("the server's answer is larger than the program takes.");
    case DavAnswer::Failure::TooManyHops:
        return QStringLiteral("the server redirects without end.");
    case DavAnswer::Failure::Cancelled:
        return QStringLiteral("stopped.");
    case DavAnswer::Failure::None:
        break;
    }
    if (answer.status == 401)
        return QStringLiteral("the server refused the user name or password.");
    return QStringLiteral("the server answered %1 for %2.")
        .arg(answer.status)
        .arg(answer.url.toString(QUrl::RemoveUserInfo));
}

FoundBook SyncEngine::findBook(const QUrl &url, const QString &bookName, const QString &newBookName)
{
    FoundBook found;
    const QList<QPair<QByteArray, QByteArray>> zero = {{"Depth", "0"}};
    const QList<QPair<QByteArray, QByteArray>> one = {{"Depth", "1"}};
    const QByteArray bookProps =
        propfindBody({QStringLiteral("resourcetype"), QStringLiteral("displayname"),
                      QStringLiteral("current-user-principal"), QStringLiteral("supported-report-set")},
                     {QStringLiteral("supported-address-data"), QStringLiteral("addressbook-home-set")});
    auto fail = [&](const DavAnswer &answer) {
        found.url.clear();
        found.message = failureText(answer);
        return found;
    };
    auto take = [&](const QUrl &bookUrl, const DavResource &book) {
        found.url = bookUrl;
        found.cardVersion = cardVersionOf(book);
        found.syncCollection = book.offersSyncCollection;
        return found;
    };

    // The URL itself: a book, or a place that names its user.
    DavAnswer answer = m_client.send("PROPFIND", url, bookProps, zero);
    if (!answer.answered() || answer.status == 401)
        return fail(answer);
    QString principal;
    QString home;
    QUrl base = answer.url;
    if (answer.status == 207) {
        if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty()) {
            const DavResource &own = ms->resources.constFirst();
            if (own.addressBook &&
                (bookName.isEmpty() || own.displayName == bookName || lastSegment(own.path) == bookName))
                return take(withPath(answer.url, asFolder(own.path)), own);
            principal = own.userPrincipal;
            home = own.homeSet;
        }
    }
    if (principal.isEmpty() && home.isEmpty()) {
        // Discovery through the well-known address, redirects followed by hand.
        answer = m_client.send("PROPFIND", url.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), bookProps, zero);
        if (!answer.answered() || answer.status == 401)
            return fail(answer);
        if (answer.status == 207)
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty()) {
                principal = ms->resources.constFirst().userPrincipal;
                home = ms->resources.constFirst().homeSet;
                base = answer.url;
            }
    }
    if (home.isEmpty() && !principal.isEmpty()) {
        answer = m_client.send("PROPFIND", withPath(base, principal), bookProps, zero);
        if (!answer.answered() || answer.status == 401)
            return fail(answer);
        if (answer.status == 207)
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty())
                home = ms->resources.constFirst().homeSet;
    }
    if (home.isEmpty()) {
        found.message = QStringLiteral("no address books were found at %1.").arg(url.toString(QUrl::RemoveUserInfo));
        return found;
    }
    const QUrl homeUrl = withPath(base, asFolder(home));

    if (!bookName.isEmpty()) {
        answer = m_client.send("PROPFIND", homeUrl, bookProps, one);
        if (!answer.answered() || answer.status != 207)
            return fail(answer);
        const auto ms = readMultistatus(answer.body, answer.url);
        if (!ms)
            return fail(answer);
        for (const DavResource &book : ms->resources)
            if (book.addressBook && (book.displayName == bookName || lastSegment(book.path) == bookName))
                return take(withPath(homeUrl, asFolder(book.path)), book);
        found.message = QStringLiteral("the account has no address book named \"%1\".").arg(bookName);
        return found;
    }

    // A new book named after the group.
    const QUrl bookUrl = withPath(homeUrl, asFolder(home) + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/');
    answer = m_client.send("MKCOL", bookUrl, mkcolBody(newBookName));
    if (!answer.success())
        return fail(answer);
    answer = m_client.send("PROPFIND", bookUrl, bookProps, zero);
    if (answer.answered() && answer.status == 207)
        if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty())
            return take(bookUrl, ms->resources.constFirst());
    found.url = bookUrl;
    return found;
}

SyncResult SyncEngine::sync(const SyncLink &link, bool confirmDeletions)
{
    // A second pass settles what the first met on the way (a card changed
    // while it was being written); the counts add up, the conflicts are the
    // last pass's.
    SyncResult total;
    for (int pass = 0; pass < 3; ++pass) {
        bool again = false;
        SyncResult result = syncOnce(link, confirmDeletions, again);
        total.outcome = result.outcome;
        total.message = result.message;
        total.counts.received += result.counts.received;
        total.counts.sent += result.counts.sent;
        total.counts.deletedHere += result.counts.deletedHere;
        total.counts.deletedThere += result.counts.deletedThere;
        total.counts.conflicts = result.counts.conflicts;
        if (!result.ok() || !again)
            break;
    }
    return total;
}

SyncResult SyncEngine::syncOnce(const SyncLink &link, bool confirmDeletions, bool &again)
{
    SyncResult result;
    again = false;
    const QUrl bookUrl(link.bookUrl);
    auto failWith = [&](const QString &message) {
        result.outcome = m_client.cancelled() ? SyncResult::Outcome::Cancelled : SyncResult::Outcome::Failed;
        result.message = m_client.cancelled() ? QStringLiteral("stopped.") : message;
        return result;
    };
    auto fail = [&](const DavAnswer &answer) { return failWith(failureText(answer)); };

    // The group, as the book reads it.
    int group = -1;
    if (link.groupFile == BuiltInGroupFileName)
        group = BuiltInGroup;
    else
        for (qsizetype k = 0; k < m_book.catalogue().count(); ++k)
            if (m_book.catalogue().entries[k].fileName == link.groupFile)
                group = int(k + 1);
    if (group < 0)
        return failWith(QStringLiteral("the linked group no longer exists; unlink it with --unlink."));
    m_book.showGroup(group, -1);
    if (!m_book.shownGroupAsRead())
        m_book.showGroup(group, -1);
    const CurrentGroupTable &shown = m_book.shownTable();
    if (!shown.stamp.writable())
        return failWith(QStringLiteral("the group's data file cannot be read; nothing was changed."));

    const std::optional<SyncState> loaded = loadState(m_dataFolder, link);
    const bool first = !loaded;
    // A group deleted and another made in its place takes the same data file:
    // under another name and with none of the linked entries, it is not the
    // group the book was linked with, and its sync would empty the book.
    if (loaded && group != BuiltInGroup && !link.groupName.isEmpty() && m_book.groupName(group) != link.groupName) {
        auto key = [](const AddressRecord &record) {
            QString k;
            for (const QString &line : record.lines)
                k += line + u'\n';
            return k;
        };
        QSet<QString> here;
        for (const AddressRecord &record : shown.records())
            here.insert(key(record));
        bool linked = false, found = false;
        for (const LinkedCard &c : loaded->cards)
            if (c.hasEntry && !c.pending) {
                linked = true;
                found = found || here.contains(key(c.lines));
            }
        if (linked && !found)
            return failWith(QStringLiteral("the group %1 is not the group %2 that was linked (deleted, and another "
                                           "made in its place); nothing was changed. Unlink it with --unlink, or "
                                           "link it again.")
                                .arg(m_book.groupName(group), link.groupName));
    }
    SyncState state = loaded ? *loaded : SyncState();

    // 1. What the server holds now, or what changed since the last sync.
    Listing listing;
    const QList<QPair<QByteArray, QByteArray>> zero = {{"Depth", "0"}};
    if (link.syncCollection) {
        const QString token = first ? QString() : state.token;
        DavAnswer answer = m_client.send("REPORT", bookUrl, syncCollectionBody(token), zero);
        if (!answer.answered())
            return fail(answer);
        if (answer.status == 401)
            return fail(answer);
        if (answer.status == 207) {
            if (const auto ms = readMultistatus(answer.body, answer.url)) {
                listing.ok = true;
                listing.full = token.isEmpty();
                listing.token = ms->syncToken;
                const QString own = asFolder(bookUrl.path(QUrl::FullyDecoded));
                for (const DavResource &r : ms->resources) {
                    if (asFolder(r.path) == own)
                        continue;
                    if (r.status == 404) {
                        if (!listing.full)
                            listing.gone.insert(r.path);
                    } else if (!r.etag.isEmpty()) {
                        listing.etags.insert(r.path, r.etag);
                    }
                }
            }
        }
    }
    if (!listing.ok) {
        // The full comparison, always correct.
        DavAnswer answer =
            m_client.send("PROPFIND", bookUrl, propfindBody({QStringLiteral("getetag")}, {}), {{"Depth", "1"}});
        if (!answer.answered() || answer.status != 207)
            return fail(answer);
        const auto ms = readMultistatus(answer.body, answer.url);
        if (!ms)
            return failWith(QStringLiteral("the server's answer could not be read."));
        listing.ok = true;
        listing.full = true;
        const QString own = asFolder(bookUrl.path(QUrl::FullyDecoded));
        for (const DavResource &r : ms->resources)
            if (asFolder(r.path) != own && !r.collection && !r.etag.isEmpty())
                listing.etags.insert(r.path, r.etag);
    }

    // 2. Each known card against the listing: the ETag the server has now.
    QHash<QString, qsizetype> byHref;
    for (qsizetype i = 0; i < state.cards.size(); ++i)
        byHref.insert(state.cards[i].href, i);
    struct There
    {
        bool gone = false;
        QString etag; // the server's ETag now
    };
    QList<There> there(state.cards.size());
    for (qsizetype i = 0; i < state.cards.size(); ++i) {
        const LinkedCard &c = state.cards[i];
        const QString known = c.conflict ? c.theirEtag : c.etag;
        if (listing.etags.contains(c.href))
            there[i].etag = listing.etags.value(c.href);
        else if (listing.full || listing.gone.contains(c.href))
            there[i].gone = true;
        else
            there[i].etag = known;
    }
    QStringList addedThere;
    for (auto it = listing.etags.cbegin(); it != listing.etags.cend(); ++it)
        if (!byHref.contains(it.key()))
            addedThere.append(it.key());
    std::sort(addedThere.begin(), addedThere.end());

    // 3. The cards to fetch: new ones, changed ones, and creates to confirm.
    QStringList toFetch = addedThere;
    for (qsizetype i = 0; i < state.cards.size(); ++i) {
        const LinkedCard &c = state.cards[i];
        if (there[i].gone || there[i].etag == c.etag)
            continue;
        if (c.conflict && there[i].etag == c.theirEtag)
            continue;
        toFetch.append(c.href);
    }
    QHash<QString, Fetched> fetched;
    bool allFetched = true;
    for (qsizetype from = 0; from < toFetch.size(); from += BatchSize) {
        emit progress(from, toFetch.size());
        const QStringList batch = toFetch.mid(from, BatchSize);
        DavAnswer answer = m_client.send("REPORT", bookUrl, multigetBody(batch), zero);
        if (!answer.answered() || answer.status != 207)
            return fail(answer);
        const auto ms = readMultistatus(answer.body, answer.url);
        if (!ms)
            return failWith(QStringLiteral("the server's answer could not be read."));
        for (const DavResource &r : ms->resources) {
            if (!r.addressData)
                continue;
            if (r.addressData->size() > MaxCardBytes)
                return failWith(QStringLiteral("the card %1 is larger than the program takes; nothing was "
                                               "changed.")
                                    .arg(r.path));
            fetched.insert(r.path, Fetched{r.etag, *r.addressData});
        }
        for (const QString &path : batch)
            if (!fetched.contains(path))
                allFetched = false;
    }
    emit progress(toFetch.size(), toFetch.size());
    // A change not fetched (gone meanwhile) is looked at again next time: the
    // token is not moved on.
    const QString nextToken = allFetched ? listing.token : QString();

    // The server's card now for each known card: its lines when it changed.
    for (qsizetype i = 0; i < state.cards.size(); ++i) {
        LinkedCard &c = state.cards[i];
        if (there[i].gone || there[i].etag == c.etag)
            continue;
        if (c.conflict && there[i].etag == c.theirEtag)
            continue;
        const auto it = fetched.constFind(c.href);
        if (it == fetched.cend()) {
            there[i].etag = c.etag; // not fetched: as if unchanged this time
            continue;
        }
        if (c.pending) {
            // The create went through: the card is the one sent.
            c.pending = false;
            c.etag = it->etag.isEmpty() ? there[i].etag : it->etag;
            c.card = it->card;
            there[i].etag = c.etag;
            continue;
        }
        c.theirCard = it->card;
        c.theirEtag = it->etag.isEmpty() ? there[i].etag : it->etag;
        there[i].etag = c.theirEtag;
    }

    // 4. The entries here against the lines of the last sync.
    const QList<AddressRecord> records = shown.records();
    EntryPairer pairer(records);
    auto takeExact = [&](const AddressRecord &lines) { return pairer.takeExact(lines); };
    auto changedThere = [&](qsizetype i) { return !there[i].gone && there[i].etag != state.cards[i].etag; };
    QList<std::optional<AddressRecord>> theirLines(state.cards.size());
    for (qsizetype i = 0; i < state.cards.size(); ++i)
        if (changedThere(i))
            theirLines[i] = cardLines(state.cards[i].theirCard);
    const Edits edits = loadEdits(m_dataFolder, link.groupFile);
    const QList<int> entryOf = first ? QList<int>() : pairCards(pairer, state.cards, theirLines, edits);

    // 5. The decisions.
    struct Push
    {
        enum Kind { Create, Update, Delete } kind;
        qsizetype card; // index into state.cards
        AddressRecord entry;
    };
    QList<Push> pushes;
    QList<int> deleteHere;                       // positions
    QList<QPair<int, AddressRecord>> modifyHere; // position, new lines
    QList<AddressRecord> addHere;                // new entries
    // The cards the state forgets now, and what it takes over only once the
    // changes here are saved (the changes there are made first, so that a
    // sync that fails has changed nothing here).
    QSet<qsizetype> dropNow, dropAfterHere;
    QList<std::function<void()>> afterHere;
    SyncCounts &counts = result.counts;
    int linked = 0;
    for (const LinkedCard &c : std::as_const(state.cards))
        if (c.hasEntry && !c.pending)
            ++linked;
    int deletionsHere = 0, deletionsThere = 0;

    if (!first) {
        const qsizetype known = state.cards.size(); // cards made below are not looked at here
        for (qsizetype i = 0; i < known; ++i) {
            LinkedCard &c = state.cards[i];
            const int p = entryOf[i];
            const bool gone = there[i].gone;
            const bool changed = changedThere(i);
            if (!c.hasEntry) {
                // A card that gave no entry: looked at again when it changes.
                if (gone)
                    dropNow.insert(i);
                else if (changed) {
                    dropNow.insert(i);
                    addedThere.append(c.href);
                    fetched.insert(c.href, Fetched{c.theirEtag, c.theirCard});
                }
                continue;
            }
            if (c.pending) {
                // A create not confirmed: sent (again) when the entry is here.
                if (p < 0) {
                    pushes.append({Push::Delete, i, {}});
                } else {
                    pushes.append({Push::Create, i, records[p]});
                }
                continue;
            }
            const bool here = p >= 0 && records[p] != c.lines;
            if (p >= 0 && changed && theirLines[i] && records[p] == *theirLines[i]) {
                // Both sides hold the same lines now.
                c.card = c.theirCard;
                c.etag = c.theirEtag;
                c.lines = records[p];
                c.conflict = false;
                c.theirCard.clear();
                c.theirEtag.clear();
                continue;
            }
            auto takeTheirs = [&state, i](std::optional<AddressRecord> lines) {
                return [&state, i, lines] {
                    LinkedCard &card = state.cards[i];
                    card.card = card.theirCard;
                    card.etag = card.theirEtag;
                    card.theirCard.clear();
                    card.theirEtag.clear();
                    card.conflict = false;
                    card.choice = ConflictChoice::Undecided;
                    card.ourLines = AddressRecord();
                    card.hasEntry = bool(lines);
                    if (lines)
                        card.lines = *lines;
                };
            };
            if (p >= 0 && !here) {
                if (gone) {
                    deleteHere.append(p);
                    dropAfterHere.insert(i);
                    ++deletionsHere;
                } else if (changed) {
                    afterHere.append(takeTheirs(theirLines[i]));
                    if (theirLines[i]) {
                        modifyHere.append({p, *theirLines[i]});
                        ++counts.received;
                    } else {
                        // The card no longer gives an entry.
                        deleteHere.append(p);
                        ++deletionsHere;
                    }
                }
                continue;
            }
            if (p >= 0 && here) {
                if (gone) {
                    // Changed here, deleted there: sent as a new card.
                    dropNow.insert(i);
                    LinkedCard fresh;
                    fresh.uid = randomCardUid();
                    fresh.href = asFolder(bookUrl.path(QUrl::FullyDecoded)) + fresh.uid.mid(9) + ".vcf";
                    fresh.lines = records[p];
                    fresh.pending = true;
                    state.cards.append(fresh);
                    pushes.append({Push::Create, state.cards.size() - 1, records[p]});
                } else if (changed) {
                    const ConflictChoice choice = c.conflict ? c.choice : ConflictChoice::Undecided;
                    if (choice == ConflictChoice::ThisComputer) {
                        // This computer's version, written over the server's.
                        c.card = c.theirCard;
                        c.etag = c.theirEtag;
                        c.theirCard.clear();
                        c.theirEtag.clear();
                        c.conflict = false;
                        c.choice = ConflictChoice::Undecided;
                        pushes.append({Push::Update, i, records[p]});
                    } else if (choice == ConflictChoice::Server && theirLines[i]) {
                        afterHere.append(takeTheirs(theirLines[i]));
                        modifyHere.append({p, *theirLines[i]});
                        ++counts.received;
                    } else if (choice == ConflictChoice::Both && theirLines[i]) {
                        // The server's version as another entry; this one a card of its own.
                        afterHere.append(takeTheirs(theirLines[i]));
                        addHere.append(*theirLines[i]);
                        pairer.release(p);
                        ++counts.received;
                    } else {
                        c.conflict = true;
                        c.ourLines = records[p];
                        ++counts.conflicts;
                    }
                } else {
                    pushes.append({Push::Update, i, records[p]});
                }
                continue;
            }
            // Deleted here.
            if (gone) {
                dropNow.insert(i);
            } else if (changed) {
                // Deleted here, changed there: the server's card comes back.
                afterHere.append(takeTheirs(theirLines[i]));
                if (theirLines[i]) {
                    addHere.append(*theirLines[i]);
                    ++counts.received;
                }
            } else {
                pushes.append({Push::Delete, i, {}});
                ++deletionsThere;
            }
        }
    }

    // New cards there: linked to an entry of the same lines, else new entries.
    QList<AddressRecord> newHere;
    QList<LinkedCard> newCards;
    for (const QString &path : std::as_const(addedThere)) {
        const auto it = fetched.constFind(path);
        if (it == fetched.cend())
            continue;
        LinkedCard c;
        c.href = path;
        c.etag = it->etag.isEmpty() ? listing.etags.value(path) : it->etag;
        c.card = it->card;
        c.uid = uidOfCard(it->card);
        const std::optional<AddressRecord> lines = cardLines(it->card);
        if (!lines) {
            c.hasEntry = false;
        } else {
            c.lines = *lines;
            if (takeExact(*lines) < 0) {
                newHere.append(*lines);
                ++counts.received;
            }
        }
        newCards.append(c);
    }
    // Entries that no card holds: new cards there.
    for (int p = 0; p < records.size(); ++p) {
        if (pairer.taken(p))
            continue;
        LinkedCard fresh;
        fresh.uid = randomCardUid();
        fresh.href = asFolder(bookUrl.path(QUrl::FullyDecoded)) + fresh.uid.mid(9) + ".vcf";
        fresh.lines = records[p];
        fresh.pending = true;
        state.cards.append(fresh);
        pushes.append({Push::Create, state.cards.size() - 1, records[p]});
    }

    // The guard: a sync that would delete more than half of what is linked.
    auto tooMany = [&](int deletions) { return deletions >= 10 && deletions * 2 > linked; };
    if (!confirmDeletions && (tooMany(deletionsHere) || tooMany(deletionsThere))) {
        result.outcome = SyncResult::Outcome::TooManyDeletions;
        result.message = QStringLiteral("the sync would delete %1 of %2 linked contacts here and %3 on the server; "
                                        "nothing was changed. Give --confirm-deletions if that is right.")
                             .arg(deletionsHere)
                             .arg(linked)
                             .arg(deletionsThere);
        return result;
    }

    // Nothing found and nothing to do: the state stays as it is.
    if (!first && nextToken == state.token && toFetch.isEmpty() && dropNow.isEmpty() && dropAfterHere.isEmpty() &&
        afterHere.isEmpty() && newCards.isEmpty() && pushes.isEmpty() && deleteHere.isEmpty() && modifyHere.isEmpty() &&
        addHere.isEmpty()) {
        clearEdits(m_book.disk(), m_dataFolder, link.groupFile, edits);
        result.outcome = SyncResult::Outcome::Done;
        return result;
    }
    // The state without the cards dropped: written before the first card is
    // sent (the creates to be sent listed), now and then while they go, and
    // at the end.
    QSet<qsizetype> removed;
    auto saveProgress = [&](bool whole) {
        SyncState out;
        out.token = whole ? nextToken : state.token;
        for (qsizetype i = 0; i < state.cards.size(); ++i)
            if (!dropNow.contains(i) && !removed.contains(i) && !(whole && dropAfterHere.contains(i)))
                out.cards.append(state.cards[i]);
        if (whole)
            out.cards += newCards;
        return saveState(m_book.disk(), m_dataFolder, link, out);
    };
    if (!saveProgress(false))
        return failWith(QStringLiteral("the sync state cannot be written."));

    // 7. The changes there, one request at a time; the state saved now and then.
    const QString version = link.cardVersion == u"3.0" ? QStringLiteral("3.0") : QStringLiteral("4.0");
    const VCardVersion cardVersion = version == u"3.0" ? VCardVersion::V3 : VCardVersion::V4;
    int done = 0;
    auto etagAfterPut = [&](const DavAnswer &answer, LinkedCard &c, const QByteArray &sent) {
        const QByteArray etag = answer.header("etag");
        if (!etag.isEmpty()) {
            c.etag = QString::fromUtf8(etag);
            c.card = sent;
            return true;
        }
        // No ETag in the answer: the card is fetched, never the old ETag kept.
        const DavAnswer got = m_client.send("GET", withPath(bookUrl, c.href));
        if (!got.answered() || got.status != 200 || got.header("etag").isEmpty())
            return false;
        c.etag = QString::fromUtf8(got.header("etag"));
        c.card = got.body;
        return true;
    };
    // A failure on the way keeps what was done so far.
    auto failPushing = [&](const QString &message) {
        saveProgress(false);
        return failWith(message);
    };
    for (const Push &push : std::as_const(pushes)) {
        if (push.card < 0)
            continue;
        emit progress(done, pushes.size());
        LinkedCard &c = state.cards[push.card];
        QUrl cardUrl = withPath(bookUrl, c.href);
        Push::Kind kind = push.kind;
        if (kind == Push::Update) {
            // What the server's card says now is what the entry is written over.
            const QByteArray card = mergedCard(c.card, cardLines(c.card).value_or(c.lines), push.entry);
            DavAnswer answer = m_client.send(
                "PUT", cardUrl, card, {{"If-Match", c.etag.toUtf8()}, {"Content-Type", "text/vcard; charset=utf-8"}});
            if (!answer.answered())
                return failPushing(failureText(answer));
            if (answer.status == 404) {
                // Deleted there meanwhile, changed here: sent as a new card.
                c.uid = randomCardUid();
                c.href = asFolder(bookUrl.path(QUrl::FullyDecoded)) + c.uid.mid(9) + ".vcf";
                c.pending = true;
                c.etag.clear();
                cardUrl = withPath(bookUrl, c.href);
                kind = Push::Create;
            } else if (answer.status == 412) {
                again = true; // changed there meanwhile: the next pass decides
            } else if (answer.success()) {
                c.lines = push.entry;
                if (!etagAfterPut(answer, c, card)) {
                    c.etag.clear();
                    c.card = card;
                    again = true;
                }
                ++counts.sent;
            } else {
                return failPushing(QStringLiteral("the server refused a changed card (%1).").arg(answer.status));
            }
        }
        if (kind == Push::Create) {
            const QByteArray card = newCard(push.entry, cardVersion, c.uid);
            DavAnswer answer = m_client.send("PUT", cardUrl, card,
                                             {{"If-None-Match", "*"}, {"Content-Type", "text/vcard; charset=utf-8"}});
            if (!answer.answered())
                return failPushing(failureText(answer));
            if (answer.status == 412) {
                // Already there: the create of an earlier try, when the UID is ours.
                const DavAnswer got = m_client.send("GET", cardUrl);
                if (!got.answered())
                    return failPushing(failureText(got));
                if (got.status == 200 && uidOfCard(got.body) == c.uid) {
                    c.pending = false;
                    c.etag = QString::fromUtf8(got.header("etag"));
                    c.card = got.body;
                    c.lines = cardLines(got.body).value_or(push.entry);
                    again = again || c.lines != push.entry;
                } else {
                    again = true; // another card took the name: a new one next pass
                    c.uid = randomCardUid();
                    c.href = asFolder(bookUrl.path(QUrl::FullyDecoded)) + c.uid.mid(9) + ".vcf";
                }
            } else if (answer.success()) {
                c.pending = false;
                c.lines = push.entry;
                if (!etagAfterPut(answer, c, card)) {
                    c.pending = true; // confirmed by the next sync's listing
                    c.etag.clear();
                }
                ++counts.sent;
            } else {
                return failPushing(QStringLiteral("the server refused a new card (%1).").arg(answer.status));
            }
        }
        if (kind == Push::Delete) {
            QList<QPair<QByteArray, QByteArray>> headers;
            if (!c.pending)
                headers.append({"If-Match", c.etag.toUtf8()});
            DavAnswer answer = m_client.send("DELETE", cardUrl, {}, headers);
            if (!answer.answered())
                return failPushing(failureText(answer));
            if (answer.status == 412) {
                again = true;
            } else if (answer.success() || answer.status == 404) {
                removed.insert(push.card);
                if (!c.pending)
                    ++counts.deletedThere;
            } else {
                return failPushing(QStringLiteral("the server refused to delete a card (%1).").arg(answer.status));
            }
        }
        ++done;
        if (done % BatchSize == 0 && !saveProgress(false))
            return failWith(QStringLiteral("the sync state cannot be written."));
    }
    emit progress(pushes.size(), pushes.size());
    // The token was taken before this sync's own changes: a server may leave
    // out of the next listing a card made and deleted since (its client never
    // knew it), so the token is taken again once they are made.
    if (link.syncCollection && done > 0)
        again = true;
    if (!saveProgress(false))
        return failWith(QStringLiteral("the sync state cannot be written."));

    // 8. The changes here, saved once through the book.
    std::sort(newHere.begin(), newHere.end(),
              [](const AddressRecord &a, const AddressRecord &b) { return nameLess(a.name(), b.name()); });
    addHere += newHere;
    if (!deleteHere.isEmpty() || !modifyHere.isEmpty() || !addHere.isEmpty()) {
        CurrentGroupTable table = shown;
        std::sort(deleteHere.begin(), deleteHere.end(), std::greater<>());
        for (int p : std::as_const(deleteHere))
            table = karteko::deleteEntry(table, p).table;
        std::sort(deleteHere.begin(), deleteHere.end());
        auto afterDeletions = [&](int p) {
            return p - int(std::lower_bound(deleteHere.cbegin(), deleteHere.cend(), p) - deleteHere.cbegin());
        };
        // Changes that keep the name keep every place; the others sort again.
        QList<QPair<AddressRecord, AddressRecord>> renamed; // old lines, new lines
        for (const auto &[p, lines] : std::as_const(modifyHere)) {
            if (records[p].name() == lines.name()) {
                ModifiedEntry m = karteko::modifyEntry(table, afterDeletions(p), lines);
                if (!m.storable)
                    return failWith(QStringLiteral("a card holds a line the data files cannot hold."));
                table = std::move(m.table);
            } else {
                renamed.append({records[p], lines});
            }
        }
        for (const auto &[old, lines] : std::as_const(renamed)) {
            qsizetype at = -1;
            for (qsizetype q = 0; q < table.count() && at < 0; ++q)
                if (table.line(q, 0) == old.name() && table.record(q) == old)
                    at = q;
            if (at < 0)
                continue;
            ModifiedEntry m = karteko::modifyEntry(table, at, lines);
            if (!m.storable)
                return failWith(QStringLiteral("a card holds a line the data files cannot hold."));
            table = std::move(m.table);
        }
        for (const AddressRecord &lines : std::as_const(addHere)) {
            AddedEntry a = karteko::addEntry(table, lines);
            if (!a.storable)
                return failWith(QStringLiteral("a card holds a line the data files cannot hold."));
            table = std::move(a.table);
        }
        SaveOutcome saved = SaveOutcome::CannotWrite;
        const CommittedImport::Outcome outcome = m_book.applyImport([&](Disk &disk, const GroupCatalogue &catalogue) {
            CommittedImport committed;
            committed.catalogue = catalogue.entries;
            committed.catalogueStamp = catalogue.stamp;
            saved = saveGroupTable(disk, table);
            committed.outcome = saved == SaveOutcome::Saved           ? CommittedImport::Outcome::Done
                                : saved == SaveOutcome::ChangedOnDisk ? CommittedImport::Outcome::ChangedOnDisk
                                                                      : CommittedImport::Outcome::CannotWrite;
            return committed;
        });
        if (outcome == CommittedImport::Outcome::ChangedOnDisk) {
            // Another program changed the group meanwhile: read again, start over.
            again = true;
            result.outcome = SyncResult::Outcome::Done;
            result.counts = SyncCounts();
            return result;
        }
        if (outcome != CommittedImport::Outcome::Done)
            return failWith(QStringLiteral("the group's data file cannot be written; nothing was changed here."));
    }
    counts.deletedHere = int(deleteHere.size());
    for (const auto &take : std::as_const(afterHere))
        take();
    if (!saveProgress(true))
        return failWith(QStringLiteral("the sync state cannot be written."));
    int conflicts = 0;
    for (qsizetype i = 0; i < state.cards.size(); ++i)
        if (!dropNow.contains(i) && !removed.contains(i) && !dropAfterHere.contains(i) && state.cards[i].conflict)
            ++conflicts;
    result.counts.conflicts = conflicts;
    clearEdits(m_book.disk(), m_dataFolder, link.groupFile, edits);
    result.outcome = SyncResult::Outcome::Done;
    return result;
}

} // namespace karteko
