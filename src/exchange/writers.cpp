#include "exchange/writers.h"

#include "exchange/csv_reader.h"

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

QString escapeVCardText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out.append(QLatin1String("\\\\")); break;
        case u',': out.append(QLatin1String("\\,")); break;
        case u';': out.append(QLatin1String("\\;")); break;
        case u'\n': out.append(QLatin1String("\\n")); break;
        case u'\r': break;
        default: out.append(c);
        }
    }
    return out;
}

QString escapeLabelParameter(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out.append(QLatin1String("\\\\")); break;
        case u'\n': out.append(QLatin1String("\\n")); break;
        case u'^': out.append(QLatin1String("^^")); break;
        case u'"': out.append(QLatin1String("^'")); break;
        case u'\r': break;
        default: out.append(c);
        }
    }
    return out;
}

QByteArray writeVCards(const QList<ExportItem> &items, VCardVersion version)
{
    QByteArray out;
    out.reserve(items.size() * 160);
    const bool v4 = version == VCardVersion::V4;
    for (const ExportItem &item : items) {
        const AddressRecord &record = item.record;
        out.append("BEGIN:VCARD\r\n");
        out.append(v4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n");
        const QString name = escapeVCardText(record.name());
        appendFolded(out, "FN:" + name.toUtf8());
        if (!v4)
            appendFolded(out, "N:" + name.toUtf8() + ";;;;");
        const QString address = addressText(record);
        if (!address.isEmpty()) {
            const QByteArray street = ";;" + escapeVCardText(address).toUtf8() + ";;;;";
            if (v4) {
                appendFolded(out, "ADR;LABEL=\"" + escapeLabelParameter(address).toUtf8() + "\":" + street);
            } else {
                appendFolded(out, "ADR:" + street);
                appendFolded(out, "LABEL:" + escapeVCardText(address).toUtf8());
            }
        }
        if (!item.group.isEmpty())
            appendFolded(out, "CATEGORIES:" + escapeVCardText(item.group).toUtf8());
        out.append("END:VCARD\r\n");
    }
    return out;
}

namespace {

void appendCsvField(QString &out, const QString &field, QChar separator)
{
    const bool quote = field.contains(separator) || field.contains(u'"') || field.contains(u'\n')
                       || field.contains(u'\r');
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
    for (const ExportItem &item : items) {
        fields.clear();
        for (const QString &line : item.record.lines)
            fields.append(line);
        if (withGroup)
            fields.append(item.group);
        appendCsvRow(text, fields, separator);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace karteko
