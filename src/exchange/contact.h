// A contact as another address book gives it, before it becomes ten lines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace karteko {

// One postal address of a contact, in the pieces the formats know.
struct ContactAddress
{
    QString poBox, extended, street, locality, region, postalCode, country;
    // The formatted address when the file gives one: its lines separated by
    // line breaks, exactly as the file holds them.
    std::optional<QString> label;
    bool home = false;
    bool work = false;
    int preference = NoPreference; // lower is preferred

    static constexpr int NoPreference = 1000;
};

struct Contact
{
    QString formattedName; // vCard FN, a spreadsheet's display-name column
    QStringList nameParts; // prefix, given, additional, family, suffix
    QString organisation;  // the first component of ORG, a company column
    QList<ContactAddress> addresses;
    QStringList groups; // CATEGORIES, a group column; an entry goes into each

    // This program's own layout (or a column map): the ten lines as the file
    // holds them, taken as they stand.
    std::optional<std::array<QString, 10>> ownLines;

    // Bytes that were invalid in the value's character set, or a malformed
    // quoted-printable escape, were read as "?".
    bool charactersReplaced = false;
};

} // namespace karteko
