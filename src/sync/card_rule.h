// Between a server's cards and the entries of a group: a card becomes ten
// lines by the exchange's import rule; an entry becomes a new card as the
// export writes it; an entry changed here is written back into the server's
// card by changing only what the ten lines hold.
#pragma once

#include "exchange/writers.h"
#include "storage/address_record.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace karteko {

// The ten lines of the card's first contact by the import rule; none when
// the bytes hold no card or a card of neither a name nor an address.
std::optional<AddressRecord> cardLines(const QByteArray &card);

// The card's UID, as it stands; empty when it has none.
QString uidOfCard(const QByteArray &card);

// A new card for the entry, as the export writes it, with this UID.
QByteArray newCard(const AddressRecord &entry, VCardVersion version, const QString &uid);

// The server's card with the entry's lines written into it: FN when the name
// changed (and in 3.0 N, as the export writes it); when an address line
// changed, the address the rule chose (its street and label; the other
// pieces kept when the lines still end with what they give). Every other
// property and line stays as the server gave it. `before` is the entry as of
// the last sync.
QByteArray mergedCard(const QByteArray &serverCard, const AddressRecord &before, const AddressRecord &entry);

// "urn:uuid:" and a random UUID.
QString randomCardUid();

} // namespace karteko
