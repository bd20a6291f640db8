#include "exchange/csv_reader.h"

#include "exchange/charsets.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <functional>
#include <map>
#include <utility>

namespace karteko {
namespace {

// How much of one field is kept; the rest of a longer one is passed over.
constexpr qsizetype MaxKeptField = qsizetype(1) << 20;

enum class Piece { Formatted, Street, Extended, PoBox, City, Code, Region, Country, Type };

enum class Role { None, DisplayName, Prefix, First, Middle, Last, Suffix, Organisation, Labels, Address };

struct ColumnRole
{
    Role role = Role::None;
    int addressSlot = 0; // Address: 1 home, 2 work, 3 other, 10 + n web address n
    Piece piece = Piece::Street;
};

constexpr int HomeSlot = 1, WorkSlot = 2, OtherSlot = 3, WebSlot = 10;

const QHash<QString, Role> &nameRoles()
{
    static const QHash<QString, Role> roles{
        {QStringLiteral("name"), Role::DisplayName},
        {QStringLiteral("display name"), Role::DisplayName},
        {QStringLiteral("title"), Role::Prefix},
        {QStringLiteral("name prefix"), Role::Prefix},
        {QStringLiteral("first name"), Role::First},
        {QStringLiteral("given name"), Role::First},
        {QStringLiteral("middle name"), Role::Middle},
        {QStringLiteral("additional name"), Role::Middle},
        {QStringLiteral("last name"), Role::Last},
        {QStringLiteral("family name"), Role::Last},
        {QStringLiteral("suffix"), Role::Suffix},
        {QStringLiteral("name suffix"), Role::Suffix},
        {QStringLiteral("company"), Role::Organisation},
        {QStringLiteral("organization"), Role::Organisation},
        {QStringLiteral("organisation"), Role::Organisation},
        {QStringLiteral("organization name"), Role::Organisation},
        {QStringLiteral("organization 1 - name"), Role::Organisation},
        {QStringLiteral("group membership"), Role::Labels},
        {QStringLiteral("labels"), Role::Labels},
    };
    return roles;
}

const QHash<QString, Piece> &addressPieces()
{
    // After "Home ", "Work ", "Business " or "Other ", or alone.
    static const QHash<QString, Piece> pieces{
        {QStringLiteral("address"), Piece::Street},  {QStringLiteral("address 2"), Piece::Street},
        {QStringLiteral("street"), Piece::Street},   {QStringLiteral("street 2"), Piece::Street},
        {QStringLiteral("street 3"), Piece::Street}, {QStringLiteral("city"), Piece::City},
        {QStringLiteral("state"), Piece::Region},    {QStringLiteral("zipcode"), Piece::Code},
        {QStringLiteral("zip code"), Piece::Code},   {QStringLiteral("postal code"), Piece::Code},
        {QStringLiteral("country"), Piece::Country}, {QStringLiteral("country/region"), Piece::Country},
        {QStringLiteral("po box"), Piece::PoBox},    {QStringLiteral("formatted address"), Piece::Formatted},
    };
    return pieces;
}

const QHash<QString, Piece> &webPieces()
{
    // After "Address n - ".
    static const QHash<QString, Piece> pieces{
        {QStringLiteral("formatted"), Piece::Formatted},
        {QStringLiteral("street"), Piece::Street},
        {QStringLiteral("city"), Piece::City},
        {QStringLiteral("postal code"), Piece::Code},
        {QStringLiteral("region"), Piece::Region},
        {QStringLiteral("country"), Piece::Country},
        {QStringLiteral("extended address"), Piece::Extended},
        {QStringLiteral("po box"), Piece::PoBox},
        {QStringLiteral("type"), Piece::Type},
    };
    return pieces;
}

QString key(const QString &header)
{
    return header.trimmed().toLower();
}

ColumnRole roleOf(const QString &header)
{
    const QString name = key(header);
    ColumnRole result;
    if (const auto it = nameRoles().constFind(name); it != nameRoles().cend()) {
        result.role = *it;
        return result;
    }
    static const QRegularExpression web(QStringLiteral("^address (\\d+) - (.+)$"));
    if (const QRegularExpressionMatch match = web.match(name); match.hasMatch()) {
        const auto piece = webPieces().constFind(match.captured(2));
        if (piece != webPieces().cend()) {
            result.role = Role::Address;
            result.addressSlot = WebSlot + qBound(0, match.captured(1).toInt(), 1000);
            result.piece = *piece;
        }
        return result;
    }
    static const std::pair<const char *, int> kinds[] = {
        {"home ", HomeSlot}, {"work ", WorkSlot}, {"business ", WorkSlot}, {"other ", OtherSlot}};
    for (const auto &[prefix, slot] : kinds) {
        if (!name.startsWith(QLatin1String(prefix)))
            continue;
        const auto piece = addressPieces().constFind(name.mid(qsizetype(qstrlen(prefix))));
        if (piece != addressPieces().cend()) {
            result.role = Role::Address;
            result.addressSlot = slot;
            result.piece = *piece;
        }
        return result;
    }
    // A piece of an address with no kind named ("Street", "City"): the home
    // address, so that a plain list of addresses loses none of its columns.
    if (const auto piece = addressPieces().constFind(name); piece != addressPieces().cend()) {
        result.role = Role::Address;
        result.addressSlot = HomeSlot;
        result.piece = *piece;
    }
    return result;
}

// This program's own layout: "Name", "Line 1" to "Line 9", "Group".
std::optional<ColumnMap> ownLayout(const QStringList &header)
{
    ColumnMap map;
    bool anyLine = false;
    static const QRegularExpression line(QStringLiteral("^line ([1-9])$"));
    for (const QString &column : header) {
        const QString name = key(column);
        if (name == u"name") {
            map.columns.append(ColumnMap::Holds::Name);
        } else if (name == u"group") {
            map.columns.append(ColumnMap::Holds::Group);
        } else if (const QRegularExpressionMatch match = line.match(name); match.hasMatch()) {
            map.columns.append(ColumnMap::line(match.captured(1).toInt()));
            anyLine = true;
        } else {
            map.columns.append(ColumnMap::Holds::Nothing);
        }
    }
    if (!anyLine)
        return std::nullopt;
    return map;
}

QString field(const QStringList &row, qsizetype column)
{
    return column < row.size() ? row[column] : QString();
}

Contact contactFromMap(const ColumnMap &map, const QStringList &row)
{
    Contact contact;
    std::array<QString, 10> lines;
    for (qsizetype c = 0; c < map.columns.size(); ++c) {
        const ColumnMap::Holds holds = map.columns[c];
        if (const int line = ColumnMap::lineOf(holds); line >= 0)
            lines[size_t(line)] = field(row, c);
        else if (holds == ColumnMap::Holds::Group && !field(row, c).isEmpty())
            contact.groups.append(field(row, c));
    }
    contact.ownLines = lines;
    return contact;
}

struct AddressColumns
{
    QList<QString> street;
    std::map<Piece, QString> pieces;
};

// A "Labels" or "Group Membership" value: the groups it names, the system's
// own ("* myContacts") left out.
void addLabels(const QString &value, QStringList &groups)
{
    for (const QString &label : value.split(QStringLiteral(" ::: "))) {
        const QString trimmed = label.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1String("* ")))
            groups.append(trimmed);
    }
}

// One field into the contact by its column's role: the name parts (prefix,
// given, additional, family, suffix) and the address pieces are gathered for
// later.
void takeField(const ColumnRole &role, const QString &value, Contact &contact, QString (&parts)[5],
               std::map<int, AddressColumns> &addresses)
{
    switch (role.role) {
    case Role::None:
        break;
    case Role::DisplayName:
        contact.formattedName = value;
        break;
    case Role::Prefix:
    case Role::First:
    case Role::Middle:
    case Role::Last:
    case Role::Suffix:
        parts[int(role.role) - int(Role::Prefix)] = value;
        break;
    case Role::Organisation:
        if (contact.organisation.isEmpty())
            contact.organisation = value;
        break;
    case Role::Labels:
        addLabels(value, contact.groups);
        break;
    case Role::Address: {
        AddressColumns &address = addresses[role.addressSlot];
        if (role.piece == Piece::Street)
            address.street.append(value);
        else
            address.pieces[role.piece] = value;
        break;
    }
    }
}

// The address of one slot's columns; none when every piece is empty.
std::optional<ContactAddress> addressFromColumns(int slot, const AddressColumns &columns)
{
    ContactAddress address;
    QStringList street;
    for (const QString &s : columns.street)
        if (!s.isEmpty())
            street.append(s);
    address.street = street.join(u'\n');
    auto piece = [&](Piece p) {
        const auto it = columns.pieces.find(p);
        return it == columns.pieces.end() ? QString() : it->second;
    };
    address.extended = piece(Piece::Extended);
    address.poBox = piece(Piece::PoBox);
    address.locality = piece(Piece::City);
    address.postalCode = piece(Piece::Code);
    address.region = piece(Piece::Region);
    address.country = piece(Piece::Country);
    const QString formatted = piece(Piece::Formatted);
    if (!formatted.isEmpty())
        address.label = formatted;
    const bool empty = formatted.isEmpty() && address.street.isEmpty() && address.extended.isEmpty() &&
                       address.poBox.isEmpty() && address.locality.isEmpty() && address.postalCode.isEmpty() &&
                       address.region.isEmpty() && address.country.isEmpty();
    if (empty)
        return std::nullopt;
    int kind = slot;
    if (slot >= WebSlot) {
        const QString type = piece(Piece::Type).toLower();
        kind = type.contains(u"home") ? HomeSlot : type.contains(u"work") ? WorkSlot : OtherSlot;
    }
    address.home = kind == HomeSlot;
    address.work = kind == WorkSlot;
    address.preference = kind; // home first, else work, else other
    return address;
}

Contact contactFromRoles(const QList<ColumnRole> &roles, const QStringList &row)
{
    Contact contact;
    QString parts[5];
    std::map<int, AddressColumns> addresses;
    for (qsizetype c = 0; c < roles.size(); ++c)
        takeField(roles[c], field(row, c), contact, parts, addresses);
    contact.nameParts = {parts[0], parts[1], parts[2], parts[3], parts[4]};
    for (const auto &[slot, columns] : addresses)
        if (std::optional<ContactAddress> address = addressFromColumns(slot, columns))
            contact.addresses.append(std::move(*address));
    return contact;
}

} // namespace

int ColumnMap::lineOf(Holds holds)
{
    return holds >= Holds::Name && holds <= Holds::Line9 ? int(holds) - int(Holds::Name) : -1;
}

ColumnMap::Holds ColumnMap::line(int n)
{
    return n >= 0 && n < 10 ? Holds(int(Holds::Name) + n) : Holds::Nothing;
}

bool ColumnMap::usable() const
{
    for (Holds holds : columns)
        if (lineOf(holds) >= 0)
            return true;
    return false;
}

namespace {

QString holdsText(ColumnMap::Holds holds)
{
    if (holds == ColumnMap::Holds::Name)
        return QStringLiteral("name");
    if (holds == ColumnMap::Holds::Group)
        return QStringLiteral("group");
    if (const int line = ColumnMap::lineOf(holds); line > 0)
        return QString::number(line);
    return QStringLiteral("-");
}

std::optional<ColumnMap::Holds> holdsOf(const QString &raw)
{
    const QString item = raw.trimmed().toLower();
    if (item == u"name" || item == u"0")
        return ColumnMap::Holds::Name;
    if (item == u"group")
        return ColumnMap::Holds::Group;
    if (item.isEmpty() || item == u"-")
        return ColumnMap::Holds::Nothing;
    if (item.size() == 1 && item[0] >= u'1' && item[0] <= u'9')
        return ColumnMap::line(item[0].unicode() - u'0');
    return std::nullopt;
}

} // namespace

QString ColumnMap::toText() const
{
    QStringList items;
    for (Holds holds : columns)
        items.append(holdsText(holds));
    return items.join(u',');
}

QString ColumnMap::toRememberedText() const
{
    QStringList items;
    for (qsizetype c = 0; c < columns.size(); ++c)
        if (columns[c] != Holds::Nothing)
            items.append(QString::number(c) + u':' + holdsText(columns[c]));
    return items.join(u',');
}

ColumnMap ColumnMap::fromRememberedText(const QString &text, qsizetype columnCount)
{
    ColumnMap map;
    map.columns = QList<Holds>(columnCount, Holds::Nothing);
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(u':');
        bool number = false;
        const qsizetype c = item.left(colon).toLongLong(&number);
        const std::optional<Holds> holds = colon > 0 ? holdsOf(item.mid(colon + 1)) : std::nullopt;
        if (number && holds && c >= 0 && c < columnCount)
            map.columns[c] = *holds;
    }
    return map;
}

std::optional<ColumnMap> parseColumnMap(const QString &text)
{
    ColumnMap map;
    for (const QString &raw : text.split(u',')) {
        const std::optional<ColumnMap::Holds> holds = holdsOf(raw);
        if (!holds)
            return std::nullopt;
        map.columns.append(*holds);
    }
    return map;
}

QString decodeCsvText(QByteArrayView bytes, bool &replaced)
{
    auto decodeWith = [&](QStringConverter::Encoding encoding, qsizetype skip) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        // Invalid bytes stay U+FFFD: the rule makes them "?" and marks the row.
        QString text = decoder.decode(bytes.sliced(skip));
        replaced = replaced || decoder.hasError();
        return text;
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, 2);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeWindows1250(bytes, replaced, false);
}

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

bool isKnownCsvHeader(const QStringList &header)
{
    if (ownLayout(header))
        return true;
    for (const QString &column : header) {
        const Role role = roleOf(column).role;
        if (role == Role::DisplayName || role == Role::First || role == Role::Last)
            return true;
    }
    return false;
}

QStringList ownCsvHeader(bool withGroup)
{
    QStringList header{QStringLiteral("Name")};
    for (int i = 1; i < 10; ++i)
        header.append(QStringLiteral("Line %1").arg(i));
    if (withGroup)
        header.append(QStringLiteral("Group"));
    return header;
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
                    outcome.problem = ReadProblem::UnknownHeader;
                    return false;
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
