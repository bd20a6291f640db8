/*
 * Turns the header and rows of a CSV file into contacts in one of two ways. For another program's
 * layout, header texts become column roles, and a row's fields are gathered by role into name
 * parts, groups and addresses; the columns of one address meet in a numbered slot. With a column
 * map, a column is tied directly to one of the ten lines or to the group, and its text is taken as
 * it stands. Column maps also have two text forms, one listing every column and one only the
 * columns in use. Header matching ignores case and outer spaces.
 */
#include "exchange/csv_columns.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <map>

namespace karteko {
namespace {

// Slots 1 to 3 are also the kinds of address, and their order is the order of preference. From
// WebSlot on, a slot is only a number, and the kind comes from the address's own Type or Label
// field.
constexpr int HomeSlot = 1, WorkSlot = 2, OtherSlot = 3, WebSlot = 10;

// The names here must be in lower case, because they are looked up by what key() returns.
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

// Several headers share the Street piece on purpose: their values become the lines of one street
// text, in column order.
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
        {QStringLiteral("label"), Piece::Label},
    };
    return pieces;
}

QString key(const QString &header)
{
    return header.trimmed().toLower();
}

// A row may have fewer fields than the header; the missing ones read as empty.
QString field(const QStringList &row, qsizetype column)
{
    return column < row.size() ? row[column] : QString();
}

// Street texts are kept in a list since several columns may give one; of the other pieces a slot
// holds one value each, the last column's.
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
        // "Friends ::: * myContacts" adds only "Friends". The space after the star is part of the
        // test, so a group called "*Friends" is kept.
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
        // The subtraction gives places 0 to 4 only while these five roles follow one another in
        // the enum, in the order of the cases above. A role put between them would shift the parts
        // or write past the array.
        parts[int(role.role) - int(Role::Prefix)] = value;
        break;
    case Role::Organisation:
        // The first company column with a text wins; an empty one leaves the place to the next.
        if (contact.organisation.isEmpty())
            contact.organisation = value;
        break;
    case Role::Labels:
        addLabels(value, contact.groups);
        break;
    case Role::Address: {
        // This makes the slot even when the value is empty. addressFromColumns() later drops a
        // slot in which nothing was filled.
        AddressColumns &address = addresses[role.addressSlot];
        if (role.piece == Piece::Street)
            address.street.append(value);
        else
            address.pieces[role.piece] = value;
        break;
    }
    }
}

// A web address's kind by its Type or Label value ("Home", "* Work", several
// joined by " ::: "): home before work before any other.
int webAddressKind(const QString &value)
{
    // The smallest kind found wins: "* Work ::: Home" gives 2, then 1, and so home. A label such
    // as "Cottage" matches neither word and stays 3.
    int kind = OtherSlot;
    for (QString part : value.split(QStringLiteral(":::"))) {
        part = part.trimmed();
        if (part.startsWith(u'*'))
            part = part.mid(1).trimmed();
        if (part.compare(u"home", Qt::CaseInsensitive) == 0)
            kind = std::min(kind, HomeSlot);
        else if (part.compare(u"work", Qt::CaseInsensitive) == 0)
            kind = std::min(kind, WorkSlot);
    }
    return kind;
}

// The address of one slot's columns; none when every piece is empty.
std::optional<ContactAddress> addressFromColumns(int slot, const AddressColumns &columns)
{
    ContactAddress address;
    QStringList street;
    // Empty street columns are skipped so that they leave no blank lines in the joined text.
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
    // Type and Label do not count here: a numbered address that holds only "Home" as its type has
    // no address to keep.
    const bool empty = formatted.isEmpty() && address.street.isEmpty() && address.extended.isEmpty() &&
                       address.poBox.isEmpty() && address.locality.isEmpty() && address.postalCode.isEmpty() &&
                       address.region.isEmpty() && address.country.isEmpty();
    if (empty)
        return std::nullopt;
    int kind = slot;
    if (slot >= WebSlot) {
        // The kind in the older layout's Type column or the newer one's
        // Label: Home, Work, Other in any case; a label the user typed is
        // another address.
        const QString type = piece(Piece::Type);
        // Label is consulted only when Type is missing or blank.
        kind = webAddressKind(type.trimmed().isEmpty() ? piece(Piece::Label) : type);
    }
    address.home = kind == HomeSlot;
    address.work = kind == WorkSlot;
    address.preference = kind; // home first, else work, else other
    return address;
}

} // namespace

// Tries the most specific reading first: a known name header, a numbered address, a piece with its
// kind in front, then a bare piece. A header that fits none gives the role a new ColumnRole starts
// with.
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
            // "Address 2 - City" goes to slot 12. Numbers above 1000 share slot 1010, and one too
            // large for an int reads as 0 and goes to slot 10, so a numbered address cannot fall
            // into slots 1 to 3.
            result.addressSlot = WebSlot + qBound(0, match.captured(1).toInt(), 1000);
            result.piece = *piece;
        }
        return result;
    }
    static const std::pair<const char *, int> kinds[] = {
        {"home ", HomeSlot}, {"work ", WorkSlot}, {"business ", WorkSlot}, {"other ", OtherSlot}};
    // The space at the end of a prefix keeps "Homepage" from counting as a home column. "Work
    // City" and "Business City" fill the same slot.
    for (const auto &[prefix, slot] : kinds) {
        if (!name.startsWith(QLatin1String(prefix)))
            continue;
        const auto piece = addressPieces().constFind(name.mid(qsizetype(qstrlen(prefix))));
        if (piece != addressPieces().cend()) {
            result.role = Role::Address;
            result.addressSlot = slot;
            result.piece = *piece;
        }
        // The search ends even when the rest is no address piece, so "Home Phone" gets no role.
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
    // The map gets one item per header column, also for unknown ones, because contactFromMap()
    // finds a field by its position in the row.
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
    // "Name" and "Group" alone do not prove this layout, as other programs use such headers too;
    // at least one "Line n" column is needed.
    if (!anyLine)
        return std::nullopt;
    return map;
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
    // Set even when all ten lines are empty, which tells this contact from one built by roles.
    contact.ownLines = lines;
    return contact;
}

Contact contactFromRoles(const QList<ColumnRole> &roles, const QStringList &row)
{
    Contact contact;
    QString parts[5];
    std::map<int, AddressColumns> addresses;
    for (qsizetype c = 0; c < roles.size(); ++c)
        takeField(roles[c], field(row, c), contact, parts, addresses);
    // The list has five items even if the file has no name columns, so a part is found by its
    // position.
    contact.nameParts = {parts[0], parts[1], parts[2], parts[3], parts[4]};
    // The map runs through its slots in rising order: home, work, other, then the numbered
    // addresses. A slot without any text adds nothing.
    for (const auto &[slot, columns] : addresses)
        if (std::optional<ContactAddress> address = addressFromColumns(slot, columns))
            contact.addresses.append(std::move(*address));
    return contact;
}

int ColumnMap::lineOf(Holds holds)
{
    // Relies on Name and Line1 to Line9 following one another in the enum: Name gives 0, Line9
    // gives 9, and a group or unused column gives -1.
    return holds >= Holds::Name && holds <= Holds::Line9 ? int(holds) - int(Holds::Name) : -1;
}

ColumnMap::Holds ColumnMap::line(int n)
{
    // The reverse of lineOf(); a number outside 0 to 9 gives Nothing.
    return n >= 0 && n < 10 ? Holds(int(Holds::Name) + n) : Holds::Nothing;
}

// A map that fills only groups, or nothing, is not usable: it would give contacts with ten empty
// lines.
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
    // Besides what holdsText() writes, this takes any case, outer spaces, "0" for the name and an
    // empty item for an unused column. Anything else, such as "10", has no meaning and gives no
    // value.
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

// Writes an item for every column, so that position alone tells the column: "name,1,-,group" is a
// map of four. parseColumnMap() reads this form.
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
    // Starting with every column unused gives the map the header's length, whatever the text
    // holds.
    map.columns = QList<Holds>(columnCount, Holds::Nothing);
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(u':');
        bool number = false;
        const qsizetype c = item.left(colon).toLongLong(&number);
        const std::optional<Holds> holds = colon > 0 ? holdsOf(item.mid(colon + 1)) : std::nullopt;
        // A damaged item, or one for a column the header does not have, is skipped and the rest
        // still counts. With three columns, "0:name,7:2" sets only the first.
        if (number && holds && c >= 0 && c < columnCount)
            map.columns[c] = *holds;
    }
    return map;
}

std::optional<ColumnMap> parseColumnMap(const QString &text)
{
    ColumnMap map;
    // Empty items are kept because they stand for columns: "name,,1" has three, the middle one
    // unused. Unlike the remembered form, one unknown item rejects the whole text.
    for (const QString &raw : text.split(u',')) {
        const std::optional<ColumnMap::Holds> holds = holdsOf(raw);
        if (!holds)
            return std::nullopt;
        map.columns.append(*holds);
    }
    return map;
}

bool isKnownCsvHeader(const QStringList &header)
{
    if (ownLayout(header))
        return true;
    for (const QString &column : header) {
        const Role role = roleOf(column).role;
        // Only a display, first or last name column counts as a sign of a header; a company or
        // address column alone does not.
        if (role == Role::DisplayName || role == Role::First || role == Role::Last)
            return true;
    }
    return false;
}

// These texts must stay the ones ownLayout() recognises, or the program's own exports would no
// longer be read back line by line.
QStringList ownCsvHeader(bool withGroup)
{
    QStringList header{QStringLiteral("Name")};
    for (int i = 1; i < 10; ++i)
        header.append(QStringLiteral("Line %1").arg(i));
    if (withGroup)
        header.append(QStringLiteral("Group"));
    return header;
}

} // namespace karteko
