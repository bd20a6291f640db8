#include "exchange/csv_reader.h"

#include "exchange/charsets.h"
#include "exchange/csv_columns.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace karteko {
namespace {

// How much of one field is kept; the rest of a longer one is passed over.
constexpr qsizetype MaxKeptField = qsizetype(1) << 20;

} // namespace

// `replaced` is only ever set, never cleared, so the caller must start it at false.
QString decodeCsvText(QByteArrayView bytes, bool &replaced)
{
    auto decodeWith = [&](QStringConverter::Encoding encoding, qsizetype skip) {
        // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
        // being held back for a further call.
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        // Invalid bytes stay U+FFFD: the rule makes them "?" and marks the row.
        QString text = decoder.decode(bytes.sliced(skip));
        replaced = replaced || decoder.hasError();
        return text;
    };
    // A byte-order mark settles the encoding: invalid bytes after it are marked, and Windows-1250
    // is not tried. The mark itself is skipped so that it does not become part of the first header
    // name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, 2);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    // The last argument keeps undefined bytes as U+FFFD, as the decoders above leave them.
    return decodeWindows1250(bytes, replaced, false);
}

// A doubled quote flips `quoted` twice and so changes nothing, and a line break inside quotes does
// not end the header. "Name;City, Region;Country" has two semicolons and one comma, so semicolon
// is chosen.
QChar detectSeparator(QStringView text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\n' || c == u'\r')
            break;
        else if (c == u',')
            ++commas;
        else if (c == u';')
            ++semicolons;
        else if (c == u'\t')
            ++tabs;
    }
    // On equal counts a comma beats both others, and a semicolon beats a tab.
    if (semicolons > commas && semicolons >= tabs)
        return u';';
    if (tabs > commas && tabs > semicolons)
        return u'\t';
    return u',';
}

namespace {

// The rows of CSV text fed in pieces of any size, each row handed on as soon
// as it ends; a field longer than MaxKeptField characters is cut as it is
// read, so that no row costs more than its kept fields, however long its line.
class CsvParser
{
public:
    using RowSink = std::function<bool(QStringList &&row)>; // false stops the parse

    CsvParser(QChar separator, RowSink sink) : m_separator(separator), m_sink(std::move(sink)) {}

    qsizetype lineNumber() const { return m_line; }
    bool stopped() const { return m_stopped; }

    // False once the sink stopped the parse.
    bool feed(QStringView text)
    {
        for (qsizetype i = 0; i < text.size() && !m_stopped;) {
            if (step(text[i]))
                ++i;
        }
        return !m_stopped;
    }
    // The end of the text: false (with the line the field began on in
    // `openedOn`) when it ends inside a quoted field.
    bool finish(qsizetype &openedOn)
    {
        if (m_state == State::QuoteInQuoted) {
            m_state = State::Normal;
            m_fieldStarted = true;
        }
        if (m_state == State::Quoted || m_state == State::CrInQuoted) {
            openedOn = m_openedOn;
            return false;
        }
        if (!m_stopped && (!m_current.isEmpty() || !m_row.isEmpty() || m_fieldStarted))
            endRow();
        return true;
    }

private:
    enum class State { Normal, AfterCr, Quoted, QuoteInQuoted, CrInQuoted };

    void keep(QChar c)
    {
        if (m_current.size() < MaxKeptField)
            m_current.append(c);
    }
    void endRow()
    {
        m_row.append(std::exchange(m_current, QString()));
        m_fieldStarted = false;
        // A line with nothing on it is no row.
        QStringList row = std::exchange(m_row, QStringList());
        if (!(row.size() == 1 && row[0].isEmpty()) && !m_sink(std::move(row)))
            m_stopped = true;
    }
    // One character; false when it must be looked at again in the new state.
    bool step(QChar c)
    {
        switch (m_state) {
        case State::AfterCr:
            m_state = State::Normal;
            return c == u'\n'; // CR LF is one line end
        case State::CrInQuoted:
            m_state = State::Quoted;
            ++m_line; // a lone CR, or CR LF, counted once
            if (c != u'\n')
                return false;
            keep(c);
            return true;
        case State::QuoteInQuoted:
            if (c == u'"') {
                keep(c); // a doubled quote
                m_state = State::Quoted;
                return true;
            }
            m_state = State::Normal;
            m_fieldStarted = true;
            return false;
        case State::Quoted:
            if (c == u'"') {
                m_state = State::QuoteInQuoted;
            } else {
                keep(c);
                if (c == u'\r')
                    m_state = State::CrInQuoted;
                else if (c == u'\n')
                    ++m_line;
            }
            return true;
        case State::Normal:
            break;
        }
        if (c == u'"' && m_current.isEmpty() && !m_fieldStarted) {
            // A quoted field: up to the quote that no other quote follows.
            m_state = State::Quoted;
            m_openedOn = m_line;
        } else if (c == m_separator) {
            m_row.append(std::exchange(m_current, QString()));
            m_fieldStarted = false;
        } else if (c == u'\r' || c == u'\n') {
            ++m_line;
            endRow();
            if (c == u'\r')
                m_state = State::AfterCr;
        } else {
            keep(c);
            m_fieldStarted = true;
        }
        return true;
    }

    QChar m_separator;
    RowSink m_sink;
    State m_state = State::Normal;
    QStringList m_row;
    QString m_current;
    bool m_fieldStarted = false; // something of this field was read
    bool m_stopped = false;
    qsizetype m_line = 1;
    qsizetype m_openedOn = 0;
};

// The text of CSV bytes, a piece at a time, in the encoding decodeCsvText
// tells.
class CsvDecoder
{
public:
    explicit CsvDecoder(QByteArrayView bytes)
    {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            start(QStringConverter::Utf8, 3);
        else if (bytes.startsWith("\xFF\xFE"))
            start(QStringConverter::Utf16LE, 2);
        else if (bytes.startsWith("\xFE\xFF"))
            start(QStringConverter::Utf16BE, 2);
        else if (isValidUtf8(bytes))
            start(QStringConverter::Utf8, 0);
        else
            m_windows1250 = true;
    }
    qsizetype skip() const { return m_skip; }
    QString decode(QByteArrayView piece, bool &replaced)
    {
        if (m_windows1250)
            return decodeWindows1250(piece, replaced, false);
        QString text = m_decoder.decode(piece);
        // Invalid bytes stay U+FFFD: the rule makes them "?" and marks the row.
        replaced = replaced || m_decoder.hasError();
        return text;
    }

private:
    void start(QStringConverter::Encoding encoding, qsizetype skip)
    {
        m_decoder = QStringDecoder(encoding);
        m_skip = skip;
    }
    QStringDecoder m_decoder;
    qsizetype m_skip = 0;
    bool m_windows1250 = false;
};

constexpr qsizetype DecodedPiece = qsizetype(1) << 16; // bytes decoded at a time

} // namespace

// Without a progress function the parse cannot be cancelled, so false here means an unfinished
// quote.
bool parseCsvRows(QStringView text, QChar separator, QList<QStringList> &rows, qsizetype &line)
{
    bool cancelled = false;
    return parseCsvRows(text, separator, rows, line, {}, cancelled);
}

bool parseCsvRows(QStringView text, QChar separator, QList<QStringList> &rows, qsizetype &line,
                  const ReadProgress &progress, bool &cancelled)
{
    cancelled = false;
    rows.clear();
    CsvParser parser(separator, [&](QStringList &&row) {
        rows.append(std::move(row));
        return true;
    });
    for (qsizetype done = 0; done < text.size(); done += DecodedPiece) {
        if (progress && done > 0 && !progress(done, text.size())) {
            cancelled = true;
            rows.clear();
            return false;
        }
        parser.feed(text.sliced(done, std::min(DecodedPiece, text.size() - done)));
    }
    return parser.finish(line);
}

ReadOutcome readCsv(QByteArrayView bytes, const ColumnMap *map, const ReadProgress &progress, const ContactSink &sink)
{
    ReadOutcome outcome;
    bool replaced = false;
    CsvDecoder decoder(bytes);
    const QByteArrayView content = bytes.sliced(decoder.skip());
    // The first piece tells the separator (the header line is in it).
    qsizetype done = std::min(DecodedPiece, content.size());
    QString piece = decoder.decode(content.first(done), replaced);
    std::optional<ColumnMap> own;
    QList<ColumnRole> roles;
    bool haveHeader = false;
    auto takeRow = [&](QStringList &&row) {
        if (outcome.problem == ReadProblem::UnknownHeader) {
            outcome.firstRows.append(std::move(row));
            return outcome.firstRows.size() < ReadOutcome::FirstRowsShown;
        }
        if (!haveHeader) {
            haveHeader = true;
            outcome.header = std::move(row);
            own = map ? std::optional<ColumnMap>(*map) : ownLayout(outcome.header);
            if (map && !map->usable()) {
                outcome.problem = ReadProblem::BadColumnMap;
                return false;
            }
            if (!own) {
                if (!isKnownCsvHeader(outcome.header)) {
                    // The first rows are read on, for the column map to show.
                    outcome.problem = ReadProblem::UnknownHeader;
                    return true;
                }
                for (const QString &column : std::as_const(outcome.header))
                    roles.append(roleOf(column));
            }
            return true;
        }
        Contact contact = own ? contactFromMap(*own, row) : contactFromRoles(roles, row);
        if (!contact.groups.isEmpty())
            outcome.namesGroups = true;
        if (!sink) {
            outcome.contacts.append(std::move(contact));
            return true;
        }
        if (sink(std::move(contact)))
            return true;
        outcome.stopped = true;
        return false;
    };
    CsvParser parser(detectSeparator(piece), takeRow);
    for (;;) {
        if (!parser.feed(piece))
            break;
        piece.clear();
        if (done >= content.size())
            break;
        if (progress && !progress(done, content.size())) {
            outcome.contacts.clear();
            outcome.problem = ReadProblem::Cancelled;
            return outcome;
        }
        const qsizetype size = std::min(DecodedPiece, content.size() - done);
        piece = decoder.decode(content.sliced(done, size), replaced);
        done += size;
    }
    if (outcome.problem == ReadProblem::UnknownHeader && !parser.stopped()) {
        qsizetype ignored = 0;
        parser.finish(ignored); // a last row without a line end is one of the first rows too
    }
    if (outcome.problem != ReadProblem::None || outcome.stopped)
        return outcome;
    qsizetype line = 0;
    if (!parser.finish(line)) {
        outcome.contacts.clear();
        outcome.problem = ReadProblem::UnfinishedQuote;
        outcome.line = line;
        return outcome;
    }
    if (outcome.problem != ReadProblem::None || outcome.stopped)
        return outcome;
    if (!haveHeader)
        outcome.problem = ReadProblem::Empty;
    return outcome;
}

} // namespace karteko
