#include "exchange/writers.h"

#include "exchange/csv_reader.h"
#include "storage/group_table.h"
#include "storage/stored_text.h"

#include <QHash>
#include <QMutex>
#include <QUuid>

#include <array>
#include <cstring>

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
    line.resize(start + text.size() * 3 + 1); // the most any character takes
    char *out = line.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case u'\\':
                *out++ = '\\';
                *out++ = '\\';
                continue;
            case u'\n':
                *out++ = '\\';
                *out++ = 'n';
                continue;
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

// A text appended in UTF-8 as it stands.
void appendUtf8(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size() * 3); // the most any character takes
    char *to = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *to++ = char(c);
        } else if (c < 0x800) {
            *to++ = char(0xC0 | (c >> 6));
            *to++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[++i].unicode());
            *to++ = char(0xF0 | (code >> 18));
            *to++ = char(0x80 | ((code >> 12) & 0x3F));
            *to++ = char(0x80 | ((code >> 6) & 0x3F));
            *to++ = char(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            *to++ = char(0xEF); // a lone surrogate: U+FFFD, as QString::toUtf8 gives it
            *to++ = char(0xBF);
            *to++ = char(0xBD);
        } else {
            *to++ = char(0xE0 | (c >> 12));
            *to++ = char(0x80 | ((c >> 6) & 0x3F));
            *to++ = char(0x80 | (c & 0x3F));
        }
    }
    out.resize(to - out.constData());
}

// Stored bytes appended in UTF-8: what decoding them and then encoding the
// text in UTF-8 gives, a byte at a time from a table.
void appendStoredUtf8(QByteArray &out, QByteArrayView stored)
{
    struct Utf8
    {
        char bytes[3];
        char size;
    };
    static const std::array<Utf8, 256> table = [] {
        std::array<Utf8, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char16_t c = storedChar(uchar(b));
            Utf8 &u = t[size_t(b)];
            if (c < 0x80) {
                u = {{char(c), 0, 0}, 1};
            } else if (c < 0x800) {
                u = {{char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)), 0}, 2};
            } else {
                u = {{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))}, 3};
            }
        }
        return t;
    }();
    const qsizetype start = out.size();
    out.resize(start + stored.size() * 3);
    char *to = out.data() + start;
    for (char b : stored) {
        const Utf8 &u = table[uchar(b)];
        std::memcpy(to, u.bytes, 3);
        to += u.size;
    }
    out.resize(to - out.constData());
}

// What a UID is made of before the rank: the group and the ten lines, each
// ended by a line break (no stored line holds one), in UTF-8.
void appendUidName(QByteArray &out, const ExportItem &item)
{
    appendUtf8(out, item.home.isEmpty() ? item.group : item.home);
    out.append('\n');
    if (item.table) {
        const QByteArrayView entry = item.table->storedEntry(item.entry);
        qsizetype pos = 0;
        for (int j = 0; j < LinesPerEntry; ++j) {
            QByteArrayView line;
            pos = takeStoredLine(entry.data(), entry.size(), pos, line);
            appendStoredUtf8(out, line);
            out.append('\n');
        }
        return;
    }
    for (const QString &line : item.record.lines) {
        appendUtf8(out, line);
        out.append('\n');
    }
}

// The entry's lines: its own, or decoded from its table into `scratch`.
const AddressRecord &recordOf(const ExportItem &item, AddressRecord &scratch)
{
    if (!item.table)
        return item.record;
    scratch = item.table->record(item.entry);
    return scratch;
}

QByteArray uidName(const ExportItem &item)
{
    QByteArray name;
    appendUidName(name, item);
    return name;
}

// The program's own namespace for the UIDs of its cards; never change it,
// or every card on a server would be uploaded again as a new one.
const QUuid &uidNamespace()
{
    static const QUuid Namespace(QStringLiteral("445d70e7-8131-4302-abab-4fccba3f6bcd"));
    return Namespace;
}

// The UUID of a name and rank, without braces.
QByteArray uidBytes(QByteArray &name, int rank)
{
    const qsizetype size = name.size();
    name.append(QByteArray::number(rank));
    QByteArray uuid = QUuid::createUuidV5(uidNamespace(), name).toByteArray(QUuid::WithoutBraces);
    name.truncate(size);
    return uuid;
}

QString uidFromName(QByteArray name, int rank)
{
    return QStringLiteral("urn:uuid:") + QString::fromLatin1(uidBytes(name, rank));
}

// How many entries of the same group with the same lines came before each
// one: the names kept by a hash of their bytes, and told apart, when two
// hashes meet, by the names themselves (made again for the earlier entry).
class Ranks
{
public:
    explicit Ranks(const QList<ExportItem> &items) : m_items(items) { m_first.reserve(items.size()); }

    int next(qsizetype item, QByteArrayView name)
    {
        const size_t hash = qHash(name);
        auto it = m_first.find(hash);
        if (it == m_first.end()) {
            m_first.insert(hash, qsizetype(m_same.size()));
            m_same.push_back({item, 1, -1});
            return 0;
        }
        for (qsizetype k = it.value();; k = m_same[size_t(k)].collision) {
            Same &same = m_same[size_t(k)];
            m_other.resize(0);
            appendUidName(m_other, m_items[same.item]);
            if (m_other == name)
                return same.count++;
            if (same.collision < 0) {
                same.collision = qsizetype(m_same.size());
                m_same.push_back({item, 1, -1});
                return 0;
            }
        }
    }

private:
    struct Same
    {
        qsizetype item;      // the first entry of this name
        int count;           // entries of this name so far
        qsizetype collision; // the next name of the same hash, or -1
    };
    const QList<ExportItem> &m_items;
    QHash<size_t, qsizetype> m_first;
    std::vector<Same> m_same;
    QByteArray m_other;
};

} // namespace

QString cardUid(const ExportItem &item, int rank)
{
    return uidFromName(uidName(item), rank);
}

namespace {

// The cards of items [from, to) appended to `out`, rank[i] the rank of item i.
void appendCards(QByteArray &out, const QList<ExportItem> &items, const std::vector<int> &rank, qsizetype from,
                 qsizetype to, bool v4)
{
    QByteArray line, name;
    line.reserve(1024);
    name.reserve(1024);
    AddressRecord scratch;
    auto put = [&](const char *start, QStringView text, Escape escape, const char *end = "") {
        line.resize(0);
        line.append(start);
        appendEscaped(line, text, escape);
        line.append(end);
        appendFolded(out, line);
    };
    for (qsizetype i = from; i < to; ++i) {
        const ExportItem &item = items[i];
        const AddressRecord &record = recordOf(item, scratch);
        out.append("BEGIN:VCARD\r\n");
        out.append(v4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n");
        name.resize(0);
        appendUidName(name, item);
        line.resize(0);
        line.append("UID:urn:uuid:");
        line.append(uidBytes(name, rank[size_t(i)])); // nothing in it to escape
        appendFolded(out, line);
        put("FN:", record.name(), Escape::Text);
        if (!v4)
            put("N:", record.name(), Escape::Text, ";;;;");
        const QString address = addressText(record);
        if (!address.isEmpty()) {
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
}

} // namespace

QByteArray writeVCards(const QList<ExportItem> &items, VCardVersion version)
{
    // The ranks in order first; then the cards (a UUID each) in pieces side
    // by side, joined in order.
    std::vector<int> rank(size_t(items.size()));
    {
        Ranks ranks(items);
        QByteArray name;
        name.reserve(1024);
        for (qsizetype i = 0; i < items.size(); ++i) {
            name.resize(0);
            appendUidName(name, items[i]);
            rank[size_t(i)] = ranks.next(i, name);
        }
    }
    const bool v4 = version == VCardVersion::V4;
    std::vector<std::pair<qsizetype, QByteArray>> pieces;
    QMutex piecesMutex;
    forPieces(items.size(), [&](qsizetype from, qsizetype to) {
        QByteArray out;
        out.reserve((to - from) * 256);
        appendCards(out, items, rank, from, to, v4);
        const QMutexLocker locker(&piecesMutex);
        pieces.emplace_back(from, std::move(out));
    });
    std::sort(pieces.begin(), pieces.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    if (pieces.size() == 1)
        return std::move(pieces.front().second);
    qsizetype total = 0;
    for (const auto &piece : pieces)
        total += piece.second.size();
    QByteArray out;
    out.reserve(total);
    for (const auto &piece : pieces)
        out.append(piece.second);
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
    appendCsvRow(text, ownCsvHeader(withGroup), separator);
    QStringList fields;
    AddressRecord scratch;
    for (const ExportItem &item : items) {
        fields.clear();
        for (const QString &line : recordOf(item, scratch).lines)
            fields.append(line);
        if (withGroup)
            fields.append(item.group);
        appendCsvRow(text, fields, separator);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace karteko
