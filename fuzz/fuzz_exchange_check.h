// What every entry an exchange reader gives must be: ten storable lines of at
// most 50 characters with no line break, a group name of at most 26; and
// written as vCard and read again, the same entry.
#pragma once

#include "exchange/read_outcome.h"
#include "exchange/ten_lines.h"
#include "exchange/vcard_reader.h"
#include "exchange/writers.h"
#include "storage/stored_text.h"

#include <cstdlib>

inline void checkExchangeOutcome(const karteko::ReadOutcome &outcome)
{
    using namespace karteko;
    if (!outcome.ok() && !outcome.contacts.isEmpty())
        std::abort(); // a refused file gives nothing
    for (const Contact &contact : outcome.contacts) {
        const std::optional<ImportedEntry> entry = entryFromContact(contact);
        if (!entry)
            continue;
        for (const QString &line : entry->record.lines)
            if (line.size() > MaxLineLength || !isStorable(line) || line.contains(u'\r') || line.contains(u'\n'))
                std::abort();
        if (entry->group.size() > MaxGroupNameLength || !isStorable(entry->group))
            std::abort();
        const QByteArray again = writeVCards({{entry->record, entry->group}}, VCardVersion::V4);
        const ReadOutcome back = readVCards(again);
        if (!back.ok() || back.contacts.size() != 1)
            std::abort();
        const std::optional<ImportedEntry> same = entryFromContact(back.contacts.first());
        if (!same || same->record != entry->record || same->group != entry->group || same->replaced || same->shortened)
            std::abort();
    }
}
