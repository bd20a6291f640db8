// The exchange readers, writers and the ten-line rule: fixtures written from
// the formats' descriptions, round trips of random entries, every export read
// back by an independent reader, and files that must be refused.
#include "exchange/csv_reader.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_operations.h"
#include "exchange/ten_lines.h"
#include "exchange/vcard_reader.h"
#include "exchange/writers.h"

#include "book/entry_operations.h"
#include "exchange_test_data.h"
#include "storage/group_file.h"
#include "support/test_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTranslator>

using namespace karteko;

namespace {

// An entry's lines up to its last non-empty one.
QStringList usedLines(const AddressRecord &record)
{
    // Only the tail is trimmed, so an empty line between two used ones stays: name, "Petőfi utca
    // 3.", "", "4025 Debrecen" keeps all four. The emptiness test must come before last(), which
    // may not be called on an empty list; a record with no text at all gives an empty list.
    QStringList lines(record.lines.begin(), record.lines.end());
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Gives "", "S", "R" or "SR", always in that order, so that a table can hold the two flags of an
// entry as one short string.
QString marksOf(const ImportedEntry &entry)
{
    QString marks;
    if (entry.shortened)
        marks += u'S';
    if (entry.replaced)
        marks += u'R';
    return marks;
}

// A contact for which the rule yields no entry leaves no gap in the result; it only raises the
// counter. The counter is added to and never reset, so the caller starts it at zero, and a caller
// that does not pass one loses the count without notice.
QList<ImportedEntry> entriesOf(const ReadOutcome &outcome, int *skipped = nullptr)
{
    QList<ImportedEntry> entries;
    for (const Contact &contact : outcome.contacts) {
        if (std::optional<ImportedEntry> entry = entryFromContact(contact))
            entries.append(*entry);
        else if (skipped)
            ++*skipped;
    }
    return entries;
}

// In C++20 a u8 literal is of type char8_t, which does not convert to const char * by itself,
// hence the cast. The length is found by looking for the terminating NUL, so a fixture with a NUL
// inside cannot go through here.
QByteArray utf8(const char8_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text));
}
QString text(const char8_t *utf8Text)
{
    return QString::fromUtf8(utf8(utf8Text));
}

// QStringEncoder writes no byte-order mark unless asked to, so FF FE is put in front by hand. "A"
// becomes FF FE 41 00.
QByteArray utf16le(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
}

// The same with the high byte first: "A" becomes FE FF 00 41. The two helpers differ in nothing
// but the mark and the byte order, so a pair of rows using them tests the reader's choice between
// the two.
QByteArray utf16be(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16BE);
    return QByteArray("\xFE\xFF") + QByteArray(encoder.encode(text));
}

// Tries the import itself, since an installed interpreter says nothing about the module. A missing
// interpreter or one still running after 30 seconds makes waitForFinished fail; a failed import
// ends with a non-zero exit code. Each of these gives false.
bool independentReaderPresent()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import vobject")});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

// On a timeout or a non-zero exit the script's error output goes to the test log and a null
// document comes back. Its array() and object() are then empty, so the caller fails at its
// comparison of sizes or flags and needs no check of its own. The script's path is a string
// literal set by the build.
QJsonDocument readIndependently(const QStringList &arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(KARTEKO_INDEPENDENT_READER)} + arguments);
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput());
}

// Each row of a plan as "name|first line -> group": "*" the built-in group, a
// user group by its name, a group the import makes with " (new)".
QStringList planRows(const ImportPlan &plan, const GroupCatalogue &catalogue)
{
    // A group's catalogueIndex is 0 for the built-in group, n for catalogue.entries[n - 1], and
    // negative for one that is not in the catalogue yet. With "Munka" as the only entry, index 1
    // reads entries[0]. Testing for 0 and for positive first keeps the subtraction from reaching a
    // negative index.
    QStringList rows;
    for (qsizetype r = 0; r < plan.rows.size(); ++r) {
        const ImportGroup &group = plan.groups[plan.rows[r].target];
        const QString target = group.catalogueIndex == 0  ? QStringLiteral("*")
                               : group.catalogueIndex > 0 ? catalogue.entries[group.catalogueIndex - 1].name
                                                          : group.name + QStringLiteral(" (new)");
        // A contact with several targets has a row for each, so its text appears once per group. "
        // dup" comes last, which lets a test pick the duplicate rows out by that ending.
        rows.append(plan.line(r, 0) + u'|' + plan.line(r, 1) + QStringLiteral(" -> ") + target +
                    (plan.rows[r].duplicate ? QStringLiteral(" dup") : QString()));
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. Before a slot it looks for one of
// the same name with "_data" added, and then runs the test once for each row that one makes; a
// slot without such a partner runs once. A new table must therefore keep this naming.
class ExchangeCoreTest : public QObject
{
    Q_OBJECT
private slots:
    void fixtures_data();
    void fixtures();
    void badFiles_data();
    void badFiles();
    void hugeFileIsRefusedUnread();
    void storableText_data();
    void storableText();
    void longValuesAndManyLines();
    void roundTrips_data();
    void roundTrips();
    void independentReaders_data();
    void independentReaders();
    void foldingKeepsUtf8Whole();
    void insertionMatchesTheAddRule();
    void duplicatesAgainstTheGroupAndTheFile();
    void columnMaps();
    void progressAndCancel();
    void edgesOfTheRule_data();
    void edgesOfTheRule();
    void composedAndDecomposedGiveTheSameBytes_data();
    void composedAndDecomposedGiveTheSameBytes();
    void utf16VCardsReadLikeUtf8_data();
    void utf16VCardsReadLikeUtf8();
    void pluralsInThreeLanguages_data();
    void pluralsInThreeLanguages();
};

// Each fixture: the bytes of a file, and the entries the rule gives for it
// (lines up to the last used one, "|" between lines), with their marks and
// the group each names.
void ExchangeCoreTest::fixtures_data()
{
    // The column names and types must agree with the QFETCH lines of the test. expected, marks and
    // groups run in parallel, one string for each entry that comes out; skipped counts the
    // contacts that give none, which have no place in the lists.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("skipped");

    // Two addresses compete here and the HOME;PREF one wins over WORK. The "=" that ends
    // "Magyarorsz=" joins the next line on, and the bytes C3 A1 that follow make "á", giving
    // "Magyarország". The postal code goes before the city on one line.
    QTest::newRow("2.1 quoted-printable UTF-8, bare parameters, soft line break")
        << "phone.vcf"
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:2.1\r\n"
               "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Kov=C3=A1cs;J=C3=A1nos;;;\r\n"
               "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Kov=C3=A1cs J=C3=A1nos\r\n"
               "TEL;CELL;PREF:+36301234567\r\n"
               "ADR;WORK:;;Munka u. 1.;Budapest;;1011;\r\n"
               "ADR;HOME;PREF;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;F=C5=91 utca 1.;Budapest;;1011;Magyarorsz=\r\n"
               "=C3=A1g\r\n"
               "END:VCARD\r\n")
        << QStringList{utf8(u8"Kovács János|Fő utca 1.|1011 Budapest|Magyarország")} << QStringList{""}
        << QStringList{""} << 0;
    // The first card has no FN, so its name is made from N with the given name first. Its only
    // address is a work one, so the company takes the line under the name, without the department
    // after the semicolon. In the second card the street is not quoted-printable: the raw byte FC
    // is "ü" by the CHARSET parameter alone.
    QTest::newRow("2.1 quoted-printable ISO-8859-2 and Windows-1250, work address with its company")
        << "old.vcf"
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\n"
                      "N;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=A9t=FAr;J=E1n\n"
                      "ORG:Firma s.r.o.;Predaj\n"
                      "ADR;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-2:;;Hlavn=E1 5;Ko=B9ice;;04001;Slovensko\n"
                      "END:VCARD\n"
                      "BEGIN:VCARD\nVERSION:2.1\n"
                      "FN;CHARSET=WINDOWS-1250;ENCODING=QUOTED-PRINTABLE:Sz=F5ke Bal=E1zs\n"
                      "ADR;HOME;CHARSET=ISO-8859-1:;;M\xFCller Str. 3;Wien;;1010;\n"
                      "END:VCARD\n")
        << QStringList{utf8(u8"Ján Štúr|Firma s.r.o.|Hlavná 5|04001 Košice|Slovensko"),
                       utf8(u8"Szőke Balázs|Müller Str. 3|1010 Wien")}
        << QStringList{"", ""} << QStringList{"", ""} << 0;
    // "=ZZ" is not a pair of hex digits, so the "=" becomes "?" and the letters stay. DF followed
    // by "e" is not valid UTF-8 and also reads as "?". Both count as replaced, hence the "R". The
    // literal is split after \xDF because the "e" would otherwise be taken into the hex escape.
    QTest::newRow("2.1 malformed quoted-printable and bad UTF-8 read as ?")
        << "broken.vcf"
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:Bad=ZZName\r\n"
                      "ADR:;;Stra\xDF"
                      "e 1;;;;\r\nEND:VCARD\r\n")
        << QStringList{"Bad?ZZName|Stra?e 1"} << QStringList{"R"} << QStringList{""} << 0;
    // The "item1." before a property name must not hide the ADR. The photo's folded base64 has to
    // be passed over without disturbing what follows, and "\," is a comma of the street while the
    // bare comma in CATEGORIES separates two groups.
    QTest::newRow("3.0 property groups, a photo, categories, escaped comma")
        << "mail.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nagy;Péter;;Dr.;\r\nFN:Dr. Nagy Péter\r\n"
                u8"item1.ADR;TYPE=home:;;Kossuth Lajos u. 2.\\, fsz.;Szeged;;6720;Magyarország\r\n"
                u8"item1.X-ABLabel:Home\r\n"
                u8"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U\r\n"
                u8" Hh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwh\r\n"
                u8"CATEGORIES:Barátok,Munka\r\nEND:VCARD\r\n")
        << QStringList{utf8(u8"Dr. Nagy Péter|Kossuth Lajos u. 2., fsz.|6720 Szeged|Magyarország")} << QStringList{""}
        << QStringList{utf8(u8"Barátok|Munka")} << 0;
    // "home,pref" makes the second address win although it comes later. The LABEL spells the
    // street "Petőfi utca 3." where the ADR has "Petőfi u. 3.", so the expected text proves which
    // of the two was used. The empty line inside the label is kept.
    QTest::newRow("3.0 TYPE=pref chooses the address, its LABEL of the same type gives the lines")
        << "pref.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Horváth;Éva;;;\r\nFN:Horváth Éva\r\n"
                u8"ADR;TYPE=work:;;Váci út 10.;Budapest;;1132;\r\n"
                u8"LABEL;TYPE=work:Váci út 10.\\n1132 Budapest\r\n"
                u8"ADR;TYPE=home,pref:;;Petőfi u. 3.;Debrecen;;4025;\r\n"
                u8"LABEL;TYPE=home:Petőfi utca 3.\\n\\n4025 Debrecen\r\nEND:VCARD\r\n")
        << QStringList{utf8(u8"Horváth Éva|Petőfi utca 3.||4025 Debrecen")} << QStringList{""} << QStringList{""} << 0;
    // With PREF the lower number wins, so the work address is taken and brings its company along.
    // In a quoted parameter ":" ";" and "," are plain text, "^n" is a line break, "^'" a double
    // quote and "^^" a caret. In the second card d^'e^^ \\f thus reads as d"e^ \f.
    QTest::newRow("4.0 LABEL parameters and PREF, a quote in the name, the company on a work address")
        << "web.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Szabó \"Öcsi\" Gábor\r\nORG:Acme Kft.;Gyártás\r\n"
                u8"ADR;TYPE=home;PREF=2:;;Rákóczi út 5.;Eger;;3300;\r\n"
                u8"ADR;TYPE=work;PREF=1;LABEL=\"Ipari park 7.\\n3300 Eger^nHungary\":;;Ipari park 7.;Eger;;3300;\r\n"
                u8"END:VCARD\r\n"
                u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Labelled\r\n"
                u8"ADR;LABEL=\"a: b; c, d^'e^^ \\\\f\":;;x;;;;\r\nEND:VCARD\r\n")
        << QStringList{utf8(u8"Szabó \"Öcsi\" Gábor|Acme Kft.|Ipari park 7.|3300 Eger|Hungary"),
                       "Labelled|a: b; c, d\"e^ \\f"}
        << QStringList{"", ""} << QStringList{"", ""} << 0;
    // Unfolding takes away the line break and the tab after it, so "Hossz" and "ú Anna" join with
    // nothing between them. The second card has an empty FN and is named by its organisation. The
    // third has only a telephone number, which gives no entry, and is the one counted as skipped.
    QTest::newRow("4.0 in lower case, LF, folded with a tab; no name but an organisation; an empty card")
        << "lower.vcf"
        << utf8(u8"begin:vcard\nversion:4.0\nfn:Hossz\n\tú Anna\nadr;type=HOME:;;Fő tér 1;Pécs;;7621;\nend:vcard\n"
                u8"BEGIN:VCARD\nVERSION:4.0\nFN:\nORG:Csak Cég Zrt.\nEND:VCARD\n"
                u8"BEGIN:VCARD\nVERSION:4.0\nFN:\nTEL:123\nEND:VCARD\n")
        << QStringList{utf8(u8"Hosszú Anna|Fő tér 1|7621 Pécs"), utf8(u8"Csak Cég Zrt.")} << QStringList{"", ""}
        << QStringList{"", ""} << 1;
    // Windows-1250 has no "è" or "Ñ", so they fall back to "e" and "N", while "ú", "É" and the
    // curved apostrophe stay. Each of the five Cyrillic letters becomes one "?". The byte-order
    // mark in front must not keep BEGIN:VCARD from being recognised.
    QTest::newRow("vCard with a byte-order mark, an accent Windows-1250 lacks, a character it lacks wholly")
        << "bom.vcf"
        << utf8(u8"\uFEFFBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Crème Ñandú Жанна\r\nN:;;;;\r\n"
                u8"ADR:;;Rue de l’Église;Paris;;75001;France\r\nEND:VCARD\r\n")
        << QStringList{utf8(u8"Creme Nandú ?????|Rue de l’Église|75001 Paris|France")} << QStringList{"R"}
        << QStringList{""} << 0;
    QTest::newRow("CSV, this program's own layout with groups, quoted fields")
        << "own.csv"
        << utf8(u8"\uFEFFName,Line 1,Line 2,Line 3,Group\r\n"
                u8"Kiss Anna,\"Fő u. 1, 2. em.\",,Budapest,Barátok\r\n"
                u8"\"Idéző \"\"Jel\"\"\",x,,,\r\n")
        << QStringList{utf8(u8"Kiss Anna|Fő u. 1, 2. em.||Budapest"), utf8(u8"Idéző \"Jel\"|x")} << QStringList{"", ""}
        << QStringList{utf8(u8"Barátok"), ""} << 0;
    // The header sets the width at three columns. A row with fewer cells leaves the rest empty;
    // the surplus "három" and "négy" of the long row are dropped, and that does not mark the entry
    // as shortened.
    QTest::newRow("CSV, own layout with semicolons, a short row and a long one")
        << "semi.csv" << utf8(u8"Name;Line 1;Line 2\r\nRövid;egy\r\nHosszú;egy;kettő;három;négy\r\n")
        << QStringList{utf8(u8"Rövid|egy"), utf8(u8"Hosszú|egy|kettő")} << QStringList{"", ""} << QStringList{"", ""}
        << 0;
    // The first row has an empty Name, so the name comes from its parts, and with no formatted
    // address the lines come from the street, city and postal code. The second uses the formatted
    // address, split at its line break. Membership parts that begin with "* " belong to the
    // service itself: "* myContacts ::: Család" leaves "Család", and "* starred" alone leaves
    // nothing.
    QTest::newRow("CSV, web contacts: Given/Family Name, groups in Group Membership, formatted address")
        << "contacts.csv"
        << utf8(u8"Name,Given Name,Additional Name,Family Name,Group Membership,Organization 1 - Name,"
                u8"Address 1 - Type,Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,"
                u8"Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address\r\n"
                u8",Éva,,Tóth,* myContacts ::: Család,,Home,,Béke tér 4.,Győr,,,9021,Magyarország,\r\n"
                u8"Varga Béla,,,,* starred,Cég Bt.,Work,\"Fő utca 9.\n8200 Veszprém\",Fő utca 9.,Veszprém,,,8200,,\r\n")
        << QStringList{utf8(u8"Éva Tóth|Béke tér 4.|9021 Győr|Magyarország"),
                       utf8(u8"Varga Béla|Cég Bt.|Fő utca 9.|8200 Veszprém")}
        << QStringList{"", ""} << QStringList{utf8(u8"Család"), ""} << 0;
    // This layout has no full name column: first, middle and last name are joined in that order.
    // Labels uses the same " ::: " separator as Group Membership, here with the service's own part
    // in second place.
    QTest::newRow("CSV, web contacts: First/Middle/Last Name and Labels")
        << "contacts2.csv"
        << utf8(u8"First Name,Middle Name,Last Name,Labels,Address 1 - Street,Address 1 - City,"
                u8"Address 1 - Postal Code\r\nJános,Pál,Fekete,Munka ::: * myContacts,Ady E. u. 2.,Pécs,7621\r\n")
        << QStringList{utf8(u8"János Pál Fekete|Ady E. u. 2.|7621 Pécs")} << QStringList{""} << QStringList{"Munka"}
        << 0;
    // The header names no home, work or other, and the columns still have to be recognised as an
    // address. The country column gives the last line.
    QTest::newRow("CSV, address columns without a kind: the home address")
        << "plain.csv"
        << utf8(u8"Name,Street,City,Postal Code,Country\r\nKovács Anna,Fő utca 1.,Budapest,1011,Magyarország\r\n")
        << QStringList{utf8(u8"Kovács Anna|Fő utca 1.|1011 Budapest|Magyarország")} << QStringList{""}
        << QStringList{""} << 0;
    // Péter's home columns are all empty, so the work address is used, led by its organisation,
    // with the state on a line between city and country. Anna has both addresses: the home one
    // wins and the organisation is left out. Her name comes from Display Name, "Kis Anna", and not
    // from first and last name joined.
    QTest::newRow("CSV, the mail program layout: a work address gets the organisation")
        << "mail.csv"
        << utf8(u8"First Name,Last Name,Display Name,Nickname,Primary Email,Home Address,Home Address 2,Home City,"
                u8"Home State,Home ZipCode,Home Country,Work Address,Work Address 2,Work City,Work State,"
                u8"Work ZipCode,Work Country,Organization\r\n"
                u8"Péter,Kiss,,,p@example.org,,,,,,,Irodaház 2.,3. emelet,Szeged,Csongrád,6720,Magyarország,"
                u8"Kiss és Társa\r\n"
                u8"Anna,Kis,Kis Anna,,,Ház u. 1.,,Vác,,2600,,Iroda u. 2.,,Budapest,,1000,,Kis Anna\r\n")
        << QStringList{utf8(u8"Péter Kiss|Kiss és Társa|Irodaház 2.|3. emelet|6720 Szeged|Csongrád|Magyarország"),
                       utf8(u8"Kis Anna|Ház u. 1.|2600 Vác")}
        << QStringList{"", ""} << QStringList{"", ""} << 0;
    // The three rows go down the order of choice: business alone, with its company; home before
    // business and before other, without the company; and other when nothing else is filled in.
    // Empty middle name, title and suffix cells must leave no double blanks in the name.
    QTest::newRow("CSV, the office suite layout: title and suffix, business, home before business")
        << "office.csv"
        << utf8(u8"Title,First Name,Middle Name,Last Name,Suffix,Company,Home Street,Home Street 2,Home Street 3,"
                u8"Home City,Home State,Home Postal Code,Home Country/Region,Business Street,Business City,"
                u8"Business Postal Code,Business Country/Region,Other Street,Other City\r\n"
                u8"Ing.,Ján,,Novák,PhD.,Stavby a.s.,,,,,,,,Mlynská 10,Bratislava,81105,Slovensko,,\r\n"
                u8",Mária,,Kováčová,,Firma,Domová 1,byt 4,,Nitra,,94901,,Pracovná 2,Nitra,,,Iná 3,Žilina\r\n"
                u8",Iná,,Adresa,,,,,,,,,,,,,,Iná 3,Žilina\r\n")
        << QStringList{utf8(u8"Ing. Ján Novák PhD.|Stavby a.s.|Mlynská 10|81105 Bratislava|Slovensko"),
                       utf8(u8"Mária Kováčová|Domová 1|byt 4|94901 Nitra"), utf8(u8"Iná Adresa|Iná 3|Žilina")}
        << QStringList{"", "", ""} << QStringList{"", "", ""} << 0;
    // There is no byte-order mark and the bytes are not valid UTF-8, so the file is read as
    // Windows-1250, where D5 is "Ő" and 9A is "š". 81 has no character there and becomes "?", so
    // the second row alone is marked. The literals are split where the next letter would be taken
    // as another hex digit.
    QTest::newRow("CSV in Windows-1250, with a byte it leaves undefined")
        << "ansi.csv"
        << QByteArray("Name,Line 1\r\n\xD5rsi \xC1gnes,P\xE9"
                      "cs\r\nX\x81Y,\x9A"
                      "af\xE1rik\r\n")
        << QStringList{utf8(u8"Őrsi Ágnes|Pécs"), utf8(u8"X?Y|šafárik")} << QStringList{"", "R"} << QStringList{"", ""}
        << 0;
    // The separator is a tab here, yet the tab between quotes is part of the street. It is stored
    // as a blank, "Štúrova 5 A", and this change does not count as a replaced character.
    QTest::newRow("CSV in UTF-16 LE with tabs")
        << "wide.csv"
        << utf16le(QString::fromUtf8(utf8(u8"Name\tLine 1\tLine 2\r\nŽofia Ďurišová\t\"Štúrova 5\tA\"\tTrnava\r\n")))
        << QStringList{utf8(u8"Žofia Ďurišová|Štúrova 5 A|Trnava")} << QStringList{""} << QStringList{""} << 0;
    // The reader finds escapes and separators in a value's bytes: a character
    // set whose multibyte characters hold the backslash's byte (Shift_JIS
    // "\x83\x5C" is one letter) is decoded before they are looked for.
    QTest::newRow("Shift_JIS, a letter whose second byte is a backslash's")
        << "jis.vcf"
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                      "FN;CHARSET=Shift_JIS:\x83\x5C\x83\x6D\r\n"
                      "ADR;CHARSET=Shift_JIS:;;\x83\x5C;Town\\;Region;;1000;\r\n"
                      "END:VCARD\r\n")
        << QStringList{QStringLiteral("??|?|1000 Town;Region")} << QStringList{"R"} << QStringList{""} << 0;
    // Parameters on a folded line, a value going on over soft line breaks,
    // a quoted parameter value with text after its quote, and properties the
    // rule never reads (their values unlooked-at) between the kept ones.
    QTest::newRow("folded parameters, soft line breaks, text after a quote")
        << "mixed.vcf"
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=\r\nEND:VCARD=\r\nb\r\n"
                      "FN;CHA\r\n RSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Kov=C3=A1=\r\ncs J=C3=\r\n A1nos\r\n"
                      "X-UNKNOWN;FOO=\"bar\":baz\r\n"
                      "ADR;TYPE=\"work\"x;TYPE=\"home,pref\":;;Utca 1.;V\\,\\;ros;;;\r\n"
                      "CATEGORIES:One\\,Two,Three\r\n"
                      "END:VCARD\r\n")
        << QStringList{utf8(u8"Kovács János|Utca 1.|V,;ros")} << QStringList{""} << QStringList{"One,Two|Three"} << 0;
    // Besides the byte order this row ends its lines with LF alone.
    QTest::newRow("CSV in UTF-16 BE") << "wide-be.csv"
                                      << utf16be(QString::fromUtf8(utf8(u8"Name,Line 1\nŐz Ödön,Ó utca\n")))
                                      << QStringList{utf8(u8"Őz Ödön|Ó utca")} << QStringList{""} << QStringList{""}
                                      << 0;
}

// Runs one file through both steps: the bytes become contacts, the contacts become entries. The
// lists are compared whole and the text first, so a missing, additional or misplaced entry shows
// up as text before the marks and groups are looked at.
void ExchangeCoreTest::fixtures()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, groups);
    QFETCH(int, skipped);

    // The name matters as well as the bytes, because its ending takes part in how the content is
    // judged. Nothing is written to the disk here.
    const ReadOutcome outcome = readExchangeBytes(bytes, fileName);
    QVERIFY2(outcome.ok(), qPrintable(ExchangeTexts::problem(outcome, fileName)));
    int skippedNow = 0;
    const QList<ImportedEntry> entries = entriesOf(outcome, &skippedNow);
    QStringList got, gotMarks, gotGroups;
    for (const ImportedEntry &entry : entries) {
        got.append(usedLines(entry.record).join(u'|'));
        gotMarks.append(marksOf(entry));
        gotGroups.append(entry.groups.join(u'|'));
    }
    QCOMPARE(got, expected);
    QCOMPARE(gotMarks, marks);
    QCOMPARE(gotGroups, groups);
    QCOMPARE(skippedNow, skipped);
}

void ExchangeCoreTest::badFiles_data()
{
    // problem is kept as an int so that the enum need not be registered as a type for the table.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("words"); // what the message must say

    // 7919 is odd, so over any 256 successive values of i the low byte of the product takes each
    // value once; the 4096 bytes hold every value 16 times, NUL among them. The largest product,
    // 4095 * 7919, is about 32 million and fits an int.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) & 0xFF));
    QTest::newRow("binary") << "photo.csv" << binary << int(ReadProblem::Binary) << "not text";
    // Control characters alone have to be enough for this verdict, without the help of a NUL byte.
    QTest::newRow("binary, no NUL") << "x.csv" << QByteArray("\x01\x02\x03\x04 PK\x05\x06") << int(ReadProblem::Binary)
                                    << "not text";
    QTest::newRow("empty") << "none.vcf" << QByteArray() << int(ReadProblem::Empty) << "empty";
    // Blanks and line ends are not content, so this is an empty file and not one with an unknown
    // header.
    QTest::newRow("blanks only") << "none.csv" << QByteArray(" \r\n\r\n\t") << int(ReadProblem::Empty) << "empty";
    // The mark has to be taken off before the file is tested for being empty; its three bytes
    // would otherwise count as content.
    QTest::newRow("byte-order mark only")
        << "bom.csv" << QByteArray("\xEF\xBB\xBF") << int(ReadProblem::Empty) << "empty";
    QTest::newRow("card without END:VCARD")
        << "cut.vcf"
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:B\r\n"
                      "BEGIN:VCARD\r\nFN:C\r\nEND:VCARD\r\n")
        << int(ReadProblem::UnfinishedCard) << "line 5";
    // The text itself is the program's own CSV layout and would do under a .csv name. The ending
    // .vcf makes it an error instead of a reason to try another format.
    QTest::newRow("a .vcf that is not vCard")
        << "list.vcf" << QByteArray("Name,Line 1\r\nA,B\r\n") << int(ReadProblem::NotVCard) << "BEGIN:VCARD";
    QTest::newRow("unclosed quote") << "open.csv" << QByteArray("Name,Line 1\r\nA,\"B\r\nC,D\r\n")
                                    << int(ReadProblem::UnfinishedQuote) << "line 2";
    QTest::newRow("unknown header") << "other.csv" << QByteArray("Foo,Bar\r\n1,2\r\n")
                                    << int(ReadProblem::UnknownHeader) << "header";
}

void ExchangeCoreTest::badFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(int, problem);
    QFETCH(QString, words);
    // A refusal is complete: even the whole card ahead of an unfinished one is not handed on, so a
    // caller cannot import half a file. The message must begin with the file's name and a colon
    // and hold the words that tell this problem from the others.
    const ReadOutcome outcome = readExchangeBytes(bytes, fileName);
    QCOMPARE(int(outcome.problem), problem);
    QVERIFY(outcome.contacts.isEmpty());
    const QString message = ExchangeTexts::problem(outcome, fileName);
    QVERIFY2(message.startsWith(fileName + u':'), qPrintable(message));
    QVERIFY2(message.contains(words), qPrintable(message));
    // For the unfinished card the count of whole cards before it is part of the message. In the
    // fixture that is the card of "A", so the singular form is expected.
    if (outcome.problem == ReadProblem::UnfinishedCard)
        QVERIFY2(message.contains(u"1 card before it was whole"), qPrintable(message));
}

void ExchangeCoreTest::hugeFileIsRefusedUnread()
{
    // A sparse 2 GiB file: refused by its size, without reading it.
    test::WorkFolder folder;
    QFile file(folder.filePath(QStringLiteral("huge.vcf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCARD\r\n");
    // The shift is done in qint64 because 2 << 30 is 2147483648, one more than a 32-bit int can
    // hold. resize() makes the file that long without writing the bytes between, and the first
    // line written before it makes the beginning look like a proper vCard.
    QVERIFY(file.resize(qint64(2) << 30));
    file.close();
    QElapsedTimer timer;
    timer.start();
    const ReadOutcome outcome = readExchangeFile(file.fileName());
    QCOMPARE(outcome.problem, ReadProblem::TooLarge);
    // The full path goes in, but the message starts with the bare file name.
    QVERIFY(ExchangeTexts::problem(outcome, file.fileName()).startsWith(u"huge.vcf: "));
    QVERIFY(timer.elapsed() < 5000); // never read: a read would need gigabytes of memory first
    // The two other refusals that come before any content is read: a path where nothing is, and
    // one that is a folder and not a regular file.
    QCOMPARE(readExchangeFile(folder.filePath(QStringLiteral("absent.csv"))).problem, ReadProblem::Missing);
    QCOMPARE(readExchangeFile(folder.path()).problem, ReadProblem::NotRegular);
}

void ExchangeCoreTest::storableText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("storable accents stay")
        << text(u8"árvíztűrő tükörfúrógép ŐÚŰ čšžľťňďŕĺô") << text(u8"árvíztűrő tükörfúrógép ŐÚŰ čšžľťňďŕĺô") << false;
    // Each letter is judged by itself: "â", "î" and "ç" are in Windows-1250 and stay, while "à",
    // "ê", "ñ" or "å" lose their accent. One letter changed is enough to set the flag for the
    // whole text.
    QTest::newRow("accents the code page lacks") << text(u8"àèìòùâêîûñÑãõåÅç") << text(u8"aeiouâeîunNaoaAç") << true;
    // "a" with a separate acute is first put together to "á", which is storable. "e" with a grave
    // gives "è", which is not, and falls back to "e". The flag is set for the second letter only;
    // putting a letter together does not count as a replacement.
    QTest::newRow("decomposed input") << text(u8"a\u0301e\u0300") << text(u8"áe") << true;
    // The emoji is two UTF-16 units but must give a single "?", so five characters in make five
    // out. "ø" has no decomposition into a letter and an accent, so there is no base letter to
    // fall back to, and "€" is in the code page.
    QTest::newRow("no base letter") << text(u8"Ж中€😀ø") << text(u8"??€??") << true;
    // A tab becomes a blank, but CR, LF and the other control characters vanish without leaving
    // one, so "b\r\nc" ends as "bc". None of this sets the flag. The literal is split so that \x01
    // does not take the "d" after it as a digit.
    QTest::newRow("tab, CR, LF and controls") << QString("a\tb\r\nc\x01"
                                                         "d\x7F")
                                              << "a bcd" << false;
    // Escaping is the writers' business. Here the characters must pass untouched, or a stored text
    // would change on its way through an import.
    QTest::newRow("the characters formats escape") << "& , ; : \\ \" ^ '"
                                                   << "& , ; : \\ \" ^ '" << false;
}

void ExchangeCoreTest::storableText()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(bool, replaced);
    bool wasReplaced = false;
    // The namespace has to be written out: inside the class the name storableText means the test
    // slot, which hides the function. The flag goes in by reference and is set by this call, so it
    // can be compared only afterwards.
    QCOMPARE(karteko::storableText(input, wasReplaced), output);
    QCOMPARE(wasReplaced, replaced);
}

void ExchangeCoreTest::longValuesAndManyLines()
{
    Contact contact;
    contact.formattedName = QString(60, u'N');
    ContactAddress address;
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    // Makes the first label line five characters longer than a line may be. The empty string
    // appended next is a trailing blank line, which must not show up as a loose ", " at the end of
    // the joined last line.
    lines[0] = QString(55, u'x');
    lines.append(QString());
    address.label = lines.join(u'\n');
    contact.addresses.append(address);
    const std::optional<ImportedEntry> entry = entryFromContact(contact);
    QVERIFY(entry);
    QCOMPARE(entry->record.lines[0], QString(50, u'N'));
    QCOMPARE(entry->record.lines[1], QString(50, u'x'));
    QCOMPARE(entry->record.lines[8], QStringLiteral("line 8"));
    // Ten lines less the name leave nine for twelve label lines. The first eight go to lines[1] to
    // lines[8] one to one, and whatever is left, the ninth to the twelfth, is joined with ", "
    // into lines[9].
    QCOMPARE(entry->record.lines[9], QStringLiteral("line 9, line 10, line 11, line 12"));
    // The name cut from 60 to 50 and the street from 55 to 50 characters set this flag. Cutting is
    // not replacing, so the other flag stays clear.
    QVERIFY(entry->shortened);
    QVERIFY(!entry->replaced);
    // A line break inside a stored line would split it in two, so not one may come through from
    // the label.
    for (const QString &line : entry->record.lines)
        QVERIFY(!line.contains(u'\n') && !line.contains(u'\r'));

    // Ten lines that fit: not marked.
    contact.formattedName = QString(50, u'N');
    lines = lines.mid(1, 9);
    address.label = lines.join(QStringLiteral("\r\n"));
    contact.addresses = {address};
    QVERIFY(!entryFromContact(contact)->shortened);
}

void ExchangeCoreTest::roundTrips_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("allGroups");
    const std::pair<const char *, ExchangeFormat> formats[] = {{"vCard 4.0", ExchangeFormat::VCard4},
                                                               {"vCard 3.0", ExchangeFormat::VCard3},
                                                               {"CSV comma", ExchangeFormat::CsvComma},
                                                               {"CSV semicolon", ExchangeFormat::CsvSemicolon}};
    // Four formats, each with and without a group column or property, make eight rows. The format
    // goes into the table as an int and is cast back in the test.
    for (const auto &[name, format] : formats) {
        QTest::addRow("%s, one group", name) << int(format) << false;
        QTest::addRow("%s, all groups", name) << int(format) << true;
    }
}

void ExchangeCoreTest::roundTrips()
{
    QFETCH(int, format);
    QFETCH(bool, allGroups);
    // The seed is fixed, so a failure can be repeated, and it differs from row to row: doubling
    // the format leaves the lowest place free for allGroups.
    QRandomGenerator random(20261222u + quint32(format) * 2 + allGroups);
    const QList<AddressRecord> entries = test::randomEntries(random, 400);
    // The names hold the characters that the formats use as separators, quotes and escapes, and
    // one is 26 letters long. The empty one makes every fourth entry belong to no group.
    const QStringList groupNames{QString(), utf8(u8"Barátok, \"régi\"; ^x"), QStringLiteral("Work\\Munka:"),
                                 QString(26, u'G')};
    QList<ExportItem> items;
    for (qsizetype i = 0; i < entries.size(); ++i)
        items.append({entries[i], allGroups ? groupNames[i % groupNames.size()] : QString()});

    const QByteArray bytes = exportBytes(items, ExchangeFormat(format), allGroups);
    // Relies on the two vCard formats standing before the CSV ones in the enum. A format put
    // between them would get the wrong file name here and in the test with the independent
    // readers.
    const QString fileName =
        format <= int(ExchangeFormat::VCard3) ? QStringLiteral("out.vcf") : QStringLiteral("out.csv");
    const ReadOutcome outcome = readExchangeBytes(bytes, fileName);
    QVERIFY2(outcome.ok(), qPrintable(ExchangeTexts::problem(outcome, fileName)));
    QCOMPARE(outcome.contacts.size(), items.size());
    int skipped = 0;
    const QList<ImportedEntry> back = entriesOf(outcome, &skipped);
    // Checked before the entries are compared one by one: a skipped contact would shift all that
    // follow it, and the loop would report the wrong entry.
    QCOMPARE(skipped, 0);
    QCOMPARE(back.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        // All ten lines are compared, the empty ones too, so a text that comes back on another
        // line is a failure. Joining the groups with "|" shows a name that was split at its own
        // comma: "Barátok" and the rest would come back as two.
        QCOMPARE(back[i].record.lines, items[i].record.lines);
        QCOMPARE(back[i].groups.join(u'|'), items[i].group);
        QVERIFY(!back[i].shortened && !back[i].replaced);
    }
}

void ExchangeCoreTest::independentReaders_data()
{
    // The same eight combinations serve both tests, so a format added there is also checked
    // against a foreign reader.
    roundTrips_data();
}

void ExchangeCoreTest::independentReaders()
{
    QFETCH(int, format);
    QFETCH(bool, allGroups);
    const bool vcard = format <= int(ExchangeFormat::VCard3);
    // Only the vCard rows depend on the module. The CSV rows run without this check and fail,
    // rather than being skipped, if the interpreter is not there.
    if (vcard && !independentReaderPresent())
        QSKIP("/usr/bin/python3 has no vobject module: install python3-vobject (scripts/install-deps.sh)");
    QRandomGenerator random(4711u + quint32(format));
    const QList<AddressRecord> entries = test::randomEntries(random, 120);
    QList<ExportItem> items;
    // The condition reads as (allGroups && i % 3 != 0): entries 0, 3, 6 and so on have no group,
    // the others one of two names ending in 1 or 2. Both names hold a comma, a semicolon, a
    // backslash and quotes, so the other reader must undo the escaping properly.
    for (qsizetype i = 0; i < entries.size(); ++i)
        items.append(
            {entries[i], allGroups && i % 3 ? utf8(u8"Csoport, ;\\ \"ő\"") + QString::number(i % 3) : QString()});
    test::WorkFolder folder;
    const QString name = vcard ? QStringLiteral("out.vcf") : QStringLiteral("out.csv");
    const QString path = folder.filePath(name);
    folder.write(name, exportBytes(items, ExchangeFormat(format), allGroups));

    if (vcard) {
        const QJsonArray cards = readIndependently({QStringLiteral("vcard"), path}).array();
        QCOMPARE(cards.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QJsonObject card = cards[i].toObject();
            const AddressRecord &record = items[i].record;
            QCOMPARE(card[u"version"].toString(), format == int(ExchangeFormat::VCard4) ? u"4.0" : u"3.0");
            QCOMPARE(card[u"fn"].toString(), record.name());
            const QString address = addressText(record);
            if (address.isEmpty()) {
                // An entry that is only a name must produce no address property at all, not one
                // with empty parts.
                QVERIFY(!card.contains(u"street"));
            } else {
                // The whole address is written as the street, because the ten free lines do not
                // say which of them is the city or the country. The formatted text stands beside
                // it: as a parameter of the address in version 4.0, as a LABEL property of its own
                // in 3.0.
                QCOMPARE(card[u"street"].toString(), address);
                if (format == int(ExchangeFormat::VCard4))
                    QCOMPARE(card[u"label_param"].toString(), address);
                else
                    QCOMPARE(card[u"label"].toString(), address);
            }
            // Version 3.0 demands an N property. The full name goes into its family part as it is,
            // since it cannot be divided reliably.
            if (format == int(ExchangeFormat::VCard3))
                QCOMPARE(card[u"n_family"].toString(), record.name());
            // The group must come back as exactly one category in spite of the comma in its name,
            // and without a group the property must be absent.
            if (items[i].group.isEmpty())
                QVERIFY(!card.contains(u"categories"));
            else
                QCOMPARE(card[u"categories"].toArray().toVariantList(), QVariantList{items[i].group});
        }
    } else {
        const QString separator = format == int(ExchangeFormat::CsvComma) ? QStringLiteral(",") : QStringLiteral(";");
        const QJsonObject csv = readIndependently({QStringLiteral("csv"), path, separator}).object();
        // The byte-order mark and the CR LF line ends are lost once a CSV parser has done its
        // work, so the script reports them apart from the rows.
        QVERIFY(csv[u"bom"].toBool());
        QVERIFY(csv[u"crlf"].toBool());
        const QJsonArray rows = csv[u"rows"].toArray();
        // One row more than there are entries: the header is rows[0], so entry i is found in
        // rows[i + 1].
        QCOMPARE(rows.size(), items.size() + 1);
        QStringList header = ownCsvHeader(allGroups);
        QCOMPARE(rows[0].toVariant().toStringList(), header);
        for (qsizetype i = 0; i < items.size(); ++i) {
            QStringList expected(items[i].record.lines.begin(), items[i].record.lines.end());
            // The group is the last column, after the ten lines, and it is there only when all
            // groups are exported. An entry without one still has its empty cell.
            if (allGroups)
                expected.append(items[i].group);
            QCOMPARE(rows[i + 1].toVariant().toStringList(), expected);
        }
    }
}

void ExchangeCoreTest::foldingKeepsUtf8Whole()
{
    // Names of two-byte letters at every offset against the 75-octet fold.
    for (int prefix = 0; prefix < 4; ++prefix) {
        AddressRecord record;
        // The name is always 49 letters, of which prefix take one byte and the rest two: 98 bytes
        // for 0, 95 for 3. Each step moves the following letters by one byte, so the fold falls
        // between two letters in one round and inside one in the next.
        record.lines[0] = QString(prefix, u'a') + QString(49 - prefix, QChar(0x0151)); // ő
        // Fifty two-byte letters on each of the nine lines make a text of over 900 bytes, which
        // has to be folded many times.
        for (int i = 1; i < 10; ++i)
            record.lines[size_t(i)] = QString(50, QChar(0x00E9)); // é
        const QByteArray bytes = writeVCards({{record, QString()}}, VCardVersion::V4);
        QVERIFY(bytes.endsWith("\r\n"));
        // Taking off the last LF keeps split() from returning an empty piece at the end. Every
        // piece still ends with its CR, which the loop demands and then removes before it measures
        // the 75 octets, as the line end does not count towards them.
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        for (const QByteArray &line : lines) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            const QByteArray content = line.chopped(1);
            QVERIFY2(content.size() <= 75, content.constData());
            QVERIFY(!content.contains('\r'));
            // A new decoder for each line: if a letter were cut, its second byte would stand in
            // the next line with nothing before it, and that is an error. One decoder for all
            // lines could carry the first byte over.
            QStringDecoder decoder(QStringDecoder::Utf8);
            // decode() only returns an object that converts when it is turned into a QString.
            // Without this variable nothing would be decoded and hasError() would have nothing to
            // report.
            const QString decoded = decoder.decode(content);
            Q_UNUSED(decoded);
            QVERIFY2(!decoder.hasError(), content.constData());
        }
        // Short and valid lines are not enough: unfolding must also give back the same text, with
        // no blank left over at the joins.
        const QList<ImportedEntry> back = entriesOf(readVCards(bytes));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].record.lines, record.lines);
    }
}

void ExchangeCoreTest::insertionMatchesTheAddRule()
{
    QRandomGenerator random(99);
    for (int round = 0; round < 40; ++round) {
        QList<AddressRecord> group;
        for (int i = 0; i < random.bounded(30); ++i) {
            AddressRecord record;
            // Only the names "A" to "E" are used, so equal names are common, and their order is
            // what this test is about. The number on the next line tells such entries apart.
            record.lines[0] = QString(QChar(u'A' + random.bounded(5)));
            record.lines[1] = QString::number(i);
            group.append(record);
        }
        // Every second round sorts the group, the others leave it as it was made, because both
        // ways of adding must also agree on a group that is out of order. The stable sort keeps
        // equal names in the order they were made.
        if (round % 2 == 0) // a group in name order, as the program keeps it
            std::stable_sort(group.begin(), group.end(),
                             [](const AddressRecord &a, const AddressRecord &b) { return a.name() < b.name(); });
        QList<AddressRecord> added;
        for (int i = 0; i < random.bounded(30); ++i) {
            AddressRecord record;
            // One letter more than in the group: an "F" sorts after every name already there,
            // which tests adding at the end.
            record.lines[0] = QString(QChar(u'A' + random.bounded(6)));
            record.lines[1] = QStringLiteral("new %1").arg(i);
            added.append(record);
        }
        std::optional<CurrentGroupTable> oneByOne = CurrentGroupTable::fromRecords(group);
        QVERIFY(oneByOne);
        // Each entry is added to the table the one before left behind, as a user would type them
        // in. Equal names among the new entries therefore settle their order one after another,
        // and the insertion in one go must reach the same sequence.
        for (const AddressRecord &record : added)
            oneByOne = addEntry(*oneByOne, record).table;
        QCOMPARE(insertInNameOrder(group, added), oneByOne->records());
    }
}

void ExchangeCoreTest::duplicatesAgainstTheGroupAndTheFile()
{
    test::WorkFolder folder;
    Disk disk;
    AddressRecord existing;
    existing.lines[0] = QStringLiteral("Old");
    existing.lines[1] = QStringLiteral("Street");
    QByteArray stored;
    QVERIFY(encodeGroupFile({existing}, stored));
    // This is the file of the built-in group, which the plan below is made for: its catalogue is
    // empty and its target is left at the defaults.
    folder.write(QStringLiteral("addr0000.dat"), stored);

    // Five rows for five cases: equal to the stored entry; new; the same again within the file; a
    // known name with another street; and a row with nothing in it, which gives no entry and is
    // counted as skipped.
    const QByteArray file("Name,Line 1\r\nOld,Street\r\nNew,Street\r\nNew,Street\r\nOld,Other\r\n,\r\n");
    const ReadOutcome outcome = readExchangeBytes(file, QStringLiteral("d.csv"));
    QVERIFY(outcome.ok());
    const ImportPlan plan = planImport(disk, GroupCatalogue{}, outcome.contacts, ImportTarget{});
    QCOMPARE(plan.rows.size(), 4);
    QCOMPARE(plan.skipped, 1);
    QList<bool> duplicates, checked;
    for (const ImportRow &row : plan.rows) {
        duplicates.append(row.duplicate);
        checked.append(row.checked);
    }
    QCOMPARE(duplicates, (QList<bool>{true, false, true, false}));
    // The exact opposite of the list before. A duplicate stays in the plan as a row but is not
    // ticked, so it is imported only if someone chooses it. Of two equal new rows the first is
    // ticked.
    QCOMPARE(checked, (QList<bool>{false, true, false, true}));
}

void ExchangeCoreTest::columnMaps()
{
    QCOMPARE(parseColumnMap(QStringLiteral("name,1,2,-,3"))->columns,
             (QList<ColumnMap::Holds>{ColumnMap::Holds::Name, ColumnMap::Holds::Line1, ColumnMap::Holds::Line2,
                                      ColumnMap::Holds::Nothing, ColumnMap::Holds::Line3}));
    // A blank item means the same as "-": the column is left out. 9 is the highest line number, as
    // the name takes the first of the ten lines, so 10 has to be refused, just as a word that
    // names no column.
    QCOMPARE(parseColumnMap(QStringLiteral("name, ,group,9"))->columns,
             (QList<ColumnMap::Holds>{ColumnMap::Holds::Name, ColumnMap::Holds::Nothing, ColumnMap::Holds::Group,
                                      ColumnMap::Holds::Line9}));
    QVERIFY(!parseColumnMap(QStringLiteral("name,10")));
    QVERIFY(!parseColumnMap(QStringLiteral("name,street")));
    // The text form must give the map back as it was typed, with "-" for a column left out.
    QCOMPARE(parseColumnMap(QStringLiteral("name,1,-,group"))->toText(), QStringLiteral("name,1,-,group"));

    const QByteArray bytes("Nev;Utca;Telefon;Varos\r\nKiss;Fo u. 1;123;Pecs\r\n");
    const ColumnMap map = *parseColumnMap(QStringLiteral("name,1,-,2"));
    const ReadOutcome outcome = readExchangeBytes(bytes, QStringLiteral("x.csv"), &map);
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.header, (QStringList{"Nev", "Utca", "Telefon", "Varos"}));
    const QList<ImportedEntry> entries = entriesOf(outcome);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(usedLines(entries[0].record), (QStringList{"Kiss", "Fo u. 1", "Pecs"}));
    // A map that keeps no column could only produce empty entries, so it is refused as a bad map
    // instead of giving an empty result.
    const ColumnMap nothing = *parseColumnMap(QStringLiteral("-,-"));
    QCOMPARE(readExchangeBytes(bytes, QStringLiteral("x.csv"), &nothing).problem, ReadProblem::BadColumnMap);
}

void ExchangeCoreTest::progressAndCancel()
{
    QRandomGenerator random(5);
    QList<ExportItem> items;
    for (const AddressRecord &record : test::randomEntries(random, 3000))
        items.append({record, QString()});
    for (ExchangeFormat format : {ExchangeFormat::VCard4, ExchangeFormat::CsvComma}) {
        const QByteArray bytes = exportBytes(items, format, false);
        const QString name = format == ExchangeFormat::VCard4 ? QStringLiteral("a.vcf") : QStringLiteral("a.csv");
        // Starts below zero so that a first report of 0 bytes done also counts as a step forward.
        qint64 last = -1;
        int calls = 0;
        bool inOrder = true;
        const ReadOutcome whole = readExchangeBytes(bytes, name, nullptr, [&](qint64 done, qint64 total) -> bool {
            // done has to rise with every call and may never pass total, so that a progress bar
            // neither stands still nor runs back.
            inOrder = inOrder && done > last && done <= total;
            last = done;
            ++calls;
            return true;
        });
        QVERIFY(inOrder);
        QVERIFY(whole.ok());
        QCOMPARE(whole.contacts.size(), items.size());
        // More than one call is needed for a reader to show progress or be stopped on the way; the
        // 3000 entries are there to make the file large enough for that.
        QVERIFY(calls > 1);
        // Returning false from the callback stops the reading. What was read up to then is thrown
        // away, and there is no message for it, since the user has asked for the stop.
        const ReadOutcome stopped = readExchangeBytes(bytes, name, nullptr, [&](qint64, qint64) { return false; });
        QCOMPARE(stopped.problem, ReadProblem::Cancelled);
        QVERIFY(stopped.contacts.isEmpty());
        QVERIFY(ExchangeTexts::problem(stopped, name).isEmpty());
    }
}

// The edges of the rule, through the plan both the window and the command line
// build: the web contacts layout's label column, a contact in several groups,
// and where a contact that names no group goes when each goes into the groups
// the file names.
void ExchangeCoreTest::edgesOfTheRule_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fileGroups");
    QTest::addColumn<QStringList>("expected");

    const QByteArray webHeader = "Name,Organization 1 - Name,Address 1 - Label,Address 1 - Street,Address 1 - City,"
                                 "Address 2 - Label,Address 2 - Street,Address 2 - City\r\n";
    // The organisation is missing from the expected text because it goes with a work address only.
    // The order of the columns does not matter: the home address stands second and still wins.
    QTest::newRow("web Label: Work in 1, Home in 2 gives the home address")
        << "contacts.csv"
        << QByteArray(webHeader + "Kiss Anna,Acme,Work,Iroda u. 1.,Budapest,Home,Otthon u. 2.,Vác\r\n") << false
        << QStringList{"Kiss Anna|Otthon u. 2. -> Munka"};
    // planRows shows only the name and the line after it. With a work address that line is the
    // organisation, which is how these rows reveal the kind that was chosen.
    QTest::newRow("web Label: a work address alone gets its organisation, in any case")
        << "contacts.csv"
        << QByteArray(webHeader + "Kiss Anna,Acme,WORK,Iroda u. 1.,Budapest,,,\r\n"
                                  "Nagy Béla,Cég,wOrK,Gyár u. 3.,Győr,,,\r\n")
        << false << QStringList{"Kiss Anna|Acme -> Munka", utf8(u8"Nagy Béla|Cég -> Munka")};
    // "Nyaraló" is none of the known kinds, so it ranks as other, and the work address wins
    // although it comes second.
    QTest::newRow("web Label: a custom label counts as other, after work")
        << "contacts.csv"
        << QByteArray(webHeader + utf8(u8"Kiss Anna,Acme,Nyaraló,Tó u. 9.,Siófok,work,Iroda u. 1.,Budapest\r\n"))
        << false << QStringList{"Kiss Anna|Acme -> Munka"};
    QTest::newRow("web Label: home in lower case before other")
        << "contacts.csv" << QByteArray(webHeader + "Kiss Anna,,Other,Egyik u. 1.,Pécs,home,Otthon u. 2.,Vác\r\n")
        << false << QStringList{"Kiss Anna|Otthon u. 2. -> Munka"};
    // The star in front of a kind is dropped before it is compared. Of several kinds joined with "
    // ::: " one "home" is enough: "Other ::: home" beats the plain work address of the same row.
    QTest::newRow("web Label: a starred kind, and several kinds joined")
        << "contacts.csv"
        << QByteArray(webHeader + "Kiss Anna,Acme,Other,Egyik u. 1.,Pécs,* Work,Iroda u. 1.,Budapest\r\n"
                                  "Nagy Béla,,Work,Gyár u. 3.,Győr,Other ::: home,Otthon u. 2.,Vác\r\n")
        << false << QStringList{"Kiss Anna|Acme -> Munka", utf8(u8"Nagy Béla|Otthon u. 2. -> Munka")};
    // Type and Label contradict each other on purpose. By Type the second address is the home one;
    // by Label it would be the first.
    QTest::newRow("web Type and Label together: the Type column counts")
        << "contacts.csv"
        << QByteArray("Name,Address 1 - Type,Address 1 - Label,Address 1 - Street,Address 2 - Type,Address 2 - Label,"
                      "Address 2 - Street\r\nKiss Anna,Work,Home,Iroda u. 1.,Home,Work,Otthon u. 2.\r\n")
        << false << QStringList{"Kiss Anna|Otthon u. 2. -> Munka"};
    // "Munka" is listed twice and gives one row. "Ügyfelek" is not in the catalogue, so the import
    // has to make it. The second card names no group and goes to the built-in one.
    QTest::newRow("CATEGORIES with several values: each group once, the one that exists and the new one")
        << "cards.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kovács János\r\nADR:;;Fő u. 1.;Pécs;;;\r\n"
                u8"CATEGORIES:Munka,Ügyfelek,Munka\r\nEND:VCARD\r\n"
                u8"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Senki\r\nADR:;;Sehol 1.;;;;\r\nEND:VCARD\r\n")
        << true
        << QStringList{utf8(u8"Kovács János|Fő u. 1. -> Munka"), utf8(u8"Kovács János|Fő u. 1. -> Ügyfelek (new)"),
                       "Senki|Sehol 1. -> *"};
    QTest::newRow("Group Membership with several parts, the system's own left out")
        << "contacts.csv"
        << utf8(u8"Name,Group Membership,Address 1 - Street\r\n"
                u8"Tóth Éva,Munka ::: * myContacts ::: Barátok,Béke tér 4.\r\n")
        << true
        << QStringList{utf8(u8"Tóth Éva|Béke tér 4. -> Munka"), utf8(u8"Tóth Éva|Béke tér 4. -> Barátok (new)")};
    // The first contact makes two rows, the second one. That one repeats an entry in "Munka" but
    // none in "Barátok", so duplicates are looked for in each target group by itself.
    QTest::newRow("Labels with several parts; the same entry twice in one group is a duplicate there only")
        << "contacts.csv"
        << utf8(u8"First Name,Last Name,Labels,Address 1 - Street\r\n"
                u8"Éva,Tóth,Barátok ::: Munka,Béke tér 4.\r\nÉva,Tóth,Munka,Béke tér 4.\r\n")
        << true
        << QStringList{utf8(u8"Éva Tóth|Béke tér 4. -> Barátok (new)"), utf8(u8"Éva Tóth|Béke tér 4. -> Munka"),
                       utf8(u8"Éva Tóth|Béke tér 4. -> Munka dup")};
    // With fileGroups off the two categories do not multiply the contact: it goes once into the
    // chosen group. It has no address, so nothing stands between the "|" and the arrow.
    QTest::newRow("several groups, but all into one group: once")
        << "cards.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kovács János\r\nCATEGORIES:Munka,Ügyfelek\r\nEND:VCARD\r\n")
        << false << QStringList{utf8(u8"Kovács János| -> Munka")};
    // Once the control characters are dropped nothing is left of the first category. It must
    // neither make a group with an empty name nor send the contact to the built-in group, since
    // "Munka" remains.
    QTest::newRow("a group of control characters alone names no group")
        << "cards.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Kovács János\r\nCATEGORIES:\u0001\u0002,Munka\r\nEND:VCARD\r\n")
        << true << QStringList{utf8(u8"Kovács János| -> Munka")};
}

void ExchangeCoreTest::edgesOfTheRule()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fileGroups);
    QFETCH(QStringList, expected);

    test::WorkFolder folder;
    Disk disk;
    GroupCatalogue catalogue;
    // "Munka" is catalogue entry 0 and therefore group 1 in the target below; group 0 is always
    // the built-in one.
    catalogue.entries = {{QStringLiteral("Munka"), QStringLiteral("addr0001.dat")}};
    const ReadOutcome outcome = readExchangeBytes(bytes, fileName);
    QVERIFY2(outcome.ok(), qPrintable(ExchangeTexts::problem(outcome, fileName)));
    // The shown group is the user group: a contact that names none still goes
    // into the built-in group when each goes where the file says.
    ImportTarget target;
    target.group = 1;
    target.fileGroups = fileGroups;
    const ImportPlan plan = planImport(disk, catalogue, outcome.contacts, target);
    QCOMPARE(planRows(plan, catalogue), expected);
    // Each target counts once.
    QCOMPARE(plan.checkedCount(), expected.size() - expected.filter(QStringLiteral(" dup")).size());
}

// The same names in the composed and the decomposed form (as some systems
// send accents) give the same stored bytes, every letter kept.
void ExchangeCoreTest::composedAndDecomposedGiveTheSameBytes_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("pattern"); // %1 the name, %2 the street
    const QString vcard = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%1\r\nADR:;;%2;;;;\r\nEND:VCARD\r\n");
    const QString csv = QStringLiteral("Name,Line 1\r\n%1,%2\r\n");
    QTest::newRow("vCard") << "a.vcf" << vcard;
    QTest::newRow("CSV, own layout") << "a.csv" << csv;
    QTest::newRow("web contacts CSV") << "a.csv" << QStringLiteral("Name,Address 1 - Street\r\n%1,%2\r\n");
}

void ExchangeCoreTest::composedAndDecomposedGiveTheSameBytes()
{
    QFETCH(QString, fileName);
    QFETCH(QString, pattern);
    test::WorkFolder folder;
    Disk disk;
    const QString names[][2] = {
        {text(u8"Kovács János"), text(u8"Čech Ľudovít")},
        {text(u8"Őrsi Ágnes Ű"), text(u8"Ďurišová Žofia Ŕ ň ť")},
    };
    // Every accented letter in these names is in Windows-1250, so none of them has a reason to
    // fall back to its base letter; a lost accent can only come from the form it arrived in.
    for (const auto &pair : names) {
        QByteArray stored[2];
        const QString::NormalizationForm forms[2] = {QString::NormalizationForm_C, QString::NormalizationForm_D};
        for (int f = 0; f < 2; ++f) {
            // Both placeholders are filled by one call of arg(), so the text put in for %1 is not
            // searched for %2.
            const QString file = pattern.arg(pair[0].normalized(forms[f]), pair[1].normalized(forms[f]));
            const ReadOutcome outcome = readExchangeBytes(file.toUtf8(), fileName);
            QVERIFY(outcome.ok());
            const ImportPlan plan = planImport(disk, GroupCatalogue{}, outcome.contacts, ImportTarget{});
            QCOMPARE(plan.rows.size(), 1);
            // The decomposed file, too, must show the composed name, and putting the letters
            // together must not mark the row as replaced.
            QCOMPARE(plan.line(0, 0), pair[0]);
            QCOMPARE(plan.line(0, 1), pair[1]);
            QVERIFY(!plan.rows[0].replaced);
            stored[f] = plan.stored;
        }
        // The comparison goes down to the bytes that would be written, because two texts that look
        // the same on the screen can still differ in their code points.
        QCOMPARE(stored[1], stored[0]);
    }
}

// A vCard in UTF-16, either byte order with its byte-order mark, reads as the
// same file in UTF-8 does.
void ExchangeCoreTest::utf16VCardsReadLikeUtf8_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("UTF-16 LE") << false;
    QTest::newRow("UTF-16 BE") << true;
}

void ExchangeCoreTest::utf16VCardsReadLikeUtf8()
{
    QFETCH(bool, bigEndian);
    // The emoji takes two units in UTF-16 and four bytes in UTF-8. It cannot be stored, so both
    // ways of reading must end in the same replacement and the same mark. The second card is a 4.0
    // one without any address.
    const QString card = text(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kovács;János;;;\r\nFN:Kovács János\r\n"
                              u8"ADR;TYPE=home:;;Fő u. 1.;Pécs;;7621;Magyarország\r\nCATEGORIES:Munka\r\n"
                              u8"END:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nFN:Štúr Ján 😀\r\nEND:VCARD\r\n");
    const ReadOutcome wide = readExchangeBytes(bigEndian ? utf16be(card) : utf16le(card), QStringLiteral("w.vcf"));
    QVERIFY2(wide.ok(), qPrintable(ExchangeTexts::problem(wide, QStringLiteral("w.vcf"))));
    const ReadOutcome narrow = readExchangeBytes(card.toUtf8(), QStringLiteral("n.vcf"));
    QVERIFY(narrow.ok());
    QCOMPARE(wide.contacts.size(), 2);
    const QList<ImportedEntry> a = entriesOf(wide), b = entriesOf(narrow);
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QCOMPARE(a[i].record.lines, b[i].record.lines);
        QCOMPARE(marksOf(a[i]), marksOf(b[i]));
    }
    // Comparing the two readings would not notice if both went wrong in the same way, so one entry
    // is also checked against a fixed text.
    QCOMPARE(usedLines(a[0].record).join(u'|'), text(u8"Kovács János|Fő u. 1.|7621 Pécs|Magyarország"));
    // True because the first card has CATEGORIES; one contact with a group is enough for the whole
    // file.
    QVERIFY(wide.namesGroups);
}

// Counts and messages in the plural form of each language: English one and
// other, Hungarian the singular after every number, Slovak 1, 2 to 4, 5 and on.
void ExchangeCoreTest::pluralsInThreeLanguages_data()
{
    QTest::addColumn<QString>("language"); // the translations' suffix; empty: none, English
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("cards"); // what a file that ends inside a card says of the cards before it
    struct Row
    {
        // An empty string and not a null pointer stands for English, because the row's name is
        // chosen by looking at the first character.
        const char *language;
        int n;
        const char8_t *counts, *imported, *cards;
    };
    // The numbers are picked for where the forms change: 0 takes the plural in English and the
    // form of 5 in Slovak; 2 stands for the Slovak 2 to 4; and 21 must go with 5, not with 1, as
    // it would in languages that look at the last digit.
    const Row rows[] = {
        {"", 0, u8"0 entries, 0 checked, 0 duplicates, 0 shortened, 0 with characters replaced, 0 skipped",
         u8"0 entries imported.", u8"the 0 cards before it were whole"},
        {"", 1, u8"1 entry, 1 checked, 1 duplicate, 1 shortened, 1 with characters replaced, 1 skipped",
         u8"1 entry imported.", u8"the 1 card before it was whole"},
        {"", 2, u8"2 entries, 2 checked, 2 duplicates, 2 shortened, 2 with characters replaced, 2 skipped",
         u8"2 entries imported.", u8"the 2 cards before it were whole"},
        {"", 5, u8"5 entries, 5 checked, 5 duplicates, 5 shortened, 5 with characters replaced, 5 skipped",
         u8"5 entries imported.", u8"the 5 cards before it were whole"},
        {"", 21, u8"21 entries, 21 checked, 21 duplicates, 21 shortened, 21 with characters replaced, 21 skipped",
         u8"21 entries imported.", u8"the 21 cards before it were whole"},
        {"hu", 0, u8"0 cím, 0 kijelölve, 0 már megvan, 0 rövidítve, 0 karaktercserével, 0 kihagyva",
         u8"0 cím importálva.", u8"az előtte álló 0 kártya ép volt"},
        {"hu", 1, u8"1 cím, 1 kijelölve, 1 már megvan, 1 rövidítve, 1 karaktercserével, 1 kihagyva",
         u8"1 cím importálva.", u8"az előtte álló 1 kártya ép volt"},
        {"hu", 2, u8"2 cím, 2 kijelölve, 2 már megvan, 2 rövidítve, 2 karaktercserével, 2 kihagyva",
         u8"2 cím importálva.", u8"az előtte álló 2 kártya ép volt"},
        {"hu", 5, u8"5 cím, 5 kijelölve, 5 már megvan, 5 rövidítve, 5 karaktercserével, 5 kihagyva",
         u8"5 cím importálva.", u8"az előtte álló 5 kártya ép volt"},
        {"hu", 21, u8"21 cím, 21 kijelölve, 21 már megvan, 21 rövidítve, 21 karaktercserével, 21 kihagyva",
         u8"21 cím importálva.", u8"az előtte álló 21 kártya ép volt"},
        {"sk", 0, u8"0 adries, 0 označených, 0 duplicitných, 0 skrátených, 0 s nahradenými znakmi, 0 vynechaných",
         u8"Importovaných 0 adries.", u8"0 kariet pred ňou bolo celých"},
        {"sk", 1, u8"1 adresa, 1 označená, 1 duplicitná, 1 skrátená, 1 s nahradenými znakmi, 1 vynechaná",
         u8"Importovaná 1 adresa.", u8"1 karta pred ňou bola celá"},
        {"sk", 2, u8"2 adresy, 2 označené, 2 duplicitné, 2 skrátené, 2 s nahradenými znakmi, 2 vynechané",
         u8"Importované 2 adresy.", u8"2 karty pred ňou boli celé"},
        {"sk", 5, u8"5 adries, 5 označených, 5 duplicitných, 5 skrátených, 5 s nahradenými znakmi, 5 vynechaných",
         u8"Importovaných 5 adries.", u8"5 kariet pred ňou bolo celých"},
        {"sk", 21,
         u8"21 adries, 21 označených, 21 duplicitných, 21 skrátených, 21 s nahradenými znakmi, 21 vynechaných",
         u8"Importovaných 21 adries.", u8"21 kariet pred ňou bolo celých"},
    };
    for (const Row &row : rows)
        QTest::addRow("%s %d", *row.language ? row.language : "en", row.n)
            << QString::fromLatin1(row.language) << row.n << text(row.counts) << text(row.imported) << text(row.cards);
}

void ExchangeCoreTest::pluralsInThreeLanguages()
{
    QFETCH(QString, language);
    QFETCH(int, n);
    QFETCH(QString, counts);
    QFETCH(QString, imported);
    QFETCH(QString, cards);
    QTranslator translator;
    if (!language.isEmpty()) {
        // For English nothing is loaded and the plurals have to come out right without a
        // translation file. A missing resource fails here, before the texts are compared, and not
        // as a puzzling difference in language.
        QVERIFY(translator.load(QStringLiteral(":/i18n/exchange_%1.qm").arg(language)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    // Runs on every way out, also when a failed check returns early, so that the next row does not
    // start in this row's language. It is declared after the translator and so runs before that is
    // destroyed. For English the call finds nothing installed and does nothing.
    const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    // All six counts get the same number, so one row shows every part of the sentence in its form
    // for n.
    QCOMPARE(ImportTexts::counts(n, n, n, n, n, n), counts);
    QCOMPARE(ImportTexts::imported(n), imported);
    ReadOutcome unfinished;
    unfinished.problem = ReadProblem::UnfinishedCard;
    // None of the counts in the table has a 7 among its digits, and neither has the file name. The
    // 7 looked for in the message can therefore only be the line number.
    unfinished.line = 7;
    unfinished.wholeCards = n;
    const QString message = ExchangeTexts::problem(unfinished, QStringLiteral("a.vcf"));
    QVERIFY2(message.contains(cards), qPrintable(message));
    QVERIFY2(message.startsWith(QStringLiteral("a.vcf: ")) && message.contains(u'7'), qPrintable(message));
}

// The class is declared in a .cpp file and not in a header, so the code that moc makes for its
// Q_OBJECT has to be included here, after the class is complete.
KARTEKO_CORE_TEST_MAIN(ExchangeCoreTest)
#include "tst_exchange_core.moc"
