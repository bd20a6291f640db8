/*
 * Turns a contact into the fixed lines of an entry. entryFromContact picks the name and the
 * address lines, makes them storable, folds surplus lines into the last one and cuts what is too
 * long; group names are treated the same way. Address text is split into lines before storableText
 * sees it, because that step removes line breaks. The helpers take the replaced and shortened
 * flags by reference and only raise them, so one pair gathers what happened to the whole entry.
 */
#include "exchange/ten_lines.h"

#include "storage/stored_text.h"

namespace karteko {
namespace {

bool storableChar(char32_t c)
{
    // A character beyond U+FFFF needs two UTF-16 units and counts as not storable, so the caller
    // can copy a storable one as a single QChar.
    if (c > 0xFFFF)
        return false;
    const QChar one{char16_t(c)};
    return isStorable(QStringView(&one, 1));
}

// Blanks and tabs off both ends: how the pieces of an address are trimmed.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

// A piece may itself hold line breaks and give several lines; those left empty by the trimming are
// dropped.
void appendPiece(QStringList &lines, const QString &piece)
{
    for (const QString &line : splitTextLines(piece)) {
        const QString trimmed = trimBlanks(line);
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
}

} // namespace

// Tries the cheap answers first, the text as it is and then its composed form, and goes character
// by character when neither will do. A control character rules out both, since it has to be
// changed or dropped whatever isStorable says.
QString storableText(QStringView text, bool &replaced)
{
    // Most values need nothing: no control character, every character storable.
    bool plain = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) {
            plain = false;
            break;
        }
    if (plain && isStorable(text))
        return text.toString();
    // Accents sent decomposed (a letter, then its combining mark) are
    // composed first, so that every letter the code page holds is kept.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    if (plain && isStorable(composed))
        return composed;
    // The view now points into composed, which must stay unchanged until the loop is done.
    text = composed;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        // A surrogate pair is taken as one character, so it is replaced once and not twice.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        }
        if (code == u'\t') {
            out.append(u' ');
            continue;
        }
        if (QChar::category(code) == QChar::Other_Control)
            continue;
        if (storableChar(code)) {
            out.append(c);
            continue;
        }
        // Where the code page lacks an o with a double acute, it decomposes to o and a combining
        // mark, and the o is kept. A base of no character or of several gives "?".
        replaced = true;
        const QString decomposed = QString::fromUcs4(&code, 1).normalized(QString::NormalizationForm_D);
        QString base;
        for (QChar d : decomposed)
            if (!d.isMark())
                base.append(d);
        if (!base.isEmpty() && isStorable(base) && base.size() == 1 &&
            QChar::category(base[0].unicode()) != QChar::Other_Control)
            out.append(base);
        else
            out.append(u'?');
    }
    return out;
}

QString storableLine(QStringView text, qsizetype limit, bool &replaced, bool &shortened)
{
    // The cut comes after the conversion, which can change the length: a letter and its mark, once
    // composed, count as one character.
    QString line = storableText(text, replaced);
    if (line.size() > limit) {
        line.truncate(limit);
        shortened = true;
    }
    return line;
}

// The text after the last break is added even when empty, so "a" with a line break gives "a" and
// "", and an empty text gives one empty line.
QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    lines.reserve(10);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

// The pointer leads into the contact's own list, so it holds only while the contact lives and its
// addresses are unchanged.
const ContactAddress *chosenAddress(const Contact &contact)
{
    const ContactAddress *best = nullptr;
    for (const ContactAddress &address : contact.addresses)
        if (!best || address.preference < best->preference)
            best = &address;
    return best;
}

QStringList addressLines(const ContactAddress &address)
{
    if (address.label && !address.label->isEmpty())
        return splitTextLines(*address.label);
    QStringList lines;
    appendPiece(lines, address.street);
    appendPiece(lines, address.extended);
    appendPiece(lines, address.poBox);
    // Code and town share a line: "1000" and "Lisboa" give "1000 Lisboa". With one of them
    // missing, no stray blank is added.
    const QString code = trimBlanks(address.postalCode);
    const QString locality = trimBlanks(address.locality);
    appendPiece(lines, code.isEmpty() || locality.isEmpty() ? code + locality : code + u' ' + locality);
    appendPiece(lines, address.region);
    appendPiece(lines, address.country);
    return lines;
}

std::optional<ImportedEntry> entryFromContact(const Contact &contact)
{
    ImportedEntry entry;
    bool &replaced = entry.replaced;
    bool &shortened = entry.shortened;
    replaced = contact.charactersReplaced;

    QString name;
    QStringList lines;
    if (contact.ownLines) {
        name = (*contact.ownLines)[0];
        for (int i = 1; i < LinesPerEntry; ++i)
            lines.append((*contact.ownLines)[size_t(i)]);
    } else {
        name = contact.formattedName;
        if (name.isEmpty()) {
            QStringList parts;
            for (const QString &part : contact.nameParts)
                if (!part.isEmpty())
                    parts.append(part);
            name = parts.join(u' ');
        }
        if (name.isEmpty())
            name = contact.organisation;
        if (const ContactAddress *address = chosenAddress(contact)) {
            lines = addressLines(*address);
            // Both are compared as they would be stored, so an organisation that differs from the
            // name only past the fiftieth character is not written twice. The scratch flags keep
            // this trial from marking the entry.
            bool orgReplaced = false, orgShortened = false, nameReplaced = false, nameShortened = false;
            if (address->work && !contact.organisation.isEmpty() &&
                storableLine(contact.organisation, MaxLineLength, orgReplaced, orgShortened) !=
                    storableLine(name, MaxLineLength, nameReplaced, nameShortened))
                lines.prepend(contact.organisation);
        }
    }

    entry.record.lines[0] = storableLine(name, MaxLineLength, replaced, shortened);
    QStringList stored;
    for (const QString &line : std::as_const(lines))
        stored.append(storableText(line, replaced));
    // Lines past the ninth join the ninth; empty ones at the end count for nothing.
    while (stored.size() > LinesPerEntry - 1 && stored.last().isEmpty())
        stored.removeLast();
    // Nine lines are left beside the name. Of eleven, the first eight stay and the other three
    // become "a, b, c"; empty ones are taken out first so that no bare commas appear.
    if (stored.size() > LinesPerEntry - 1) {
        QStringList rest = stored.mid(LinesPerEntry - 2);
        rest.removeAll(QString());
        stored = stored.mid(0, LinesPerEntry - 2);
        stored.append(rest.join(QStringLiteral(", ")));
        shortened = true;
    }
    bool anyLine = false;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        QString line = stored[i];
        if (line.size() > MaxLineLength) {
            line.truncate(MaxLineLength);
            shortened = true;
        }
        anyLine = anyLine || !line.isEmpty();
        entry.record.lines[size_t(i + 1)] = line;
    }
    // Groups alone make no entry.
    if (entry.record.lines[0].isEmpty() && !anyLine)
        return std::nullopt;

    for (const QString &group : contact.groups) {
        if (group.isEmpty())
            continue;
        QString name = storableLine(group, MaxGroupNameLength, replaced, shortened);
        // A name of nothing but blanks or control characters names no group.
        if (name.isEmpty())
            continue;
        // Compared after the cut, so two names with the same first 26 characters count as one
        // group.
        if (!entry.groups.contains(name))
            entry.groups.append(std::move(name));
    }
    return entry;
}

} // namespace karteko
