/*
 * Turns lists of export items into the bytes of a vCard or CSV file and proposes a name for that
 * file. For vCard, each content line is built in a reused buffer, where the text is converted to
 * UTF-8 and escaped, and the finished line is then folded into the output. Escaping has to come
 * before folding because it changes the length in bytes. The rank that tells identical entries
 * apart is counted afresh in each export. For CSV, the whole table is gathered as UTF-16 and
 * converted once at the end.
 */
#include "exchange/writers.h"

#include "exchange/csv_reader.h"

#include <QHash>
#include <QUuid>

namespace karteko {

QString addressText(const AddressRecord &record)
{
    int last = 0;
    for (int i = 1; i < LinesPerEntry; ++i)
        if (!record.lines[size_t(i)].isEmpty())
            last = i;
    QStringList lines;
    for (int i = 1; i <= last; ++i)
        lines.append(record.lines[size_t(i)]);
    return lines.join(u'\n');
}

void appendFolded(QByteArray &out, const QByteArray &line)
{
    constexpr qsizetype Limit = 75;
    qsizetype pos = 0;
    bool first = true;
    do {
        // The blank that opens a continuation counts toward the 75 octets, so only 74 octets of
        // content fit after it. A 200-byte ASCII line is cut into 75, 74 and 51 bytes.
        const qsizetype room = first ? Limit : Limit - 1;
        qsizetype take = std::min(room, line.size() - pos);
        // Never end a piece inside a UTF-8 sequence: back off to its lead byte.
        if (pos + take < line.size())
            while (take > 0 && (uchar(line[pos + take]) & 0xC0) == 0x80)
                --take;
        if (!first)
            out.append(' ');
        out.append(line.constData() + pos, take);
        out.append("\r\n");
        pos += take;
        first = false;
    } while (pos < line.size());
}

namespace {

enum class Escape { Text, Label };

// The text escaped as a value (\\, \, \; and \n) or as a 4.0 LABEL
// parameter, quotes not included (\\, \n, ^ as ^^ and " as ^'), in UTF-8,
// appended to a content line being built.
void appendEscaped(QByteArray &line, QStringView text, Escape escape)
{
    const qsizetype start = line.size();
    // The loop writes through a bare pointer with no bounds check, so this size must cover the
    // worst case of three bytes for each UTF-16 unit. Escapes take two bytes, and a surrogate pair
    // takes four for its two units.
    line.resize(start + text.size() * 3 + 1); // the most any character takes
    char *out = line.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            // A case that continues has written its whole output; one that breaks leaves the
            // character itself to the shared line below. So a;b becomes a\;b as Text and stays a;b
            // as Label.
            switch (c) {
            case u'\\':
                *out++ = '\\';
                *out++ = '\\';
                continue;
            case u'\n':
                *out++ = '\\';
                *out++ = 'n';
                continue;
            // Dropped, so a CR LF pair leaves a single escaped line break.
            case u'\r':
                continue;
            case u',':
            case u';':
                if (escape == Escape::Text)
                    *out++ = '\\';
                break;
            case u'^':
                if (escape == Escape::Label)
                    *out++ = '^';
                break;
            case u'"':
                if (escape == Escape::Label) {
                    *out++ = '^';
                    *out++ = '\'';
                    continue;
                }
                break;
            default:
                break;
            }
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // The ++i consumes the low surrogate too. D83D DE00 is U+1F600 and comes out as F0 9F
            // 98 80.
            const char32_t code = QChar::surrogateToUcs4(c, text[++i].unicode());
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    line.resize(out - line.data());
}

// What a UID is made of before the rank: the group and the ten lines, each
// ended by a line break (no stored line holds one).
QByteArray uidName(const ExportItem &item)
{
    QString text = item.home.isEmpty() ? item.group : item.home;
    text.append(u'\n');
    for (const QString &line : item.record.lines) {
        text.append(line);
        text.append(u'\n');
    }
    return text.toUtf8();
}

QString uidFromName(QByteArray name, int rank)
{
    // The program's own namespace for the UIDs of its cards; never change it,
    // or every card on a server would be uploaded again as a new one.
    static const QUuid Namespace(QStringLiteral("445d70e7-8131-4302-abab-4fccba3f6bcd"));
    // The name ends with a line break, so the digits of the rank cannot run into the text of the
    // last line.
    name.append(QByteArray::number(rank));
    return QStringLiteral("urn:uuid:") + QUuid::createUuidV5(Namespace, name).toString(QUuid::WithoutBraces);
}

} // namespace

QString cardUid(const ExportItem &item, int rank)
{
    return uidFromName(uidName(item), rank);
}

QByteArray writeVCards(const QList<ExportItem> &items, VCardVersion version)
{
    QByteArray out;
    out.reserve(items.size() * 200);
    const bool v4 = version == VCardVersion::V4;
    QByteArray line;
    line.reserve(1024);
    // start and end are appended unescaped, since they carry the property name and the semicolons
    // between components; only text is escaped.
    auto put = [&](const char *start, QStringView text, Escape escape, const char *end = "") {
        line.resize(0);
        line.append(start);
        appendEscaped(line, text, escape);
        line.append(end);
        appendFolded(out, line);
    };
    // How many entries of the same group with the same lines came before.
    QHash<QByteArray, int> seen;
    for (const ExportItem &item : items) {
        const AddressRecord &record = item.record;
        out.append("BEGIN:VCARD\r\n");
        out.append(v4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n");
        QByteArray name = uidName(item);
        // Two identical entries get ranks 0 and 1, hence different UIDs. The hash keeps its own
        // copy of the key, so name can be moved from below, and the reference holds because
        // nothing is inserted before the next round.
        int &rank = seen[name];
        put("UID:", uidFromName(std::move(name), rank++), Escape::Text);
        put("FN:", record.name(), Escape::Text);
        if (!v4)
            put("N:", record.name(), Escape::Text, ";;;;");
        const QString address = addressText(record);
        if (!address.isEmpty()) {
            // An ADR value has seven components: two empty, the street, then four empty. In 4.0
            // the label sits inside a quoted parameter and needs the other escape form; in 3.0 it
            // is a property of its own.
            if (v4) {
                line.resize(0);
                line.append("ADR;LABEL=\"");
                appendEscaped(line, address, Escape::Label);
                line.append("\":;;");
                appendEscaped(line, address, Escape::Text);
                line.append(";;;;");
                appendFolded(out, line);
            } else {
                put("ADR:;;", address, Escape::Text, ";;;;");
                put("LABEL:", address, Escape::Text);
            }
        }
        if (!item.group.isEmpty())
            put("CATEGORIES:", item.group, Escape::Text);
        out.append("END:VCARD\r\n");
    }
    return out;
}

QString proposedExportName(const QString &group, bool vcard)
{
    QString name;
    name.reserve(group.size());
    for (QChar c : group) {
        if (c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c))
            name.append(u'_');
        else
            name.append(c);
    }
    // Trimming runs after the replacement, so a control character at either end is kept as an
    // underscore, while dots and blanks go. The group " a/b. " becomes "a_b", and "..." leaves
    // nothing.
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && (name[start] == u'.' || name[start].isSpace()))
        ++start;
    while (end > start && (name[end - 1] == u'.' || name[end - 1].isSpace()))
        --end;
    name = name.mid(start, end - start);
    if (name.isEmpty())
        name = QStringLiteral("Karteko");
    return name + (vcard ? QStringLiteral(".vcf") : QStringLiteral(".csv"));
}

namespace {

void appendCsvField(QString &out, const QString &field, QChar separator)
{
    const bool quote =
        field.contains(separator) || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r');
    if (!quote) {
        out.append(field);
        return;
    }
    out.append(u'"');
    // A quote inside the field is doubled, so a"b is written as "a""b".
    for (QChar c : field) {
        if (c == u'"')
            out.append(u'"');
        out.append(c);
    }
    out.append(u'"');
}

void appendCsvRow(QString &out, const QStringList &fields, QChar separator)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.append(separator);
        appendCsvField(out, fields[i], separator);
    }
    out.append(QLatin1String("\r\n"));
}

} // namespace

QByteArray writeCsv(const QList<ExportItem> &items, QChar separator, bool withGroup)
{
    QString text;
    text.reserve(items.size() * 120 + 100);
    // The header and the rows are built separately and must agree in order: the ten lines of the
    // record first, then the group.
    appendCsvRow(text, ownCsvHeader(withGroup), separator);
    QStringList fields;
    for (const ExportItem &item : items) {
        fields.clear();
        for (const QString &line : item.record.lines)
            fields.append(line);
        if (withGroup)
            fields.append(item.group);
        appendCsvRow(text, fields, separator);
    }
    // The byte-order mark lets spreadsheet programs recognise the text as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace karteko
