// The part of a sync pass that decides what becomes of each contact: the
// entries here paired with the known cards, and each pair's change on the
// server, here, both or neither.
#include "sync/sync_pass.h"

#include "sync/card_rule.h"

namespace karteko {

// Gathers what the decisions compare. The server's new lines must be worked out before pairCards,
// which uses them to find entries that already hold them. m_theirLines and m_entryOf run parallel
// to m_state.cards, index for index. On the first sync no pairs are made here: takeNewCards
// matches the entries instead.
void SyncPass::pairEntries()
{
    m_records = m_shown->records();
    m_pairer.emplace(m_records);
    m_theirLines = QList<std::optional<AddressRecord>>(m_state.cards.size());
    for (qsizetype i = 0; i < m_state.cards.size(); ++i)
        if (changedThere(i))
            m_theirLines[i] = cardLines(m_state.cards[i].theirCard);
    m_edits = loadEdits(m_dataFolder, m_link.groupFile);
    m_entryOf = m_first ? QList<int>() : pairCards(*m_pairer, m_state.cards, m_theirLines, m_edits);
}

// A card deleted on the server counts as gone, not as changed, so the two cases never overlap in
// the decisions.
bool SyncPass::changedThere(qsizetype i) const
{
    return !m_there[i].gone && m_there[i].etag != m_state.cards[i].etag;
}

// Counts the linked contacts for withinDeletionGuard, then decides card by card. Cards without an
// entry and cards still pending are left out of the count. Runs after pairEntries and before
// takeNewCards, which uses the cards queued and the entries released here.
void SyncPass::decide()
{
    for (const LinkedCard &c : std::as_const(m_state.cards))
        if (c.hasEntry && !c.pending)
            ++m_linked;
    if (m_first)
        return;
    const qsizetype known = m_state.cards.size(); // cards made below are not looked at here
    for (qsizetype i = 0; i < known; ++i)
        decideCard(i);
}

// Compares three versions: c.lines as of the last sync, the entry here (p, or -1 when deleted) and
// the server's card. Example: an entry equal to c.lines with a new etag on the server is modified
// here; an entry that differs, with the old etag, goes to the server as an update. Most results
// are only queued.
void SyncPass::decideCard(qsizetype i)
{
    LinkedCard &c = m_state.cards[i];
    const int p = m_entryOf[i];
    const bool gone = m_there[i].gone;
    const bool changed = changedThere(i);
    if (!c.hasEntry) {
        // A card that gave no entry: looked at again when it changes.
        if (gone) {
            m_dropNow.insert(i);
        } else if (changed) {
            // The changed card is treated as a new one: dropped and queued with the text already
            // at hand, so that takeNewCards can try again to make an entry of it.
            m_dropNow.insert(i);
            m_addedThere.append(c.href);
            m_fetched.insert(c.href, Fetched{c.theirEtag, c.theirCard});
        }
        return;
    }
    if (c.pending) {
        // A create not confirmed: sent (again) when the entry is here.
        if (p < 0)
            m_pushes.append({Push::Delete, i, {}});
        else
            m_pushes.append({Push::Create, i, m_records[p]});
        return;
    }
    // True when the entry was changed here since the last sync, not merely when it exists.
    const bool here = p >= 0 && m_records[p] != c.lines;
    // The same edit on both sides is no conflict. The card takes the server's text and etag at
    // once, as no entry has to be written.
    if (p >= 0 && changed && m_theirLines[i] && m_records[p] == *m_theirLines[i]) {
        // Both sides hold the same lines now.
        c.card = c.theirCard;
        c.etag = c.theirEtag;
        c.lines = m_records[p];
        c.conflict = false;
        c.theirCard.clear();
        c.theirEtag.clear();
        return;
    }
    if (p >= 0 && !here) {
        if (gone) {
            m_deleteHere.append(p);
            m_dropAfterHere.insert(i);
            ++m_deletionsHere;
        } else if (changed) {
            // Only queued: until the returned function runs, the card keeps its old etag and
            // lines. It is queued even when the card gives no entry, so that hasEntry becomes
            // false.
            m_afterHere.append(takeTheirs(i, m_theirLines[i]));
            if (m_theirLines[i]) {
                m_modifyHere.append({p, *m_theirLines[i]});
                ++m_counts.received;
            } else {
                // The card no longer gives an entry.
                m_deleteHere.append(p);
                ++m_deletionsHere;
            }
        }
        return;
    }
    if (p >= 0 && here) {
        decideChangedHere(i, p);
        return;
    }
    // Deleted here.
    if (gone) {
        m_dropNow.insert(i);
    } else if (changed) {
        // Deleted here, changed there: the server's card comes back.
        m_afterHere.append(takeTheirs(i, m_theirLines[i]));
        if (m_theirLines[i]) {
            m_addHere.append(*m_theirLines[i]);
            ++m_counts.received;
        }
    } else {
        m_pushes.append({Push::Delete, i, {}});
        ++m_deletionsThere;
    }
}

void SyncPass::decideChangedHere(qsizetype i, int p)
{
    LinkedCard &c = m_state.cards[i];
    if (m_there[i].gone) {
        // Changed here, deleted there: sent as a new card.
        m_dropNow.insert(i);
        // This appends to m_state.cards, which may move the list, so c must not be used
        // afterwards. Entry p stays taken, which keeps takeNewCards from making a second card of
        // it.
        createThere(p);
        return;
    }
    if (!changedThere(i)) {
        m_pushes.append({Push::Update, i, m_records[p]});
        return;
    }
    // A choice counts only while the card is marked as a conflict; a choice left over from an
    // earlier one is ignored.
    const ConflictChoice choice = c.conflict ? c.choice : ConflictChoice::Undecided;
    if (choice == ConflictChoice::ThisComputer) {
        // This computer's version, written over the server's.
        c.card = c.theirCard;
        c.etag = c.theirEtag;
        c.theirCard.clear();
        c.theirEtag.clear();
        c.conflict = false;
        c.choice = ConflictChoice::Undecided;
        m_pushes.append({Push::Update, i, m_records[p]});
    } else if (choice == ConflictChoice::Server && m_theirLines[i]) {
        m_afterHere.append(takeTheirs(i, m_theirLines[i]));
        m_modifyHere.append({p, *m_theirLines[i]});
        ++m_counts.received;
    } else if (choice == ConflictChoice::Both && m_theirLines[i]) {
        // The server's version as another entry; this one a card of its own.
        m_afterHere.append(takeTheirs(i, m_theirLines[i]));
        m_addHere.append(*m_theirLines[i]);
        // Card i now goes with the server's version, so the entry here has no card. Once released,
        // it is found free by takeNewCards, which makes a new card of it.
        m_pairer->release(p);
        ++m_counts.received;
    } else {
        // Reached without a choice, and also when Server or Both was chosen but the server's card
        // gives no entry. The present lines are kept so that the conflict can be shown.
        c.conflict = true;
        c.ourLines = m_records[p];
        ++m_counts.conflicts;
    }
}

// Returns the step that makes the server's version the agreed one, to be run later. It captures
// the index and not a reference, because createThere may move the list of cards in the meantime.
std::function<void()> SyncPass::takeTheirs(qsizetype i, std::optional<AddressRecord> lines)
{
    return [this, i, lines] {
        LinkedCard &card = m_state.cards[i];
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
}

void SyncPass::createThere(int p)
{
    LinkedCard fresh;
    fresh.uid = randomCardUid();
    fresh.href = asFolder(m_bookUrl.path(QUrl::FullyDecoded)) + fresh.uid.mid(9) + ".vcf";
    fresh.lines = m_records[p];
    // Stays pending until the create is confirmed; decideCard sends a pending card again as long
    // as its entry exists.
    fresh.pending = true;
    m_state.cards.append(fresh);
    m_pushes.append({Push::Create, m_state.cards.size() - 1, m_records[p]});
}

// Makes links of the queued server cards first, then new cards of the entries left over. In the
// other order, an entry equal to a server card would be sent as a duplicate.
void SyncPass::takeNewCards()
{
    for (const QString &path : std::as_const(m_addedThere)) {
        const auto it = m_fetched.constFind(path);
        if (it == m_fetched.cend())
            continue;
        LinkedCard c;
        c.href = path;
        c.etag = it->etag.isEmpty() ? m_listing.etags.value(path) : it->etag;
        c.card = it->card;
        c.uid = uidOfCard(it->card);
        const std::optional<AddressRecord> lines = cardLines(it->card);
        if (!lines) {
            c.hasEntry = false;
        } else {
            c.lines = *lines;
            // An entry with exactly these lines is taken as the card's own; a new one is added
            // only when none is free.
            if (m_pairer->takeExact(*lines) < 0) {
                m_newHere.append(*lines);
                ++m_counts.received;
            }
        }
        m_newCards.append(c);
    }
    // Entries that no card holds: new cards there.
    for (int p = 0; p < m_records.size(); ++p)
        if (!m_pairer->taken(p))
            createThere(p);
}

bool SyncPass::withinDeletionGuard()
{
    // Both conditions must hold, for each side by itself. With 19 linked contacts, 10 deletions
    // are too many (20 > 19); with 20 they pass (20 > 20 is false), and 9 deletions pass whatever
    // the total.
    auto tooMany = [&](int deletions) { return deletions >= 10 && deletions * 2 > m_linked; };
    if (m_confirmDeletions || (!tooMany(m_deletionsHere) && !tooMany(m_deletionsThere)))
        return true;
    m_result.outcome = SyncResult::Outcome::TooManyDeletions;
    m_result.message = QStringLiteral("the sync would delete %1 of %2 linked contacts here and %3 on the server; "
                                      "nothing was changed. Give --confirm-deletions if that is right.")
                           .arg(m_deletionsHere)
                           .arg(m_linked)
                           .arg(m_deletionsThere);
    return false;
}

} // namespace karteko
