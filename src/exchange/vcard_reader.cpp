#include "exchange/vcard_reader.h"

#include "exchange/charsets.h"

#include <QByteArray>
#include <QList>
#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <list>
#include <utility>
#include <vector>

namespace karteko {
namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// How much of one logical line is kept; the rest of a longer one is skipped.
constexpr qsizetype MaxKeptLine = qsizetype(1) << 20;

// ASCII letters without case: names, parameters and their known values.
inline bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto x = uchar(a[i]), y = uchar(b[i]);
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z'))
            return false;
    }
    return true;
}

// The properties the ten-line rule reads, and the two that open and close a
// card; every other one is passed over without its value being looked at.
enum class Kind { Other, Begin, End, FormattedName, Name, Organisation, Address, Label, Categories };

Kind kindOf(QByteArrayView name)
{
    switch (name.size()) {
    case 1:
        return sameName(name, "N") ? Kind::Name : Kind::Other;
    case 2:
        return sameName(name, "FN") ? Kind::FormattedName : Kind::Other;
    case 3:
        return sameName(name, "END")   ? Kind::End
               : sameName(name, "ADR") ? Kind::Address
               : sameName(name, "ORG") ? Kind::Organisation
                                       : Kind::Other;
    case 5:
        return sameName(name, "BEGIN") ? Kind::Begin : sameName(name, "LABEL") ? Kind::Label : Kind::Other;
    case 10:
        return sameName(name, "CATEGORIES") ? Kind::Categories : Kind::Other;
    default:
        return Kind::Other;
    }
}

// Names and values are views of the line they were read from: a property
// costs no allocation unless a quoted value goes on after its closing quote.
struct Parameter
{
    QByteArrayView name;                       // as written, compared without case
    QVarLengthArray<QByteArrayView, 2> values; // quotes removed
};

struct Property
{
    QByteArrayView name; // without its group
    Kind kind = Kind::Other;
    std::vector<Parameter> parameters; // keeps its room from line to line
    qsizetype count = 0;               // parameters in use
    QByteArrayView value;
    std::list<QByteArray> joined; // quoted values with text after the quote

    const Parameter *parameter(QByteArrayView wanted) const
    {
        for (qsizetype i = 0; i < count; ++i)
            if (sameName(parameters[size_t(i)].name, wanted))
                return &parameters[size_t(i)];
        return nullptr;
    }
    QByteArrayView firstValue(QByteArrayView wanted) const
    {
        const Parameter *p = parameter(wanted);
        return p && !p->values.isEmpty() ? p->values.first() : QByteArrayView();
    }
    bool hasType(QByteArrayView type) const
    {
        for (qsizetype i = 0; i < count; ++i)
            if (sameName(parameters[size_t(i)].name, "TYPE"))
                for (QByteArrayView v : parameters[size_t(i)].values)
                    if (sameName(v, type))
                        return true;
        return false;
    }
    bool quotedPrintable() const { return sameName(firstValue("ENCODING"), "QUOTED-PRINTABLE"); }
    bool base64() const
    {
        const QByteArrayView encoding = firstValue("ENCODING");
        return sameName(encoding, "B") || sameName(encoding, "BASE64");
    }
};

// The physical lines of the bytes, CR LF or LF, with their numbers. A line
// looked at ahead is found once.
class LineSource
{
public:
    explicit LineSource(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    qsizetype position() const { return m_pos; }
    qsizetype lineNumber() const { return m_line; }

    QByteArrayView peek()
    {
        if (m_aheadAt != m_pos) {
            m_ahead = lineAt(m_pos, m_aheadEnd);
            m_aheadAt = m_pos;
        }
        return m_ahead;
    }
    QByteArrayView next()
    {
        const QByteArrayView line = peek();
        m_pos = m_aheadEnd;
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
        qsizetype stop = found ? static_cast<const char *>(found) - data : size;
        end = found ? stop + 1 : size;
        if (stop > pos && data[stop - 1] == '\r')
            --stop;
        return QByteArrayView(data + pos, stop - pos);
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_line = 0;
    QByteArrayView m_ahead;
    qsizetype m_aheadAt = -1;
    qsizetype m_aheadEnd = 0;
};

bool startsFolded(QByteArrayView line)
{
    return !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
}

// One logical line: the physical line itself when nothing is folded into it
// (no copy), else the line and every folded continuation in `folded`, a
// buffer that keeps its room from line to line. Past `cap` bytes the rest is
// passed over unkept, so a line of any length costs no more than `cap`: no
// value the rule keeps (fifty characters a line) comes near it. `last` is the
// last byte of the whole logical line (0 when it is empty), which tells a
// quoted-printable value that goes on.
QByteArrayView logicalLine(LineSource &source, QByteArray &folded, qsizetype cap, char &last)
{
    const QByteArrayView first = source.next();
    last = first.isEmpty() ? '\0' : first.back();
    if (source.atEnd() || !startsFolded(source.peek()))
        return first.first(std::min(first.size(), cap));
    const qsizetype kept = std::min(first.size(), cap);
    folded.resize(kept);
    std::memcpy(folded.data(), first.data(), size_t(kept));
    while (!source.atEnd() && startsFolded(source.peek())) {
        const QByteArrayView piece = source.next().sliced(1);
        if (piece.isEmpty())
            continue;
        last = piece.back();
        const qsizetype room = cap - folded.size();
        if (room > 0)
            folded.append(piece.first(std::min(room, piece.size())));
    }
    return folded;
}

QByteArrayView trimmedView(QByteArrayView text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    qsizetype begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Name, parameters and value of a content line; false when it has no colon.
bool parseProperty(QByteArrayView line, Property &property)
{
    const char *p = line.data();
    const char *end = p + line.size();
    const char *nameStart = p;
    while (p < end && *p != ';' && *p != ':')
        ++p;
    if (p == end)
        return false;
    QByteArrayView name(nameStart, p - nameStart);
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    property.name = trimmedView(name);
    property.kind = kindOf(property.name);
    property.count = 0;
    property.joined.clear();
    while (p < end && *p == ';') {
        ++p;
        const char *keyStart = p;
        while (p < end && *p != '=' && *p != ';' && *p != ':')
            ++p;
        if (property.parameters.size() <= size_t(property.count))
            property.parameters.emplace_back();
        Parameter &parameter = property.parameters[size_t(property.count++)];
        parameter.values.clear();
        parameter.name = trimmedView(QByteArrayView(keyStart, p - keyStart));
        if (p < end && *p == '=') {
            ++p;
            for (;;) {
                QByteArrayView value;
                if (p < end && *p == '"') {
                    const char *valueStart = ++p;
                    while (p < end && *p != '"')
                        ++p;
                    value = QByteArrayView(valueStart, p - valueStart);
                    if (p < end)
                        ++p;
                    const char *restStart = p;
                    while (p < end && *p != ',' && *p != ';' && *p != ':')
                        ++p;
                    if (p > restStart) { // text after the closing quote belongs to the value
                        property.joined.push_back(value.toByteArray().append(QByteArrayView(restStart, p - restStart)));
                        value = property.joined.back();
                    }
                } else {
                    const char *valueStart = p;
                    while (p < end && *p != ',' && *p != ';' && *p != ':')
                        ++p;
                    value = QByteArrayView(valueStart, p - valueStart);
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
            const QByteArrayView bare = parameter.name;
            if (sameName(bare, "QUOTED-PRINTABLE") || sameName(bare, "BASE64") || sameName(bare, "B") ||
                sameName(bare, "8BIT") || sameName(bare, "7BIT"))
                parameter.name = "ENCODING";
            else
                parameter.name = "TYPE";
            if (!bare.isEmpty())
                parameter.values.append(bare);
        }
        if (sameName(parameter.name, "TYPE")) {
            // TYPE="home,work" in one quoted value.
            QVarLengthArray<QByteArrayView, 2> split;
            for (QByteArrayView v : parameter.values) {
                for (qsizetype comma; (comma = v.indexOf(',')) >= 0; v = v.sliced(comma + 1))
                    split.append(v.first(comma));
                split.append(v);
            }
            parameter.values = split;
        }
    }
    if (p == end)
        return false;
    property.value = QByteArrayView(p + 1, end - p - 1);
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

// Character sets in which every ASCII byte stands for its ASCII character
// and no other byte does, so that a value's escapes and separators can be
// found in its bytes before they are decoded.
bool asciiCompatible(QByteArrayView charset)
{
    const QByteArrayView name = trimmedView(charset);
    if (name.isEmpty())
        return true;
    for (const char *known : {"UTF-8", "UTF8", "US-ASCII", "ASCII", "WINDOWS-1250", "CP1250", "X-CP1250", "ISO-8859-1",
                              "LATIN1", "ISO8859-1", "ISO-8859-2", "LATIN2", "ISO8859-2"})
        if (sameName(name, known))
            return true;
    return false;
}

// A value's bytes made ready to be split and unescaped as bytes: quoted-
// printable undone, and a value in a character set whose bytes are not ASCII
// where they look it converted to UTF-8 first. `charset` is what the pieces
// are then decoded from.
struct ValueBytes
{
    QByteArrayView bytes;
    QByteArrayView charset;
};

ValueBytes valueBytes(const Property &property, QByteArray &scratch, bool &replaced)
{
    ValueBytes value{property.value, property.firstValue("CHARSET")};
    if (property.quotedPrintable()) {
        scratch = decodeQuotedPrintable(value.bytes, replaced);
        value.bytes = scratch;
    }
    if (!asciiCompatible(value.charset)) {
        scratch = decodeCharset(value.bytes, value.charset, replaced).toUtf8();
        value = {scratch, QByteArrayView()};
    }
    return value;
}

// Text value escapes undone in bytes: \n and \N a line break, \\ \, \; \:
// the character; any other backslash stays. Returns the bytes themselves when
// they hold no backslash.
QByteArrayView unescapedBytes(QByteArrayView text, QByteArray &out)
{
    if (!text.contains('\\'))
        return text;
    out.resize(text.size());
    char *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n' || next == 'N') {
                *to++ = '\n';
                ++i;
                continue;
            }
            if (next == '\\' || next == ',' || next == ';' || next == ':') {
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

// The pieces of a value between separators that no backslash escapes (the
// escapes stay), at most `most` of them: the rest of the value is the last.
template <qsizetype Most> struct Pieces
{
    std::array<QByteArrayView, Most> piece{};
    qsizetype count = 0;
    QByteArrayView operator[](qsizetype i) const { return i < count ? piece[size_t(i)] : QByteArrayView(); }
};

template <qsizetype Most> Pieces<Most> splitBytes(QByteArrayView text, char separator)
{
    Pieces<Most> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            ++i;
        else if (c == separator && parts.count + 1 < Most) {
            parts.piece[size_t(parts.count++)] = text.sliced(start, i - start);
            start = i + 1;
        }
    }
    parts.piece[size_t(parts.count++)] = text.sliced(std::min(start, text.size()));
    return parts;
}

// A 4.0 LABEL parameter in bytes: \n and ^n line breaks, \\ \, \; \: the
// character, ^^ and ^'.
QByteArrayView labelParameterBytes(QByteArrayView text, QByteArray &out)
{
    if (!text.contains('\\') && !text.contains('^'))
        return text;
    out.resize(text.size());
    char *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\\' && (next == 'n' || next == 'N')) {
            *to++ = '\n';
            ++i;
        } else if (c == '\\' && (next == '\\' || next == ',' || next == ';' || next == ':')) {
            *to++ = next;
            ++i;
        } else if (c == '^' && next == 'n') {
            *to++ = '\n';
            ++i;
        } else if (c == '^' && next == '^') {
            *to++ = '^';
            ++i;
        } else if (c == '^' && next == '\'') {
            *to++ = '"';
            ++i;
        } else {
            *to++ = c;
        }
    }
    out.truncate(to - out.constData());
    return out;
}

struct Label
{
    QString text;
    bool home = false;
    bool work = false;
};

// The contact of one card, built from the properties the rule reads; each
// kept value is decoded once, from its own piece of the line.
class CardBuilder
{
public:
    void add(const Property &property)
    {
        if (property.base64())
            return; // photos, sounds, keys: never decoded
        bool &replaced = m_contact.charactersReplaced;
        switch (property.kind) {
        case Kind::FormattedName:
            if (!m_haveName) {
                const ValueBytes value = valueBytes(property, m_scratch, replaced);
                m_contact.formattedName = text(value.bytes, value.charset);
                m_haveName = true;
            }
            break;
        case Kind::Name:
            if (m_contact.nameParts.isEmpty()) {
                const ValueBytes value = valueBytes(property, m_scratch, replaced);
                const Pieces<6> parts = splitBytes<6>(value.bytes, ';');
                m_contact.nameParts = {text(parts[3], value.charset), text(parts[1], value.charset),
                                       text(parts[2], value.charset), text(parts[0], value.charset),
                                       text(parts[4], value.charset)};
            }
            break;
        case Kind::Organisation:
            if (m_contact.organisation.isEmpty()) {
                const ValueBytes value = valueBytes(property, m_scratch, replaced);
                m_contact.organisation = text(splitBytes<2>(value.bytes, ';')[0], value.charset);
            }
            break;
        case Kind::Address:
            addAddress(property);
            break;
        case Kind::Label: {
            const ValueBytes value = valueBytes(property, m_scratch, replaced);
            Label label;
            label.text = text(value.bytes, value.charset);
            label.home = property.hasType("home");
            label.work = property.hasType("work");
            m_labels.append(std::move(label));
            break;
        }
        case Kind::Categories: {
            const ValueBytes value = valueBytes(property, m_scratch, replaced);
            QByteArrayView rest = value.bytes;
            for (;;) {
                const Pieces<2> split = splitBytes<2>(rest, ',');
                m_contact.groups.append(text(split[0], value.charset));
                if (split.count < 2)
                    break;
                rest = split[1];
            }
            break;
        }
        default:
            break;
        }
    }

    Contact finish()
    {
        // A 2.1 or 3.0 LABEL belongs to the address of its home or work type,
        // or to one of neither when it has neither.
        for (ContactAddress &address : m_contact.addresses) {
            if (address.label)
                continue;
            for (const Label &label : std::as_const(m_labels)) {
                const bool typed = address.home || address.work;
                const bool matches =
                    typed ? (address.home && label.home) || (address.work && label.work) : !label.home && !label.work;
                if (matches) {
                    address.label = label.text;
                    break;
                }
            }
        }
        m_labels.clear();
        m_haveName = false;
        return std::exchange(m_contact, Contact());
    }

private:
    // A piece of a value, unescaped and decoded.
    QString text(QByteArrayView piece, QByteArrayView charset)
    {
        if (piece.isEmpty())
            return QString();
        return decodeCharset(unescapedBytes(piece, m_unescaped), charset, m_contact.charactersReplaced);
    }

    void addAddress(const Property &property)
    {
        const ValueBytes value = valueBytes(property, m_scratch, m_contact.charactersReplaced);
        const Pieces<8> parts = splitBytes<8>(value.bytes, ';');
        ContactAddress address;
        address.poBox = text(parts[0], value.charset);
        address.extended = text(parts[1], value.charset);
        address.street = text(parts[2], value.charset);
        address.locality = text(parts[3], value.charset);
        address.region = text(parts[4], value.charset);
        address.postalCode = text(parts[5], value.charset);
        address.country = text(parts[6], value.charset);
        address.home = property.hasType("home");
        address.work = property.hasType("work");
        if (property.hasType("pref"))
            address.preference = 1;
        bool isNumber = false;
        const int pref = trimmedView(property.firstValue("PREF")).toInt(&isNumber);
        if (isNumber)
            address.preference = std::min(address.preference, pref);
        if (const Parameter *label = property.parameter("LABEL")) {
            QByteArrayView raw = label->values.isEmpty() ? QByteArrayView() : label->values.first();
            if (label->values.size() > 1) {
                m_joined.clear();
                for (qsizetype i = 0; i < label->values.size(); ++i) {
                    if (i > 0)
                        m_joined.append(',');
                    m_joined.append(label->values[i]);
                }
                raw = m_joined;
            }
            QByteArrayView charset = property.firstValue("CHARSET");
            bool replaced = false;
            if (!asciiCompatible(charset)) {
                m_labelUtf8 = decodeCharset(raw, charset, replaced).toUtf8();
                raw = m_labelUtf8;
                charset = {};
            }
            address.label = decodeCharset(labelParameterBytes(raw, m_unescaped), charset, replaced);
            m_contact.charactersReplaced = m_contact.charactersReplaced || replaced;
        }
        m_contact.addresses.append(std::move(address));
    }

    Contact m_contact;
    QList<Label> m_labels;
    bool m_haveName = false;
    QByteArray m_scratch, m_unescaped, m_joined, m_labelUtf8; // keep their room from value to value
};

QByteArrayView withoutBom(QByteArrayView bytes)
{
    return bytes.startsWith(Utf8Bom) ? bytes.sliced(Utf8Bom.size()) : bytes;
}

bool isBeginCard(const Property &property)
{
    return property.kind == Kind::Begin && sameName(trimmedView(property.value), "VCARD");
}

bool isEndCard(const Property &property)
{
    return property.kind == Kind::End && sameName(trimmedView(property.value), "VCARD");
}

} // namespace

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
    QByteArray folded, more, continued;
    // Room for about as many contacts as the file has cards, when they are kept.
    if (!sink)
        outcome.contacts.reserve(qsizetype(QByteArrayView(bytes).count("BEGIN:VCARD")) + 1);
    while (!source.atEnd()) {
        const qsizetype lineNumber = source.lineNumber() + 1;
        if (progress && lineNumber % 1024 == 0 && !progress(source.position(), bytes.size())) {
            outcome.contacts.clear();
            outcome.problem = ReadProblem::Cancelled;
            return outcome;
        }
        char last = '\0';
        const QByteArrayView line = logicalLine(source, folded, MaxKeptLine, last);
        if (!parseProperty(line, property))
            continue; // blank lines, base64 runs, anything without a colon
        // Quoted-printable soft line breaks: a value that ends in "=" goes on
        // (into a buffer of its own: the parameters still point into `line`).
        if (last == '=' && property.quotedPrintable() && !source.atEnd()) {
            continued = property.value.toByteArray();
            while (last == '=' && !source.atEnd()) {
                if (continued.endsWith('='))
                    continued.chop(1);
                const QByteArrayView next = logicalLine(source, more, MaxKeptLine, last);
                const qsizetype room = MaxKeptLine - continued.size();
                if (room > 0)
                    continued.append(next.first(std::min(room, next.size())));
            }
            property.value = continued;
        }
        if (isBeginCard(property)) {
            if (depth == 0) {
                cardLine = lineNumber;
                sawCard = true;
            }
            ++depth;
            continue;
        }
        if (depth == 0)
            continue;
        if (isEndCard(property)) {
            if (--depth == 0) {
                Contact contact = card.finish();
                ++wholeCards;
                if (!contact.groups.isEmpty())
                    outcome.namesGroups = true;
                if (!sink) {
                    outcome.contacts.append(std::move(contact));
                } else if (!sink(std::move(contact))) {
                    outcome.stopped = true;
                    return outcome;
                }
            }
            continue;
        }
        if (depth == 1 && property.kind != Kind::Other)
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
