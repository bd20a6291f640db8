#include "sync/card_rule.h"

#include "exchange/ten_lines.h"
#include "exchange/vcard_reader.h"

#include <QUuid>

namespace karteko {
namespace {

// One logical content line of a card, unfolded, split where it matters.
struct ContentLine
{
    QByteArray raw;    // the whole logical line as the card holds it
    QByteArray group;  // "item1." or empty
    QByteArray name;   // upper case
    QByteArray params; // ";TYPE=home;…" as written, or empty
    QByteArray value;
    bool property = false; // a "NAME…:value" line

    QByteArray text() const
    {
        if (!property)
            return raw;
        return group + name + params + ':' + value;
    }
};

QList<ContentLine> contentLines(const QByteArray &card)
{
    QList<ContentLine> lines;
    const QList<QByteArray> physical = card.split('\n');
    for (QByteArray line : physical) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!lines.isEmpty() && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            lines.last().raw.append(line.mid(1));
            continue;
        }
        if (line.isEmpty())
            continue;
        lines.append(ContentLine{line, {}, {}, {}, {}, false});
    }
    for (ContentLine &line : lines) {
        // The name runs to the first ';' or ':'; the parameters to the first
        // ':' outside quotes.
        const QByteArray &raw = line.raw;
        qsizetype i = 0;
        while (i < raw.size() && raw[i] != ';' && raw[i] != ':')
            ++i;
        if (i == raw.size())
            continue;
        QByteArray name = raw.left(i);
        if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0) {
            line.group = name.left(dot + 1);
            name = name.mid(dot + 1);
        }
        line.name = name.toUpper();
        const qsizetype paramsStart = i;
        bool quoted = false;
        while (i < raw.size() && (quoted || raw[i] != ':')) {
            if (raw[i] == '"')
                quoted = !quoted;
            ++i;
        }
        if (i == raw.size())
            continue;
        line.params = raw.mid(paramsStart, i - paramsStart);
        line.value = raw.mid(i + 1);
        line.property = true;
    }
    return lines;
}

QByteArray joinLines(const QList<ContentLine> &lines)
{
    QByteArray out;
    for (const ContentLine &line : lines)
        appendFolded(out, line.text());
    return out;
}

// The parameters split on ';' outside quotes, each "NAME=value" as written.
QList<QByteArray> splitParams(const QByteArray &params)
{
    QList<QByteArray> out;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const char c = params[i];
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            if (!current.isEmpty())
                out.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    if (!current.isEmpty())
        out.append(current);
    return out;
}

QByteArray paramName(const QByteArray &param)
{
    const qsizetype eq = param.indexOf('=');
    return (eq < 0 ? param : param.left(eq)).trimmed().toUpper();
}

// The parameters without those named (and without a bare 2.1 encoding).
QByteArray paramsWithout(const QByteArray &params, const QList<QByteArray> &names)
{
    QByteArray out;
    for (const QByteArray &param : splitParams(params)) {
        const QByteArray name = paramName(param);
        if (names.contains(name) || name == "QUOTED-PRINTABLE" || name == "8BIT")
            continue;
        out += ';' + param;
    }
    return out;
}

bool hasType(const QByteArray &params, const char *type)
{
    for (const QByteArray &param : splitParams(params)) {
        const qsizetype eq = param.indexOf('=');
        const QByteArray name = paramName(param);
        QByteArray values;
        if (eq < 0)
            values = param; // a bare 2.1 type
        else if (name == "TYPE")
            values = param.mid(eq + 1);
        else
            continue;
        for (QByteArray v : values.split(',')) {
            v = v.trimmed();
            if (v.startsWith('"'))
                v = v.mid(1);
            if (v.endsWith('"'))
                v.chop(1);
            if (v.compare(type, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// Splits a raw value on ';' that no backslash escapes; the escapes stay.
QList<QByteArray> rawComponents(const QByteArray &value)
{
    QList<QByteArray> parts;
    QByteArray current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            current.append(value[i]);
            current.append(value[++i]);
            continue;
        }
        if (value[i] == ';') {
            parts.append(current);
            current.clear();
            continue;
        }
        current.append(value[i]);
    }
    parts.append(current);
    return parts;
}

// The lines the export writes for an entry of these lines, by property name.
struct Exported
{
    QByteArray fn, n, adrValue, adrLabelParam, label;
};

Exported exported(const AddressRecord &record, VCardVersion version)
{
    ExportItem item;
    item.record = record;
    Exported result;
    for (const ContentLine &line : contentLines(writeVCards({item}, version))) {
        if (!line.property)
            continue;
        if (line.name == "FN")
            result.fn = line.value;
        else if (line.name == "N")
            result.n = line.value;
        else if (line.name == "LABEL")
            result.label = line.value;
        else if (line.name == "ADR") {
            result.adrValue = line.value;
            for (const QByteArray &param : splitParams(line.params))
                if (paramName(param) == "LABEL")
                    result.adrLabelParam = param;
        }
    }
    return result;
}

AddressRecord addressOnly(const QStringList &lines)
{
    AddressRecord record;
    record.lines[0] = QStringLiteral("x");
    for (qsizetype i = 0; i < lines.size() && i + 1 < LinesPerEntry; ++i)
        record.lines[size_t(i + 1)] = lines[i];
    return record;
}

QStringList usedAddressLines(const AddressRecord &record)
{
    int last = 0;
    for (int i = 1; i < LinesPerEntry; ++i)
        if (!record.lines[size_t(i)].isEmpty())
            last = i;
    QStringList lines;
    for (int i = 1; i <= last; ++i)
        lines.append(record.lines[size_t(i)]);
    return lines;
}

QString storable(const QString &text)
{
    bool replaced = false, shortened = false;
    return storableLine(text, MaxLineLength, replaced, shortened);
}

// Where a card's own lines stand (indices into its content lines).
struct CardLayout
{
    bool v4 = false;
    qsizetype versionAt = -1;
    QList<qsizetype> adrLines;   // the card's own ADR lines, in order
    QList<qsizetype> labelLines; // its 3.0 LABEL lines
    qsizetype fnAt = -1, nAt = -1;
};

CardLayout layoutOf(const QList<ContentLine> &lines)
{
    CardLayout layout;
    int depth = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ContentLine &line = lines[i];
        if (!line.property)
            continue;
        const QByteArray value = line.value.trimmed().toUpper();
        if (line.name == "BEGIN" && value == "VCARD") {
            ++depth;
            continue;
        }
        if (line.name == "END" && value == "VCARD") {
            --depth;
            continue;
        }
        if (depth != 1)
            continue;
        if (line.name == "VERSION") {
            layout.v4 = value.startsWith("4");
            layout.versionAt = i;
        } else if (line.name == "FN" && layout.fnAt < 0) {
            layout.fnAt = i;
        } else if (line.name == "N" && layout.nAt < 0) {
            layout.nAt = i;
        } else if (line.name == "ADR") {
            layout.adrLines.append(i);
        } else if (line.name == "LABEL") {
            layout.labelLines.append(i);
        }
    }
    return layout;
}

// The card's name lines written over with the entry's name (FN added when missing).
void writeName(QList<ContentLine> &lines, CardLayout &layout, const AddressRecord &entry, VCardVersion version)
{
    const qsizetype insertAt = layout.versionAt >= 0 ? layout.versionAt + 1 : std::min<qsizetype>(1, lines.size());
    const Exported name = exported(entry, version);
    if (layout.fnAt >= 0) {
        lines[layout.fnAt].params = paramsWithout(lines[layout.fnAt].params, {"ENCODING", "CHARSET"});
        lines[layout.fnAt].value = name.fn;
    } else {
        lines.insert(insertAt, ContentLine{{}, {}, "FN", {}, name.fn, true});
        // Every index after the insertion moves one down.
        for (qsizetype *at : {&layout.nAt})
            if (*at >= insertAt)
                ++*at;
        for (qsizetype &at : layout.adrLines)
            if (at >= insertAt)
                ++at;
        for (qsizetype &at : layout.labelLines)
            if (at >= insertAt)
                ++at;
    }
    if (!layout.v4) {
        if (layout.nAt >= 0) {
            lines[layout.nAt].params = paramsWithout(lines[layout.nAt].params, {"ENCODING", "CHARSET"});
            lines[layout.nAt].value = name.n;
        }
    }
}

// The address the rule chose in the server's card, and the entry's address
// lines as that address holds them.
struct ChosenAddress
{
    Contact contact;
    qsizetype index = -1; // into contact.addresses, -1 when none was chosen
    QStringList text;     // the entry's address lines, without an organisation the card puts first
    const ContactAddress *address() const { return index >= 0 ? &contact.addresses[index] : nullptr; }
};

ChosenAddress chosenAddressOf(const QByteArray &serverCard, const AddressRecord &entry)
{
    ChosenAddress result;
    const ReadOutcome read = readVCards(serverCard);
    result.contact = read.ok() && !read.contacts.isEmpty() ? read.contacts.constFirst() : Contact();
    const Contact &contact = result.contact;
    const ContactAddress *chosen = chosenAddress(contact);
    result.index = chosen ? chosen - contact.addresses.constData() : -1;
    // Whether the organisation stands before the address.
    result.text = usedAddressLines(entry);
    if (chosen && chosen->work && !contact.organisation.isEmpty() &&
        storable(contact.organisation) !=
            storable(contact.formattedName.isEmpty() ? entry.name() : contact.formattedName) &&
        !result.text.isEmpty() && result.text.first() == storable(contact.organisation))
        result.text.removeFirst();
    return result;
}

// The 3.0 LABEL the reader gave the ADR line at `adrAt`; -1 when none.
qsizetype labelOfAddress(const QList<ContentLine> &lines, const CardLayout &layout, qsizetype adrAt)
{
    if (layout.v4 || adrAt < 0)
        return -1;
    const bool home = hasType(lines[adrAt].params, "home");
    const bool work = hasType(lines[adrAt].params, "work");
    for (qsizetype at : std::as_const(layout.labelLines)) {
        const bool lhome = hasType(lines[at].params, "home");
        const bool lwork = hasType(lines[at].params, "work");
        if ((home || work) ? (home && lhome) || (work && lwork) : !lhome && !lwork)
            return at;
    }
    return -1;
}

// The card without its chosen address (and that address's label).
QByteArray withoutAddress(QList<ContentLine> lines, qsizetype adrAt, qsizetype labelAt)
{
    QList<qsizetype> gone;
    if (labelAt >= 0)
        gone.append(labelAt);
    if (adrAt >= 0)
        gone.append(adrAt);
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (qsizetype at : gone)
        lines.removeAt(at);
    return joinLines(lines);
}

// The card with the chosen address's ADR (and 3.0 LABEL) written over, or
// with a new address as the export writes it when it had none.
struct AddressWriter
{
    const QList<ContentLine> &lines;
    bool v4;
    qsizetype adrAt, labelAt;
    const Exported &whole; // the export's lines for the entry's whole address

    // No address before: one as the export writes it, at the end.
    QByteArray added(const QByteArray &adrValue) const
    {
        QList<ContentLine> out = lines;
        qsizetype end = out.size();
        while (end > 0 && !(out[end - 1].property && out[end - 1].name == "END"))
            --end;
        end = end > 0 ? end - 1 : out.size();
        QList<ContentLine> more;
        more.append(ContentLine{{}, {}, "ADR", v4 ? ';' + whole.adrLabelParam : QByteArray(), adrValue, true});
        if (!v4)
            more.append(ContentLine{{}, {}, "LABEL", {}, whole.label, true});
        for (qsizetype k = more.size() - 1; k >= 0; --k)
            out.insert(end, more[k]);
        return joinLines(out);
    }

    QByteArray operator()(const QByteArray &adrValue) const
    {
        if (adrAt < 0)
            return added(adrValue);
        QList<ContentLine> out = lines;
        ContentLine &adr = out[adrAt];
        QByteArray params = paramsWithout(adr.params, {"ENCODING", "CHARSET", "LABEL"});
        if (v4)
            params += ';' + whole.adrLabelParam;
        adr.params = params;
        adr.value = adrValue;
        if (!v4) {
            if (labelAt >= 0) {
                out[labelAt].params = paramsWithout(out[labelAt].params, {"ENCODING", "CHARSET"});
                out[labelAt].value = whole.label;
            } else {
                ContentLine label{{}, adr.group, "LABEL", {}, whole.label, true};
                QByteArray types;
                if (hasType(adr.params, "home"))
                    types += "home";
                if (hasType(adr.params, "work"))
                    types += types.isEmpty() ? "work" : ",work";
                if (!types.isEmpty())
                    label.params = ";TYPE=" + types;
                out.insert(adrAt + 1, label);
            }
        }
        return joinLines(out);
    }
};

// The card with only the street changed, the address's other pieces kept,
// when the new lines still end with what they give and the card reads back
// as the entry.
std::optional<QByteArray> keepingOtherPieces(const AddressWriter &write, const ChosenAddress &chosen,
                                             const AddressRecord &entry, VCardVersion version)
{
    if (write.adrAt < 0 || !chosen.address())
        return std::nullopt;
    const QStringList &text = chosen.text;
    ContactAddress rest = *chosen.address();
    rest.street.clear();
    rest.label.reset();
    const QStringList tail = addressLines(rest);
    if (tail.size() >= text.size() || text.mid(text.size() - tail.size()) != tail)
        return std::nullopt;
    const QStringList street = text.mid(0, text.size() - tail.size());
    QList<QByteArray> parts = rawComponents(write.lines[write.adrAt].value);
    while (parts.size() < 7)
        parts.append(QByteArray());
    parts[2] = rawComponents(exported(addressOnly(street), version).adrValue).value(2);
    const QByteArray kept = write(parts.join(';'));
    const std::optional<AddressRecord> read = cardLines(kept);
    if (read && read->lines == entry.lines)
        return kept;
    return std::nullopt;
}

} // namespace

std::optional<AddressRecord> cardLines(const QByteArray &card)
{
    const ReadOutcome read = readVCards(card);
    if (!read.ok() || read.contacts.isEmpty())
        return std::nullopt;
    const std::optional<ImportedEntry> entry = entryFromContact(read.contacts.constFirst());
    if (!entry)
        return std::nullopt;
    return entry->record;
}

QString uidOfCard(const QByteArray &card)
{
    for (const ContentLine &line : contentLines(card))
        if (line.property && line.name == "UID")
            return QString::fromUtf8(line.value).trimmed();
    return {};
}

QString randomCardUid()
{
    return QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray newCard(const AddressRecord &entry, VCardVersion version, const QString &uid)
{
    ExportItem item;
    item.record = entry;
    QList<ContentLine> lines = contentLines(writeVCards({item}, version));
    lines.removeIf([](const ContentLine &line) { return line.property && line.name == "UID"; });
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].property && lines[i].name == "VERSION") {
            lines.insert(i + 1, ContentLine{"UID:" + uid.toUtf8(), {}, "UID", {}, uid.toUtf8(), true});
            break;
        }
    return joinLines(lines);
}

QByteArray mergedCard(const QByteArray &serverCard, const AddressRecord &before, const AddressRecord &entry)
{
    QList<ContentLine> lines = contentLines(serverCard);
    CardLayout layout = layoutOf(lines);
    const VCardVersion version = layout.v4 ? VCardVersion::V4 : VCardVersion::V3;
    if (before.name() != entry.name())
        writeName(lines, layout, entry, version);

    bool addressChanged = false;
    for (int i = 1; i < LinesPerEntry; ++i)
        addressChanged = addressChanged || before.lines[size_t(i)] != entry.lines[size_t(i)];
    if (!addressChanged)
        return joinLines(lines);

    const ChosenAddress chosen = chosenAddressOf(serverCard, entry);
    const qsizetype adrAt =
        chosen.index >= 0 && chosen.index < layout.adrLines.size() ? layout.adrLines[chosen.index] : -1;
    const qsizetype labelAt = labelOfAddress(lines, layout, adrAt);
    if (chosen.text.isEmpty())
        return withoutAddress(lines, adrAt, labelAt); // no address lines any more: the chosen address goes

    const Exported whole = exported(addressOnly(chosen.text), version);
    const AddressWriter write{lines, layout.v4, adrAt, labelAt, whole};
    if (const std::optional<QByteArray> kept = keepingOtherPieces(write, chosen, entry, version))
        return *kept;
    return write(whole.adrValue);
}

} // namespace karteko
