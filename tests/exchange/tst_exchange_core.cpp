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

using namespace karteko;

namespace {

// An entry's lines up to its last non-empty one.
QStringList usedLines(const AddressRecord &record)
{
    QStringList lines(record.lines.begin(), record.lines.end());
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString marksOf(const ImportedEntry &entry)
{
    QString marks;
    if (entry.shortened)
        marks += u'S';
    if (entry.replaced)
        marks += u'R';
    return marks;
}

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

QByteArray utf8(const char8_t *text)
{
    return QByteArray(reinterpret_cast<const char *>(text));
}
QString text(const char8_t *utf8Text)
{
    return QString::fromUtf8(utf8(utf8Text));
}

QByteArray utf16le(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
}

QByteArray utf16be(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16BE);
    return QByteArray("\xFE\xFF") + QByteArray(encoder.encode(text));
}

bool independentReaderPresent()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import vobject")});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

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

} // namespace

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
};

// Each fixture: the bytes of a file, and the entries the rule gives for it
// (lines up to the last used one, "|" between lines), with their marks and
// the group each names.
void ExchangeCoreTest::fixtures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("skipped");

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
    QTest::newRow("2.1 malformed quoted-printable and bad UTF-8 read as ?")
        << "broken.vcf"
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:Bad=ZZName\r\n"
                      "ADR:;;Stra\xDF"
                      "e 1;;;;\r\nEND:VCARD\r\n")
        << QStringList{"Bad?ZZName|Stra?e 1"} << QStringList{"R"} << QStringList{""} << 0;
    QTest::newRow("3.0 property groups, a photo, categories, escaped comma")
        << "mail.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nagy;Péter;;Dr.;\r\nFN:Dr. Nagy Péter\r\n"
                u8"item1.ADR;TYPE=home:;;Kossuth Lajos u. 2.\\, fsz.;Szeged;;6720;Magyarország\r\n"
                u8"item1.X-ABLabel:Home\r\n"
                u8"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U\r\n"
                u8" Hh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwh\r\n"
                u8"CATEGORIES:Barátok,Munka\r\nEND:VCARD\r\n")
        << QStringList{utf8(u8"Dr. Nagy Péter|Kossuth Lajos u. 2., fsz.|6720 Szeged|Magyarország")} << QStringList{""}
        << QStringList{utf8(u8"Barátok")} << 0;
    QTest::newRow("3.0 TYPE=pref chooses the address, its LABEL of the same type gives the lines")
        << "pref.vcf"
        << utf8(u8"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Horváth;Éva;;;\r\nFN:Horváth Éva\r\n"
                u8"ADR;TYPE=work:;;Váci út 10.;Budapest;;1132;\r\n"
                u8"LABEL;TYPE=work:Váci út 10.\\n1132 Budapest\r\n"
                u8"ADR;TYPE=home,pref:;;Petőfi u. 3.;Debrecen;;4025;\r\n"
                u8"LABEL;TYPE=home:Petőfi utca 3.\\n\\n4025 Debrecen\r\nEND:VCARD\r\n")
        << QStringList{utf8(u8"Horváth Éva|Petőfi utca 3.||4025 Debrecen")} << QStringList{""} << QStringList{""} << 0;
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
    QTest::newRow("4.0 in lower case, LF, folded with a tab; no name but an organisation; an empty card")
        << "lower.vcf"
        << utf8(u8"begin:vcard\nversion:4.0\nfn:Hossz\n\tú Anna\nadr;type=HOME:;;Fő tér 1;Pécs;;7621;\nend:vcard\n"
                u8"BEGIN:VCARD\nVERSION:4.0\nFN:\nORG:Csak Cég Zrt.\nEND:VCARD\n"
                u8"BEGIN:VCARD\nVERSION:4.0\nFN:\nTEL:123\nEND:VCARD\n")
        << QStringList{utf8(u8"Hosszú Anna|Fő tér 1|7621 Pécs"), utf8(u8"Csak Cég Zrt.")} << QStringList{"", ""}
        << QStringList{"", ""} << 1;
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
    QTest::newRow("CSV, own layout with semicolons, a short row and a long one")
        << "semi.csv" << utf8(u8"Name;Line 1;Line 2\r\nRövid;egy\r\nHosszú;egy;kettő;három;négy\r\n")
        << QStringList{utf8(u8"Rövid|egy"), utf8(u8"Hosszú|egy|kettő")} << QStringList{"", ""} << QStringList{"", ""}
        << 0;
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
    QTest::newRow("CSV, web contacts: First/Middle/Last Name and Labels")
        << "contacts2.csv"
        << utf8(u8"First Name,Middle Name,Last Name,Labels,Address 1 - Street,Address 1 - City,"
                u8"Address 1 - Postal Code\r\nJános,Pál,Fekete,Munka ::: * myContacts,Ady E. u. 2.,Pécs,7621\r\n")
        << QStringList{utf8(u8"János Pál Fekete|Ady E. u. 2.|7621 Pécs")} << QStringList{""} << QStringList{"Munka"}
        << 0;
    QTest::newRow("CSV, address columns without a kind: the home address")
        << "plain.csv"
        << utf8(u8"Name,Street,City,Postal Code,Country\r\nKovács Anna,Fő utca 1.,Budapest,1011,Magyarország\r\n")
        << QStringList{utf8(u8"Kovács Anna|Fő utca 1.|1011 Budapest|Magyarország")} << QStringList{""}
        << QStringList{""} << 0;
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
    QTest::newRow("CSV in Windows-1250, with a byte it leaves undefined")
        << "ansi.csv"
        << QByteArray("Name,Line 1\r\n\xD5rsi \xC1gnes,P\xE9"
                      "cs\r\nX\x81Y,\x9A"
                      "af\xE1rik\r\n")
        << QStringList{utf8(u8"Őrsi Ágnes|Pécs"), utf8(u8"X?Y|šafárik")} << QStringList{"", "R"} << QStringList{"", ""}
        << 0;
    QTest::newRow("CSV in UTF-16 LE with tabs")
        << "wide.csv"
        << utf16le(QString::fromUtf8(utf8(u8"Name\tLine 1\tLine 2\r\nŽofia Ďurišová\t\"Štúrova 5\tA\"\tTrnava\r\n")))
        << QStringList{utf8(u8"Žofia Ďurišová|Štúrova 5 A|Trnava")} << QStringList{""} << QStringList{""} << 0;
    QTest::newRow("CSV in UTF-16 BE") << "wide-be.csv"
                                      << utf16be(QString::fromUtf8(utf8(u8"Name,Line 1\nŐz Ödön,Ó utca\n")))
                                      << QStringList{utf8(u8"Őz Ödön|Ó utca")} << QStringList{""} << QStringList{""}
                                      << 0;
}

void ExchangeCoreTest::fixtures()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, groups);
    QFETCH(int, skipped);

    const ReadOutcome outcome = readExchangeBytes(bytes, fileName);
    QVERIFY2(outcome.ok(), qPrintable(ExchangeTexts::problem(outcome, fileName)));
    int skippedNow = 0;
    const QList<ImportedEntry> entries = entriesOf(outcome, &skippedNow);
    QStringList got, gotMarks, gotGroups;
    for (const ImportedEntry &entry : entries) {
        got.append(usedLines(entry.record).join(u'|'));
        gotMarks.append(marksOf(entry));
        gotGroups.append(entry.group);
    }
    QCOMPARE(got, expected);
    QCOMPARE(gotMarks, marks);
    QCOMPARE(gotGroups, groups);
    QCOMPARE(skippedNow, skipped);
}

void ExchangeCoreTest::badFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("words"); // what the message must say

    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) & 0xFF));
    QTest::newRow("binary") << "photo.csv" << binary << int(ReadProblem::Binary) << "not text";
    QTest::newRow("binary, no NUL") << "x.csv" << QByteArray("\x01\x02\x03\x04 PK\x05\x06") << int(ReadProblem::Binary)
                                    << "not text";
    QTest::newRow("empty") << "none.vcf" << QByteArray() << int(ReadProblem::Empty) << "empty";
    QTest::newRow("blanks only") << "none.csv" << QByteArray(" \r\n\r\n\t") << int(ReadProblem::Empty) << "empty";
    QTest::newRow("byte-order mark only")
        << "bom.csv" << QByteArray("\xEF\xBB\xBF") << int(ReadProblem::Empty) << "empty";
    QTest::newRow("card without END:VCARD")
        << "cut.vcf"
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:B\r\n"
                      "BEGIN:VCARD\r\nFN:C\r\nEND:VCARD\r\n")
        << int(ReadProblem::UnfinishedCard) << "line 5";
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
    const ReadOutcome outcome = readExchangeBytes(bytes, fileName);
    QCOMPARE(int(outcome.problem), problem);
    QVERIFY(outcome.contacts.isEmpty());
    const QString message = ExchangeTexts::problem(outcome, fileName);
    QVERIFY2(message.startsWith(fileName + u':'), qPrintable(message));
    QVERIFY2(message.contains(words), qPrintable(message));
    if (outcome.problem == ReadProblem::UnfinishedCard)
        QVERIFY2(message.contains(u"1 cards"), qPrintable(message));
}

void ExchangeCoreTest::hugeFileIsRefusedUnread()
{
    // A sparse 2 GiB file: refused by its size, without reading it.
    test::WorkFolder folder;
    QFile file(folder.filePath(QStringLiteral("huge.vcf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCARD\r\n");
    QVERIFY(file.resize(qint64(2) << 30));
    file.close();
    QElapsedTimer timer;
    timer.start();
    const ReadOutcome outcome = readExchangeFile(file.fileName());
    QCOMPARE(outcome.problem, ReadProblem::TooLarge);
    QVERIFY(ExchangeTexts::problem(outcome, file.fileName()).startsWith(u"huge.vcf: "));
    QVERIFY(timer.elapsed() < 5000); // never read: a read would need gigabytes of memory first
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
    QTest::newRow("accents the code page lacks") << text(u8"àèìòùâêîûñÑãõåÅç") << text(u8"aeiouâeîunNaoaAç") << true;
    QTest::newRow("decomposed input") << text(u8"a\u0301e\u0300") << text(u8"a?e?") << true;
    QTest::newRow("no base letter") << text(u8"Ж中€😀ø") << text(u8"??€??") << true;
    QTest::newRow("tab, CR, LF and controls") << QString("a\tb\r\nc\x01"
                                                         "d\x7F")
                                              << "a bcd" << false;
    QTest::newRow("the characters formats escape") << "& , ; : \\ \" ^ '"
                                                   << "& , ; : \\ \" ^ '" << false;
}

void ExchangeCoreTest::storableText()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(bool, replaced);
    bool wasReplaced = false;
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
    lines[0] = QString(55, u'x');
    lines.append(QString());
    address.label = lines.join(u'\n');
    contact.addresses.append(address);
    const std::optional<ImportedEntry> entry = entryFromContact(contact);
    QVERIFY(entry);
    QCOMPARE(entry->record.lines[0], QString(50, u'N'));
    QCOMPARE(entry->record.lines[1], QString(50, u'x'));
    QCOMPARE(entry->record.lines[8], QStringLiteral("line 8"));
    QCOMPARE(entry->record.lines[9], QStringLiteral("line 9, line 10, line 11, line 12"));
    QVERIFY(entry->shortened);
    QVERIFY(!entry->replaced);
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
    for (const auto &[name, format] : formats) {
        QTest::addRow("%s, one group", name) << int(format) << false;
        QTest::addRow("%s, all groups", name) << int(format) << true;
    }
}

void ExchangeCoreTest::roundTrips()
{
    QFETCH(int, format);
    QFETCH(bool, allGroups);
    QRandomGenerator random(20261222u + quint32(format) * 2 + allGroups);
    const QList<AddressRecord> entries = test::randomEntries(random, 400);
    const QStringList groupNames{QString(), utf8(u8"Barátok, \"régi\"; ^x"), QStringLiteral("Work\\Munka:"),
                                 QString(26, u'G')};
    QList<ExportItem> items;
    for (qsizetype i = 0; i < entries.size(); ++i)
        items.append({entries[i], allGroups ? groupNames[i % groupNames.size()] : QString()});

    const QByteArray bytes = exportBytes(items, ExchangeFormat(format), allGroups);
    const QString fileName =
        format <= int(ExchangeFormat::VCard3) ? QStringLiteral("out.vcf") : QStringLiteral("out.csv");
    const ReadOutcome outcome = readExchangeBytes(bytes, fileName);
    QVERIFY2(outcome.ok(), qPrintable(ExchangeTexts::problem(outcome, fileName)));
    QCOMPARE(outcome.contacts.size(), items.size());
    int skipped = 0;
    const QList<ImportedEntry> back = entriesOf(outcome, &skipped);
    QCOMPARE(skipped, 0);
    QCOMPARE(back.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(back[i].record.lines, items[i].record.lines);
        QCOMPARE(back[i].group, items[i].group);
        QVERIFY(!back[i].shortened && !back[i].replaced);
    }
}

void ExchangeCoreTest::independentReaders_data()
{
    roundTrips_data();
}

void ExchangeCoreTest::independentReaders()
{
    QFETCH(int, format);
    QFETCH(bool, allGroups);
    const bool vcard = format <= int(ExchangeFormat::VCard3);
    if (vcard && !independentReaderPresent())
        QSKIP("/usr/bin/python3 has no vobject module: install python3-vobject (scripts/install-deps.sh)");
    QRandomGenerator random(4711u + quint32(format));
    const QList<AddressRecord> entries = test::randomEntries(random, 120);
    QList<ExportItem> items;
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
                QVERIFY(!card.contains(u"street"));
            } else {
                QCOMPARE(card[u"street"].toString(), address);
                if (format == int(ExchangeFormat::VCard4))
                    QCOMPARE(card[u"label_param"].toString(), address);
                else
                    QCOMPARE(card[u"label"].toString(), address);
            }
            if (format == int(ExchangeFormat::VCard3))
                QCOMPARE(card[u"n_family"].toString(), record.name());
            if (items[i].group.isEmpty())
                QVERIFY(!card.contains(u"categories"));
            else
                QCOMPARE(card[u"categories"].toArray().toVariantList(), QVariantList{items[i].group});
        }
    } else {
        const QString separator = format == int(ExchangeFormat::CsvComma) ? QStringLiteral(",") : QStringLiteral(";");
        const QJsonObject csv = readIndependently({QStringLiteral("csv"), path, separator}).object();
        QVERIFY(csv[u"bom"].toBool());
        QVERIFY(csv[u"crlf"].toBool());
        const QJsonArray rows = csv[u"rows"].toArray();
        QCOMPARE(rows.size(), items.size() + 1);
        QStringList header = ownCsvHeader(allGroups);
        QCOMPARE(rows[0].toVariant().toStringList(), header);
        for (qsizetype i = 0; i < items.size(); ++i) {
            QStringList expected(items[i].record.lines.begin(), items[i].record.lines.end());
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
        record.lines[0] = QString(prefix, u'a') + QString(49 - prefix, QChar(0x0151)); // ő
        for (int i = 1; i < 10; ++i)
            record.lines[size_t(i)] = QString(50, QChar(0x00E9)); // é
        const QByteArray bytes = writeVCards({{record, QString()}}, VCardVersion::V4);
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        for (const QByteArray &line : lines) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            const QByteArray content = line.chopped(1);
            QVERIFY2(content.size() <= 75, content.constData());
            QVERIFY(!content.contains('\r'));
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString decoded = decoder.decode(content);
            Q_UNUSED(decoded);
            QVERIFY2(!decoder.hasError(), content.constData());
        }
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
            record.lines[0] = QString(QChar(u'A' + random.bounded(5)));
            record.lines[1] = QString::number(i);
            group.append(record);
        }
        if (round % 2 == 0) // a group in name order, as the program keeps it
            std::stable_sort(group.begin(), group.end(),
                             [](const AddressRecord &a, const AddressRecord &b) { return a.name() < b.name(); });
        QList<AddressRecord> added;
        for (int i = 0; i < random.bounded(30); ++i) {
            AddressRecord record;
            record.lines[0] = QString(QChar(u'A' + random.bounded(6)));
            record.lines[1] = QStringLiteral("new %1").arg(i);
            added.append(record);
        }
        std::optional<CurrentGroupTable> oneByOne = CurrentGroupTable::fromRecords(group);
        QVERIFY(oneByOne);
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
    folder.write(QStringLiteral("addr0000.dat"), stored);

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
    QCOMPARE(checked, (QList<bool>{false, true, false, true}));
}

void ExchangeCoreTest::columnMaps()
{
    QCOMPARE(parseColumnMap(QStringLiteral("name,1,2,-,3"))->columns,
             (QList<ColumnMap::Holds>{ColumnMap::Holds::Name, ColumnMap::Holds::Line1, ColumnMap::Holds::Line2,
                                      ColumnMap::Holds::Nothing, ColumnMap::Holds::Line3}));
    QCOMPARE(parseColumnMap(QStringLiteral("name, ,group,9"))->columns,
             (QList<ColumnMap::Holds>{ColumnMap::Holds::Name, ColumnMap::Holds::Nothing, ColumnMap::Holds::Group,
                                      ColumnMap::Holds::Line9}));
    QVERIFY(!parseColumnMap(QStringLiteral("name,10")));
    QVERIFY(!parseColumnMap(QStringLiteral("name,street")));
    QCOMPARE(parseColumnMap(QStringLiteral("name,1,-,group"))->toText(), QStringLiteral("name,1,-,group"));

    const QByteArray bytes("Nev;Utca;Telefon;Varos\r\nKiss;Fo u. 1;123;Pecs\r\n");
    const ColumnMap map = *parseColumnMap(QStringLiteral("name,1,-,2"));
    const ReadOutcome outcome = readExchangeBytes(bytes, QStringLiteral("x.csv"), &map);
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.header, (QStringList{"Nev", "Utca", "Telefon", "Varos"}));
    const QList<ImportedEntry> entries = entriesOf(outcome);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(usedLines(entries[0].record), (QStringList{"Kiss", "Fo u. 1", "Pecs"}));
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
        qint64 last = -1;
        int calls = 0;
        bool inOrder = true;
        const ReadOutcome whole = readExchangeBytes(bytes, name, nullptr, [&](qint64 done, qint64 total) -> bool {
            inOrder = inOrder && done > last && done <= total;
            last = done;
            ++calls;
            return true;
        });
        QVERIFY(inOrder);
        QVERIFY(whole.ok());
        QCOMPARE(whole.contacts.size(), items.size());
        QVERIFY(calls > 1);
        const ReadOutcome stopped = readExchangeBytes(bytes, name, nullptr, [&](qint64, qint64) { return false; });
        QCOMPARE(stopped.problem, ReadProblem::Cancelled);
        QVERIFY(stopped.contacts.isEmpty());
        QVERIFY(ExchangeTexts::problem(stopped, name).isEmpty());
    }
}

KARTEKO_CORE_TEST_MAIN(ExchangeCoreTest)
#include "tst_exchange_core.moc"
