/*
 * Reads vCard bytes into contacts. readVCards takes logical lines from a LineSource, has
 * parseProperty cut them into one reused Property, and hands those at the top level of a card to a
 * CardBuilder, whose finish gives the contact at END. Values stay raw bytes until the builder asks
 * valueText for text; structured values are then split at their separators first and unescaped
 * second. Long lines are kept up to MaxKeptLine bytes, and contacts pile up in the outcome only
 * when there is no sink.
 */
#include "exchange/vcard_reader.h"

#include "exchange/charsets.h"

#include <QByteArray>
#include <QList>

#include <cstring>

namespace karteko {
namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// How much of one logical line is kept; the rest of a longer one is skipped.
constexpr qsizetype MaxKeptLine = qsizetype(1) << 20;

struct Parameter
{
    QByteArray name;          // upper case
    QList<QByteArray> values; // quotes removed
};

// One object serves the whole reading. parseProperty refills it, so a pointer got from parameter()
// holds only until the next call.
struct Property
{
    QByteArray name; // upper case, without its group
    QList<Parameter> parameters;
    QByteArray value; // reused from line to line

    const Parameter *parameter(QByteArrayView wanted) const
    {
        for (const Parameter &p : parameters)
            if (p.name == wanted)
                return &p;
        return nullptr;
    }
    QByteArray firstValue(QByteArrayView wanted) const
    {
        const Parameter *p = parameter(wanted);
        return p && !p->values.isEmpty() ? p->values.first() : QByteArray();
    }
    // TYPE may be given more than once, as in TYPE=home;TYPE=pref, so the search goes on past the
    // first such parameter.
    bool hasType(QByteArrayView type) const
    {
        for (const Parameter &p : parameters)
            if (p.name == "TYPE")
                for (const QByteArray &v : p.values)
                    if (v.compare(type, Qt::CaseInsensitive) == 0)
                        return true;
        return false;
    }
    bool quotedPrintable() const
    {
        return firstValue("ENCODING").compare("QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0;
    }
    // Both spellings are checked; parseProperty files the bare forms under ENCODING, so they are
    // found here too.
    bool base64() const
    {
        const QByteArray encoding = firstValue("ENCODING").toUpper();
        return encoding == "B" || encoding == "BASE64";
    }
};

// The physical lines of the bytes, CR LF or LF, with their numbers.
class LineSource
{
public:
    // Holds a view, not a copy: the bytes must stay in place while the source or a line it gave
    // out is in use.
    explicit LineSource(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    qsizetype position() const { return m_pos; }
    // Counts the lines already taken, so the line next() will give has this number plus one.
    qsizetype lineNumber() const { return m_line; }

    // Looks without moving, so that logicalLine can see whether a line is a continuation before
    // taking it.
    QByteArrayView peek() const
    {
        qsizetype end;
        return lineAt(m_pos, end);
    }
    QByteArrayView next()
    {
        qsizetype end;
        const QByteArrayView line = lineAt(m_pos, end);
        m_pos = end;
        ++m_line;
        return line;
    }

private:
    QByteArrayView lineAt(qsizetype pos, qsizetype &end) const
    {
        const char *data = m_bytes.data();
        const qsizetype size = m_bytes.size();
        if (pos >= size) {
            end = size;
            return {};
        }
        const void *found = std::memchr(data + pos, '\n', size_t(size - pos));
        // A last line without LF runs to the end of the bytes. For A, CR, LF, B the first call has
        // stop 2 and end 3, and dropping the CR leaves the one byte A.
        qsizetype stop = found ? static_cast<const char *>(found) - data : size;
        end = found ? stop + 1 : size;
        if (stop > pos && data[stop - 1] == '\r')
            --stop;
        return QByteArrayView(data + pos, stop - pos);
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_line = 0;
};

bool startsFolded(QByteArrayView line)
{
    return !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
}

// One logical line: the physical line and every folded continuation, into a
// buffer that keeps its room from line to line. Past `cap` bytes the rest is
// passed over unkept, so a line of any length costs no more than `cap`: no
// value the rule keeps (fifty characters a line) comes near it. Returns the
// last byte of the whole logical line (0 when it is empty), which tells a
// quoted-printable value that goes on.
char logicalLine(LineSource &source, QByteArray &line, qsizetype cap)
{
    // The source must not be at its end here; both calls in readVCards check that first.
    const QByteArrayView first = source.next();
    const qsizetype kept = std::min(first.size(), cap);
    line.resize(kept);
    std::memcpy(line.data(), first.data(), size_t(kept));
    char last = first.isEmpty() ? '\0' : first.back();
    while (!source.atEnd() && startsFolded(source.peek())) {
        // Unfolding drops exactly one blank or tab; further ones belong to the value.
        const QByteArrayView piece = source.next().sliced(1);
        if (piece.isEmpty())
            continue;
        // Taken from the full piece, before the cut to cap, so the answer holds even when these
        // bytes are not kept.
        last = piece.back();
        const qsizetype room = cap - line.size();
        if (room > 0)
            line.append(piece.first(std::min(room, piece.size())));
    }
    return last;
}

// Name, parameters and value of a content line; false when it has no colon.
bool parseProperty(const QByteArray &line, Property &property)
{
    const char *p = line.constData();
    const char *end = p + line.size();
    const char *nameStart = p;
    while (p < end && *p != ';' && *p != ':')
        ++p;
    if (p == end)
        return false;
    QByteArrayView name(nameStart, p - nameStart);
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    property.name = name.toByteArray().trimmed().toUpper();
    property.parameters.clear();
    while (p < end && *p == ';') {
        ++p;
        const char *keyStart = p;
        while (p < end && *p != '=' && *p != ';' && *p != ':')
            ++p;
        Parameter parameter;
        parameter.name = QByteArray(keyStart, p - keyStart).trimmed().toUpper();
        if (p < end && *p == '=') {
            ++p;
            for (;;) {
                QByteArray value;
                // Inside quotes ":", ";" and "," are plain text. Without a closing quote the scan
                // reaches the end of the line and the property is refused.
                if (p < end && *p == '"') {
                    const char *valueStart = ++p;
                    while (p < end && *p != '"')
                        ++p;
                    value = QByteArray(valueStart, p - valueStart);
                    if (p < end)
                        ++p;
                    // Text after the closing quote joins the value, so that the pointer comes to
                    // rest on a separator or the end, as the code below expects.
                    while (p < end && *p != ',' && *p != ';' && *p != ':')
                        value.append(*p++);
                } else {
                    const char *valueStart = p;
                    while (p < end && *p != ',' && *p != ';' && *p != ':')
                        ++p;
                    value = QByteArray(valueStart, p - valueStart);
                }
                parameter.values.append(value);
                if (p < end && *p == ',') {
                    ++p;
                    continue;
                }
                break;
            }
        } else {
            // A bare 2.1 parameter: an encoding, or else a type.
            const QByteArray bare = parameter.name;
            if (bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "B" || bare == "8BIT" || bare == "7BIT")
                parameter.name = "ENCODING";
            else
                parameter.name = "TYPE";
            if (!bare.isEmpty())
                parameter.values.append(bare);
        }
        if (parameter.name == "TYPE") {
            // TYPE="home,work" in one quoted value.
            QList<QByteArray> split;
            for (const QByteArray &v : std::as_const(parameter.values))
                split.append(v.split(','));
            parameter.values = split;
        }
        property.parameters.append(parameter);
    }
    if (p == end)
        return false;
    // Resizing in place reuses the buffer's room; the byte taken off is the colon.
    property.value.resize(end - p - 1);
    std::memcpy(property.value.data(), p + 1, size_t(end - p - 1));
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Quoted-printable undone; a malformed escape reads as "?".
QByteArray decodeQuotedPrintable(QByteArrayView value, bool &replaced)
{
    // Gives bytes, not text, since one character may take several escapes: "=C3=A9" becomes C3 A9,
    // a single letter in UTF-8. Of a malformed escape only the "=" is replaced, so "a=ZZ" reads
    // "a?ZZ".
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '=') {
            out.append(c);
            continue;
        }
        if (i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            out.append(char(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2])));
            i += 2;
            continue;
        }
        if (i + 1 == value.size())
            continue; // a soft line break left at the very end
        out.append('?');
        replaced = true;
    }
    return out;
}

// The value's text in its character set and encoding.
QString valueText(const Property &property, bool &replaced)
{
    const QByteArray charset = property.firstValue("CHARSET");
    // The encoding is undone before the character set, because the set describes the decoded
    // bytes.
    if (property.quotedPrintable())
        return decodeCharset(decodeQuotedPrintable(property.value, replaced), charset, replaced);
    return decodeCharset(property.value, charset, replaced);
}

// Splits on a separator that no backslash escapes; the escapes stay.
QStringList splitUnescaped(const QString &text, QChar separator)
{
    QStringList parts;
    parts.reserve(8);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The character after a backslash is stepped over, so "a\;b;c" splits into "a\;b" and "c".
        if (c == u'\\')
            ++i;
        else if (c == separator) {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.mid(start));
    return parts;
}

// Splitting comes before unescaping; the other way round, an escaped ";" would pass for a
// separator.
QStringList components(const QString &text)
{
    QStringList parts = splitUnescaped(text, u';');
    for (QString &part : parts)
        part = unescapeVCardText(part);
    return parts;
}

// A 4.0 LABEL parameter: \n and ^n line breaks, \\ a backslash, ^^ and ^'.
QString labelParameterText(const QString &text)
{
    // An escape turns two characters into one, so the text's own size is room enough; the unused
    // end is cut off afterwards.
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // At the last character this is a null QChar, which matches no escape, so a final
        // backslash or caret stays.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == u'\\' && (next == u'n' || next == u'N')) {
            *to++ = u'\n';
            ++i;
        } else if (c == u'\\' && (next == u'\\' || next == u',' || next == u';' || next == u':')) {
            *to++ = next;
            ++i;
        } else if (c == u'^' && next == u'n') {
            *to++ = u'\n';
            ++i;
        } else if (c == u'^' && next == u'^') {
            *to++ = u'^';
            ++i;
        } else if (c == u'^' && next == u'\'') {
            *to++ = u'"';
            ++i;
        } else {
            *to++ = c;
        }
    }
    out.truncate(to - out.constData());
    return out;
}

// Trailing components may be left out of a value; a missing one reads as empty.
QString component(const QStringList &parts, qsizetype i)
{
    return i < parts.size() ? parts[i] : QString();
}

// A LABEL property held back until finish, with the two types that lead to its address.
struct Label
{
    QString text;
    bool home = false;
    bool work = false;
};

// Gathers one card. finish moves the contact out, so a builder serves a single card and readVCards
// starts a new one at each outer BEGIN.
class CardBuilder
{
public:
    void add(const Property &property)
    {
        if (property.base64())
            return; // photos, sounds, keys: never decoded
        const QByteArray &name = property.name;
        if (name == "FN") {
            // The first FN counts even when it is empty, which the name itself could not show;
            // hence the flag.
            if (!m_haveName) {
                m_contact.formattedName = unescapeVCardText(valueText(property, m_contact.charactersReplaced));
                m_haveName = true;
            }
        } else if (name == "N") {
            if (m_contact.nameParts.isEmpty()) {
                // N holds family, given, additional, prefix, suffix and is put in spoken order:
                // "Silva;Ana;Maria;Dr;" gives Dr, Ana, Maria, Silva and an empty suffix. The list
                // then has five parts even if they are empty, so a later N is ignored.
                const QStringList parts = components(valueText(property, m_contact.charactersReplaced));
                m_contact.nameParts = {component(parts, 3), component(parts, 1), component(parts, 2),
                                       component(parts, 0), component(parts, 4)};
            }
        } else if (name == "ORG") {
            // Only the first component, the organisation itself, is kept, not its units. An empty
            // ORG leaves room for a later one.
            if (m_contact.organisation.isEmpty())
                m_contact.organisation = component(components(valueText(property, m_contact.charactersReplaced)), 0);
        } else if (name == "ADR") {
            addAddress(property);
        } else if (name == "LABEL") {
            Label label;
            label.text = unescapeVCardText(valueText(property, m_contact.charactersReplaced));
            label.home = property.hasType("home");
            label.work = property.hasType("work");
            m_labels.append(label);
        } else if (name == "CATEGORIES") {
            // Several CATEGORIES lines add up. The split has to see the escapes, so the names are
            // unescaped after it.
            const QString text = valueText(property, m_contact.charactersReplaced);
            for (const QString &category : splitUnescaped(text, u','))
                m_contact.groups.append(unescapeVCardText(category));
        }
    }

    // Labels are matched at the end of the card because a LABEL may stand before or after its ADR.
    Contact finish()
    {
        // A 2.1 or 3.0 LABEL belongs to the address of its home or work type,
        // or to one of neither when it has neither.
        for (ContactAddress &address : m_contact.addresses) {
            // A LABEL parameter on the address itself wins over LABEL properties.
            if (address.label)
                continue;
            for (const Label &label : std::as_const(m_labels)) {
                const bool typed = address.home || address.work;
                // An address of both types takes the first label that shares one of them. A label
                // is not used up, so two home addresses can get the same text.
                const bool matches =
                    typed ? (address.home && label.home) || (address.work && label.work) : !label.home && !label.work;
                if (matches) {
                    address.label = label.text;
                    break;
                }
            }
        }
        return std::move(m_contact);
    }

private:
    void addAddress(const Property &property)
    {
        const QStringList parts = components(valueText(property, m_contact.charactersReplaced));
        ContactAddress address;
        address.poBox = component(parts, 0);
        address.extended = component(parts, 1);
        address.street = component(parts, 2);
        address.locality = component(parts, 3);
        address.region = component(parts, 4);
        address.postalCode = component(parts, 5);
        address.country = component(parts, 6);
        address.home = property.hasType("home");
        address.work = property.hasType("work");
        // A preferred address is marked by the type pref or by a PREF number, where 1 ranks
        // highest. The lower value is kept, so TYPE=pref with PREF=50 gives 1; a PREF that is no
        // number changes nothing.
        if (property.hasType("pref"))
            address.preference = 1;
        bool isNumber = false;
        const int pref = property.firstValue("PREF").trimmed().toInt(&isNumber);
        if (isNumber)
            address.preference = std::min(address.preference, pref);
        if (const Parameter *label = property.parameter("LABEL")) {
            bool replaced = false;
            // parseProperty splits an unquoted value at its commas; the join puts them back.
            const QString raw = decodeCharset(label->values.join(','), property.firstValue("CHARSET"), replaced);
            m_contact.charactersReplaced = m_contact.charactersReplaced || replaced;
            address.label = labelParameterText(raw);
        }
        m_contact.addresses.append(address);
    }

    Contact m_contact;
    QList<Label> m_labels;
    bool m_haveName = false;
};

// A byte order mark would otherwise stick to the first property's name and keep BEGIN from being
// recognised.
QByteArrayView withoutBom(QByteArrayView bytes)
{
    return bytes.startsWith(Utf8Bom) ? bytes.sliced(Utf8Bom.size()) : bytes;
}

// parseProperty puts the name in upper case but leaves the value as written, hence the trim and
// the caseless comparison.
bool isBeginCard(const Property &property)
{
    return property.name == "BEGIN" &&
           QByteArrayView(property.value).trimmed().compare("VCARD", Qt::CaseInsensitive) == 0;
}

bool isEndCard(const Property &property)
{
    return property.name == "END" &&
           QByteArrayView(property.value).trimmed().compare("VCARD", Qt::CaseInsensitive) == 0;
}

} // namespace

// An unknown escape, or a backslash at the very end, is left as it stands: "\x" stays "\x", while
// "\," becomes ",".
QString unescapeVCardText(QStringView text)
{
    if (!text.contains(u'\\'))
        return text.toString();
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'n' || next == u'N') {
                *to++ = u'\n';
                ++i;
                continue;
            }
            if (next == u'\\' || next == u',' || next == u';' || next == u':') {
                *to++ = next;
                ++i;
                continue;
            }
        }
        *to++ = c;
    }
    out.truncate(to - out.constData());
    return out;
}

// The first line that is not blank decides. A card that follows other text is not recognised here,
// though readVCards would read it.
bool looksLikeVCard(QByteArrayView bytes)
{
    LineSource source(withoutBom(bytes));
    while (!source.atEnd()) {
        // Only the beginning of a line is looked at, however long it is.
        const QByteArrayView whole = source.next();
        const QByteArray line = whole.first(std::min<qsizetype>(whole.size(), 64)).toByteArray().trimmed();
        if (line.isEmpty())
            continue;
        return line.toUpper().startsWith("BEGIN:VCARD");
    }
    return false;
}

// Walks the logical lines while depth counts the open cards: 0 outside, 1 in a card, more in a
// nested one. A problem empties outcome.contacts, but contacts already given to a sink stay with
// it, so the sink's owner must look at the outcome before using them.
ReadOutcome readVCards(QByteArrayView bytes, const ReadProgress &progress, const ContactSink &sink)
{
    ReadOutcome outcome;
    LineSource source(withoutBom(bytes));
    bool sawCard = false;
    int depth = 0; // cards inside a card (2.1 AGENT) are skipped
    qsizetype cardLine = 0;
    qsizetype wholeCards = 0;
    CardBuilder card;
    Property property;
    QByteArray line;
    // Room for about as many contacts as the file has cards, when they are kept.
    if (!sink)
        outcome.contacts.reserve(qsizetype(QByteArrayView(bytes).count("BEGIN:VCARD")) + 1);
    while (!source.atEnd()) {
        const qsizetype lineNumber = source.lineNumber() + 1;
        // Asked when a logical line starts at a multiple of 1024; folded lines can jump over such
        // a number, so the calls come irregularly.
        if (progress && lineNumber % 1024 == 0 && !progress(source.position(), bytes.size())) {
            outcome.contacts.clear();
            outcome.problem = ReadProblem::Cancelled;
            return outcome;
        }
        char last = logicalLine(source, line, MaxKeptLine);
        if (!parseProperty(line, property))
            continue; // blank lines, base64 runs, anything without a colon
        // Quoted-printable soft line breaks: a value that ends in "=" goes on.
        while (property.quotedPrintable() && last == '=' && !source.atEnd()) {
            // A value cut at MaxKeptLine may lack the "=" its line ended in, hence the check.
            // "Rua=" followed by "Nova" gives "RuaNova".
            if (property.value.endsWith('='))
                property.value.chop(1);
            // The next line is taken as text, unparsed, so a colon in it starts no property. The
            // buffer can be overwritten because the value was copied out of it.
            last = logicalLine(source, line, MaxKeptLine);
            const qsizetype room = MaxKeptLine - property.value.size();
            if (room > 0)
                property.value.append(QByteArrayView(line).first(std::min(room, line.size())));
        }
        if (isBeginCard(property)) {
            // A nested BEGIN leaves the builder and the line to report alone: it raises depth to
            // 2, and its END brings it back to 1 without giving a contact.
            if (depth == 0) {
                card = CardBuilder();
                cardLine = lineNumber;
                sawCard = true;
            }
            ++depth;
            continue;
        }
        // This also drops an END that has no BEGIN, so depth cannot fall below zero.
        if (depth == 0)
            continue;
        if (isEndCard(property)) {
            if (--depth == 0) {
                Contact contact = card.finish();
                ++wholeCards;
                // Has to be read before the contact is moved away below.
                if (!contact.groups.isEmpty())
                    outcome.namesGroups = true;
                if (!sink) {
                    outcome.contacts.append(std::move(contact));
                } else if (!sink(std::move(contact))) {
                    // A stop by the sink is no problem: ok() stays true, and stopped alone tells
                    // that the reading ended early.
                    outcome.stopped = true;
                    return outcome;
                }
            }
            continue;
        }
        if (depth == 1)
            card.add(property);
    }
    if (!sawCard) {
        outcome.problem = ReadProblem::NotVCard;
        outcome.contacts.clear();
    } else if (depth > 0) {
        outcome.problem = ReadProblem::UnfinishedCard;
        outcome.wholeCards = wholeCards;
        outcome.line = cardLine;
        outcome.contacts.clear();
    }
    return outcome;
}

} // namespace karteko
