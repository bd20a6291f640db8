// What every entry an exchange reader gives must be: ten storable lines of at
// most 50 characters with no line break, group names of at most 26, each
// once; and written as vCard and read again, the same entry.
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
        for (const QString &group : entry->groups)
            if (group.isEmpty() || group.size() > MaxGroupNameLength || !isStorable(group) ||
                entry->groups.count(group) != 1)
                std::abort();
        // Written with its first group, read again: the same entry in the same group.
        const QString group = entry->groups.value(0);
        const QByteArray again = writeVCards({{entry->record, group}}, VCardVersion::V4);
        const ReadOutcome back = readVCards(again);
        if (!back.ok() || back.contacts.size() != 1)
            std::abort();
        const std::optional<ImportedEntry> same = entryFromContact(back.contacts.first());
        const QStringList groups = group.isEmpty() ? QStringList() : QStringList{group};
        if (!same || same->record != entry->record || same->groups != groups || same->replaced || same->shortened)
            std::abort();
    }
}
