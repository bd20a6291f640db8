/*
 * Brings a linked group and its server address book into step in one pass. The early steps only
 * read and compare: the group and its saved state, the server's listing, the changed cards. What
 * they decide lands in lists of changes, made on the server first and then here in one save. The
 * steps hand results on through members, so their order is fixed, and several sets hold positions
 * in m_state.cards, so cards are left out on saving instead of erased. The new sync token is
 * stored last, so an interrupted pass meets the same changes again.
 */
#include "sync/sync_pass.h"

#include "book/address_book.h"
#include "book/entry_operations.h"
#include "storage/catalogue_file.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "sync/card_rule.h"
#include "sync/dav_xml.h"

#include <algorithm>

namespace karteko {
namespace {

constexpr qint64 MaxCardBytes = qint64(4) << 20;

const QList<QPair<QByteArray, QByteArray>> DepthZero = {{"Depth", "0"}};

} // namespace

QString asFolder(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Takes `path` decoded: a percent sign in it is a plain character and gets encoded, so an already
// encoded path would be encoded twice.
QUrl withPath(const QUrl &base, const QString &path)
{
    QUrl url = base;
    url.setPath(path, QUrl::DecodedMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// m_counts is bound to the counts inside m_result, so what was counted before a failure goes out
// with it.
SyncPass::SyncPass(SyncEngine &engine, AddressBook &book, const QString &dataFolder, DavClient &client,
                   const SyncLink &link, bool confirmDeletions, bool &again)
    : m_engine(engine), m_book(book), m_dataFolder(dataFolder), m_client(client), m_link(link),
      m_confirmDeletions(confirmDeletions), m_again(again), m_bookUrl(link.bookUrl), m_counts(m_result.counts)
{
}

SyncResult SyncPass::run()
{
    m_again = false;
    if (!readGroupAndState() || !listServer())
        return m_result;
    compareWithListing();
    if (!fetchChanged())
        return m_result;
    takeFetchedCards();
    pairEntries();
    decide();
    takeNewCards();
    // Last stop before a card is changed on either side. The state is written first because it
    // lists the creates about to be sent: if the answer to one is lost, the next sync can
    // recognise the card as its own.
    if (!withinDeletionGuard() || nothingToDo() || !saveProgress(false))
        return m_result;
    // The server goes first, so a failure there leaves the group's data file as it was. finish()
    // stores the new token and runs only when both sides are done.
    if (applyThere() && applyHere())
        finish();
    return m_result;
}

// A cancel wins over the given message. Returns false so that a step can end the pass with `return
// stop(...)`.
bool SyncPass::stop(const QString &message)
{
    m_result.outcome = m_client.cancelled() ? SyncResult::Outcome::Cancelled : SyncResult::Outcome::Failed;
    m_result.message = m_client.cancelled() ? QStringLiteral("stopped.") : message;
    return false;
}

bool SyncPass::stop(const DavAnswer &answer)
{
    return stop(SyncEngine::failureText(answer));
}

bool SyncPass::readGroupAndState()
{
    int group = -1;
    if (m_link.groupFile == BuiltInGroupFileName)
        group = BuiltInGroup;
    else
        for (qsizetype k = 0; k < m_book.catalogue().count(); ++k)
            if (m_book.catalogue().entries[k].fileName == m_link.groupFile)
                group = int(k + 1);
    if (group < 0)
        return stop(QStringLiteral("the linked group no longer exists; unlink it with --unlink."));
    m_book.showGroup(group, -1);
    if (!m_book.shownGroupAsRead())
        m_book.showGroup(group, -1);
    m_shown = &m_book.shownTable();
    if (!m_shown->stamp.writable())
        return stop(QStringLiteral("the group's data file cannot be read; nothing was changed."));

    // No usable state means a first sync: no known cards and no token, which makes the listing a
    // full one. The check below compares with earlier linked entries, so it needs a loaded state.
    const std::optional<SyncState> loaded = loadState(m_dataFolder, m_link);
    m_first = !loaded;
    m_state = loaded ? *loaded : SyncState();
    if (loaded && !isLinkedGroup(group))
        return stop(QStringLiteral("the group %1 is not the group %2 that was linked (deleted, and another "
                                   "made in its place); nothing was changed. Unlink it with --unlink, or "
                                   "link it again.")
                        .arg(m_book.groupName(group), m_link.groupName));
    return true;
}

bool SyncPass::isLinkedGroup(int group) const
{
    // A group deleted and another made in its place takes the same data file:
    // under another name and with none of the linked entries, it is not the
    // group the book was linked with, and its sync would empty the book.
    if (group == BuiltInGroup || m_link.groupName.isEmpty() || m_book.groupName(group) == m_link.groupName)
        return true;
    auto key = [](const AddressRecord &record) {
        QString k;
        for (const QString &line : record.lines)
            k += line + u'\n';
        return k;
    };
    QSet<QString> here;
    for (const AddressRecord &record : m_shown->records())
        here.insert(key(record));
    bool linked = false, found = false;
    for (const LinkedCard &c : m_state.cards)
        if (c.hasEntry && !c.pending) {
            linked = true;
            found = found || here.contains(key(c.lines));
        }
    // One linked entry found unchanged is enough. When the state holds none to compare, there is
    // nothing to judge by and the group passes.
    return !linked || found;
}

// When listChanges returns true but m_listing.ok is still false, the server gave no usable list of
// changes and the full listing takes over; false means the pass has ended.
bool SyncPass::listServer()
{
    if (m_link.syncCollection && !listChanges())
        return false;
    return m_listing.ok || listEverything();
}

bool SyncPass::listChanges()
{
    const QString token = m_first ? QString() : m_state.token;
    DavAnswer answer = m_client.send("REPORT", m_bookUrl, syncCollectionBody(token), DepthZero);
    if (!answer.answered())
        return stop(answer);
    // The full listing would be refused as well, so a 401 ends here. Other refusals, such as an
    // expired token, fall through to it; the listing's token then stays empty and the next sync
    // asks for everything.
    if (answer.status == 401)
        return stop(answer);
    if (answer.status != 207)
        return true;
    if (const auto ms = readMultistatus(answer.body, answer.url)) {
        m_listing.ok = true;
        m_listing.full = token.isEmpty();
        m_listing.token = ms->syncToken;
        const QString own = asFolder(m_bookUrl.path(QUrl::FullyDecoded));
        for (const DavResource &r : ms->resources) {
            if (asFolder(r.path) == own)
                continue;
            if (r.status == 404) {
                if (!m_listing.full)
                    m_listing.gone.insert(r.path);
            } else if (!r.etag.isEmpty()) {
                m_listing.etags.insert(r.path, r.etag);
            }
        }
    }
    return true;
}

bool SyncPass::listEverything()
{
    DavAnswer answer =
        m_client.send("PROPFIND", m_bookUrl, propfindBody({QStringLiteral("getetag")}, {}), {{"Depth", "1"}});
    if (!answer.answered() || answer.status != 207)
        return stop(answer);
    const auto ms = readMultistatus(answer.body, answer.url);
    if (!ms)
        return stop(QStringLiteral("the server's answer could not be read."));
    m_listing.ok = true;
    m_listing.full = true;
    const QString own = asFolder(m_bookUrl.path(QUrl::FullyDecoded));
    for (const DavResource &r : ms->resources)
        if (asFolder(r.path) != own && !r.collection && !r.etag.isEmpty())
            m_listing.etags.insert(r.path, r.etag);
    return true;
}

// Fills m_there, one element per known card at the same index, and collects the unknown paths.
// Missing from a full listing means deleted; missing from a list of changes means unchanged,
// unless reported gone.
void SyncPass::compareWithListing()
{
    QHash<QString, qsizetype> byHref;
    for (qsizetype i = 0; i < m_state.cards.size(); ++i)
        byHref.insert(m_state.cards[i].href, i);
    m_there = QList<There>(m_state.cards.size());
    for (qsizetype i = 0; i < m_state.cards.size(); ++i) {
        const LinkedCard &c = m_state.cards[i];
        // For a conflict the version last seen there is theirEtag: with etag "5" and theirEtag
        // "7", an unlisted card stands at "7" and fetchChanged does not load it again.
        const QString known = c.conflict ? c.theirEtag : c.etag;
        if (m_listing.etags.contains(c.href))
            m_there[i].etag = m_listing.etags.value(c.href);
        else if (m_listing.full || m_listing.gone.contains(c.href))
            m_there[i].gone = true;
        else
            m_there[i].etag = known;
    }
    for (auto it = m_listing.etags.cbegin(); it != m_listing.etags.cend(); ++it)
        if (!byHref.contains(it.key()))
            m_addedThere.append(it.key());
    std::sort(m_addedThere.begin(), m_addedThere.end());
}

// Fetches cards that are new or whose ETag moved, in batches: 250 paths go as 100, 100 and 50. A
// pending create has no stored ETag, so once listed it differs and is fetched too, which confirms
// it.
bool SyncPass::fetchChanged()
{
    m_toFetch = m_addedThere;
    for (qsizetype i = 0; i < m_state.cards.size(); ++i) {
        const LinkedCard &c = m_state.cards[i];
        if (m_there[i].gone || m_there[i].etag == c.etag)
            continue;
        if (c.conflict && m_there[i].etag == c.theirEtag)
            continue;
        m_toFetch.append(c.href);
    }
    bool allFetched = true;
    const int batchSize = SyncEngine::BatchSize;
    for (qsizetype from = 0; from < m_toFetch.size(); from += batchSize) {
        emit m_engine.progress(from, m_toFetch.size());
        const QStringList batch = m_toFetch.mid(from, batchSize);
        DavAnswer answer = m_client.send("REPORT", m_bookUrl, multigetBody(batch), DepthZero);
        if (!answer.answered() || answer.status != 207)
            return stop(answer);
        const auto ms = readMultistatus(answer.body, answer.url);
        if (!ms)
            return stop(QStringLiteral("the server's answer could not be read."));
        for (const DavResource &r : ms->resources) {
            if (!r.addressData)
                continue;
            if (r.addressData->size() > MaxCardBytes)
                return stop(QStringLiteral("the card %1 is larger than the program takes; nothing was "
                                           "changed.")
                                .arg(r.path));
            m_fetched.insert(r.path, Fetched{r.etag, *r.addressData});
        }
        for (const QString &path : batch)
            if (!m_fetched.contains(path))
                allFetched = false;
    }
    emit m_engine.progress(m_toFetch.size(), m_toFetch.size());
    // A change not fetched (gone meanwhile) is looked at again next time: the
    // token is not moved on.
    m_nextToken = allFetched ? m_listing.token : QString();
    return true;
}

// Repeats the tests of fetchChanged, so the two must change together. A changed card is put beside
// the old one, in theirCard and theirEtag, so the last synced version stays available for
// comparing.
void SyncPass::takeFetchedCards()
{
    for (qsizetype i = 0; i < m_state.cards.size(); ++i) {
        LinkedCard &c = m_state.cards[i];
        if (m_there[i].gone || m_there[i].etag == c.etag)
            continue;
        if (c.conflict && m_there[i].etag == c.theirEtag)
            continue;
        const auto it = m_fetched.constFind(c.href);
        if (it == m_fetched.cend()) {
            m_there[i].etag = c.etag; // not fetched: as if unchanged this time
            continue;
        }
        if (c.pending) {
            // The create went through: the card is the one sent.
            c.pending = false;
            // The ETag that came with the card fits exactly these bytes; the listing's only fills
            // in when it is missing. m_there gets the same value, so the card counts as unchanged.
            c.etag = it->etag.isEmpty() ? m_there[i].etag : it->etag;
            c.card = it->card;
            m_there[i].etag = c.etag;
            continue;
        }
        c.theirCard = it->card;
        c.theirEtag = it->etag.isEmpty() ? m_there[i].etag : it->etag;
        m_there[i].etag = c.theirEtag;
    }
}

bool SyncPass::nothingToDo()
{
    // Nothing found and nothing to do: the state stays as it is.
    if (m_first || m_nextToken != m_state.token || !m_toFetch.isEmpty() || !m_dropNow.isEmpty() ||
        !m_dropAfterHere.isEmpty() || !m_afterHere.isEmpty() || !m_newCards.isEmpty() || !m_pushes.isEmpty() ||
        !m_deleteHere.isEmpty() || !m_modifyHere.isEmpty() || !m_addHere.isEmpty())
        return false;
    clearEdits(m_book.disk(), m_dataFolder, m_link.groupFile, m_edits);
    m_result.outcome = SyncResult::Outcome::Done;
    return true;
}

// With `whole` false the old token is written and cards waiting for the local save stay in, so a
// sync broken off now sees those changes again. With `whole` the new token, the new cards and the
// last drops go in together.
bool SyncPass::saveProgress(bool whole)
{
    // Written before the first card is sent (the creates to be sent listed),
    // now and then while they go, and at the end.
    SyncState out;
    out.token = whole ? m_nextToken : m_state.token;
    for (qsizetype i = 0; i < m_state.cards.size(); ++i)
        if (!m_dropNow.contains(i) && !m_removed.contains(i) && !(whole && m_dropAfterHere.contains(i)))
            out.cards.append(m_state.cards[i]);
    if (whole)
        out.cards += m_newCards;
    if (saveState(m_book.disk(), m_dataFolder, m_link, out))
        return true;
    return stop(QStringLiteral("the sync state cannot be written."));
}

// Saves the state after each 100 pushes: 250 give saves after 100, after 200 and at the end. A
// push without a card is passed over and not counted.
bool SyncPass::applyThere()
{
    int done = 0;
    for (const Push &push : std::as_const(m_pushes)) {
        if (push.card < 0)
            continue;
        emit m_engine.progress(done, m_pushes.size());
        LinkedCard &c = m_state.cards[push.card];
        QUrl cardUrl = withPath(m_bookUrl, c.href);
        // A copy, since pushUpdate may turn the update into a create; the check for creates
        // therefore has to follow the one for updates.
        Push::Kind kind = push.kind;
        if (kind == Push::Update && !pushUpdate(push, c, cardUrl, kind))
            return false;
        if (kind == Push::Create && !pushCreate(push, c, cardUrl))
            return false;
        if (kind == Push::Delete && !pushDelete(push, c, cardUrl))
            return false;
        ++done;
        if (done % SyncEngine::BatchSize == 0 && !saveProgress(false))
            return false;
    }
    emit m_engine.progress(m_pushes.size(), m_pushes.size());
    // The token was taken before this sync's own changes: a server may leave
    // out of the next listing a card made and deleted since (its client never
    // knew it), so the token is taken again once they are made.
    if (m_link.syncCollection && done > 0)
        m_again = true;
    return saveProgress(false);
}

// If-Match lets the PUT through only while the server still has the version last synced, so a
// change made there meanwhile is not overwritten. False ends the pushing; a 412 returns true and
// leaves the card to the next pass.
bool SyncPass::pushUpdate(const Push &push, LinkedCard &c, QUrl &cardUrl, Push::Kind &kind)
{
    // What the server's card says now is what the entry is written over.
    const QByteArray card = mergedCard(c.card, cardLines(c.card).value_or(c.lines), push.entry);
    DavAnswer answer = m_client.send("PUT", cardUrl, card,
                                     {{"If-Match", c.etag.toUtf8()}, {"Content-Type", "text/vcard; charset=utf-8"}});
    if (!answer.answered())
        return stopPushing(SyncEngine::failureText(answer));
    if (answer.status == 404) {
        // Deleted there meanwhile, changed here: sent as a new card.
        c.uid = randomCardUid();
        // The path stays decoded, as withPath expects. It comes from the new UID, so `cardUrl` is
        // built again for the create that follows.
        c.href = asFolder(m_bookUrl.path(QUrl::FullyDecoded)) + c.uid.mid(9) + ".vcf";
        c.pending = true;
        c.etag.clear();
        cardUrl = withPath(m_bookUrl, c.href);
        kind = Push::Create;
    } else if (answer.status == 412) {
        m_again = true; // changed there meanwhile: the next pass decides
    } else if (answer.success()) {
        c.lines = push.entry;
        // With no ETag to be had the stored one is emptied, so whatever the next listing shows
        // differs and the card is fetched.
        if (!etagAfterPut(answer, c, card)) {
            c.etag.clear();
            c.card = card;
            m_again = true;
        }
        ++m_counts.sent;
    } else {
        return stopPushing(QStringLiteral("the server refused a changed card (%1).").arg(answer.status));
    }
    return true;
}

// `If-None-Match: *` lets the PUT through only where no card is, so repeating a create whose
// answer was lost overwrites nothing. On a 412 the UID decides: ours means the earlier try
// arrived, another means the name is taken.
bool SyncPass::pushCreate(const Push &push, LinkedCard &c, const QUrl &cardUrl)
{
    const VCardVersion cardVersion = m_link.cardVersion == u"3.0" ? VCardVersion::V3 : VCardVersion::V4;
    const QByteArray card = newCard(push.entry, cardVersion, c.uid);
    DavAnswer answer =
        m_client.send("PUT", cardUrl, card, {{"If-None-Match", "*"}, {"Content-Type", "text/vcard; charset=utf-8"}});
    if (!answer.answered())
        return stopPushing(SyncEngine::failureText(answer));
    if (answer.status == 412) {
        // Already there: the create of an earlier try, when the UID is ours.
        const DavAnswer got = m_client.send("GET", cardUrl);
        if (!got.answered())
            return stopPushing(SyncEngine::failureText(got));
        if (got.status == 200 && uidOfCard(got.body) == c.uid) {
            c.pending = false;
            c.etag = QString::fromUtf8(got.header("etag"));
            c.card = got.body;
            // The entry may have been edited after the earlier try. Keeping the server's lines and
            // asking for another pass lets the difference be seen then.
            c.lines = cardLines(got.body).value_or(push.entry);
            m_again = m_again || c.lines != push.entry;
        } else {
            m_again = true; // another card took the name: a new one next pass
            c.uid = randomCardUid();
            c.href = asFolder(m_bookUrl.path(QUrl::FullyDecoded)) + c.uid.mid(9) + ".vcf";
        }
    } else if (answer.success()) {
        c.pending = false;
        c.lines = push.entry;
        if (!etagAfterPut(answer, c, card)) {
            c.pending = true; // confirmed by the next sync's listing
            c.etag.clear();
        }
        ++m_counts.sent;
    } else {
        return stopPushing(QStringLiteral("the server refused a new card (%1).").arg(answer.status));
    }
    return true;
}

// A pending card has no confirmed ETag, so its delete goes without a condition and is not counted.
// A 404 serves as success, as the card is gone either way.
bool SyncPass::pushDelete(const Push &push, LinkedCard &c, const QUrl &cardUrl)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!c.pending)
        headers.append({"If-Match", c.etag.toUtf8()});
    DavAnswer answer = m_client.send("DELETE", cardUrl, {}, headers);
    if (!answer.answered())
        return stopPushing(SyncEngine::failureText(answer));
    if (answer.status == 412) {
        m_again = true;
    } else if (answer.success() || answer.status == 404) {
        m_removed.insert(push.card);
        if (!c.pending)
            ++m_counts.deletedThere;
    } else {
        return stopPushing(QStringLiteral("the server refused to delete a card (%1).").arg(answer.status));
    }
    return true;
}

// saveProgress may fail too and set its own message; the stop after it puts the first failure
// back, which is the one reported.
bool SyncPass::stopPushing(const QString &message)
{
    saveProgress(false);
    return stop(message);
}

// On true both c.etag and c.card are set; on false `c` is untouched and the caller arranges
// another look. A fetched card is kept as the server returns it, since it may have rewritten what
// was sent.
bool SyncPass::etagAfterPut(const DavAnswer &answer, LinkedCard &c, const QByteArray &sent)
{
    const QByteArray etag = answer.header("etag");
    if (!etag.isEmpty()) {
        c.etag = QString::fromUtf8(etag);
        c.card = sent;
        return true;
    }
    // No ETag in the answer: the card is fetched, never the old ETag kept.
    const DavAnswer got = m_client.send("GET", withPath(m_bookUrl, c.href));
    if (!got.answered() || got.status != 200 || got.header("etag").isEmpty())
        return false;
    c.etag = QString::fromUtf8(got.header("etag"));
    c.card = got.body;
    return true;
}

bool SyncPass::applyHere()
{
    std::sort(m_newHere.begin(), m_newHere.end(),
              [](const AddressRecord &a, const AddressRecord &b) { return nameLess(a.name(), b.name()); });
    m_addHere += m_newHere;
    if (m_deleteHere.isEmpty() && m_modifyHere.isEmpty() && m_addHere.isEmpty())
        return true;
    CurrentGroupTable table = *m_shown;
    if (!changedTable(table))
        return stop(QStringLiteral("a card holds a line the data files cannot hold."));
    const CommittedImport::Outcome outcome = m_book.applyImport([&](Disk &disk, const GroupCatalogue &catalogue) {
        CommittedImport committed;
        committed.catalogue = catalogue.entries;
        committed.catalogueStamp = catalogue.stamp;
        const SaveOutcome saved = saveGroupTable(disk, table);
        committed.outcome = saved == SaveOutcome::Saved           ? CommittedImport::Outcome::Done
                            : saved == SaveOutcome::ChangedOnDisk ? CommittedImport::Outcome::ChangedOnDisk
                                                                  : CommittedImport::Outcome::CannotWrite;
        return committed;
    });
    if (outcome == CommittedImport::Outcome::ChangedOnDisk) {
        // Another program changed the group meanwhile: read again, start over.
        m_again = true;
        // Done together with m_again means start over. Returning false skips finish(), so the
        // token stays old and the edits stay noted; the changes made there were already saved by
        // applyThere.
        m_result.outcome = SyncResult::Outcome::Done;
        m_result.counts = SyncCounts();
        return false;
    }
    if (outcome != CommittedImport::Outcome::Done)
        return stop(QStringLiteral("the group's data file cannot be written; nothing was changed here."));
    return true;
}

// Positions refer to the group as it was read, so the order counts: deletions, changes in place,
// renames, additions. It works on the caller's copy, which is thrown away on false.
bool SyncPass::changedTable(CurrentGroupTable &table)
{
    // From the highest position down, so that a deletion does not move those still to come; sorted
    // upwards again afterwards for the binary search.
    std::sort(m_deleteHere.begin(), m_deleteHere.end(), std::greater<>());
    for (int p : std::as_const(m_deleteHere))
        table = karteko::deleteEntry(table, p).table;
    std::sort(m_deleteHere.begin(), m_deleteHere.end());
    // Takes off the deleted positions below p: with 2 and 5 deleted, 7 becomes 5, 3 becomes 2 and
    // 1 stays 1.
    auto afterDeletions = [&](int p) {
        return p - int(std::lower_bound(m_deleteHere.cbegin(), m_deleteHere.cend(), p) - m_deleteHere.cbegin());
    };
    // Changes that keep the name keep every place; the others sort again.
    QList<QPair<AddressRecord, AddressRecord>> renamed; // old lines, new lines
    for (const auto &[p, lines] : std::as_const(m_modifyHere)) {
        if (m_records[p].name() == lines.name()) {
            ModifiedEntry m = karteko::modifyEntry(table, afterDeletions(p), lines);
            if (!m.storable)
                return false;
            table = std::move(m.table);
        } else {
            renamed.append({m_records[p], lines});
        }
    }
    // A rename can move other entries, so the old lines are searched for in the table as it
    // stands. Among equal entries the first will do, as their lines are the same.
    for (const auto &[old, lines] : std::as_const(renamed)) {
        qsizetype at = -1;
        for (qsizetype q = 0; q < table.count() && at < 0; ++q)
            if (table.line(q, 0) == old.name() && table.record(q) == old)
                at = q;
        if (at < 0)
            continue;
        ModifiedEntry m = karteko::modifyEntry(table, at, lines);
        if (!m.storable)
            return false;
        table = std::move(m.table);
    }
    for (const AddressRecord &lines : std::as_const(m_addHere)) {
        AddedEntry a = karteko::addEntry(table, lines);
        if (!a.storable)
            return false;
        table = std::move(a.table);
    }
    return true;
}

// The delayed takeovers come before the save because they alter the cards it writes. The edits are
// cleared only after it, so a failed save leaves them for the next sync.
bool SyncPass::finish()
{
    m_counts.deletedHere = int(m_deleteHere.size());
    for (const auto &take : std::as_const(m_afterHere))
        take();
    if (!saveProgress(true))
        return false;
    int conflicts = 0;
    for (qsizetype i = 0; i < m_state.cards.size(); ++i)
        if (!m_dropNow.contains(i) && !m_removed.contains(i) && !m_dropAfterHere.contains(i) &&
            m_state.cards[i].conflict)
            ++conflicts;
    m_result.counts.conflicts = conflicts;
    clearEdits(m_book.disk(), m_dataFolder, m_link.groupFile, m_edits);
    m_result.outcome = SyncResult::Outcome::Done;
    return true;
}

} // namespace karteko
