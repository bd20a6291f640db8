// The stored files: the rotation, the code page, line ends, the group file
// and catalogue readers, and file names.
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/line_codec.h"
#include "storage/stored_text.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"
#include "support/unprivileged.h"

#include <QFile>
#include <QTest>

using namespace karteko;

// Runs the storage functions from single characters up to files on disk: rotation, code page,
// splitting into lines, ten-line group records, catalogue pairs, then the rules for file names and
// saving. Qt Test calls the private slots, and a slot ending in _data fills the rows that its
// namesake fetches by column name. The text tests work on bytes in memory. The disk tests first
// create a work folder and then a Disk, which finds under a bare name what the folder wrote, so a
// result can be compared with the raw bytes on disk. The class has no fields, so no test leaves
// state in it for another.
class TestStorage : public QObject
{
    Q_OBJECT

private slots:
    void rotation_data();
    void rotation();
    void rotationOfEveryCharacter();
    void bytesRotateLikeCharacters();

    void codePageRoundTrip();
    void unstorableCharactersAreRefused_data();
    void unstorableCharactersAreRefused();

    void lineEnds_data();
    void lineEnds();

    void groupFileOfTwentyThreeLines();
    void groupFileWithExtraEmptyLine();
    void missingAndEmptyFiles();
    void groupFileRoundTripsByteForByte();

    void catalogueOddLineCountDropsTheLoneName();
    void catalogueRoundTrip();

    void fileNames_data();
    void fileNames();
    void foreignNamesAreNeverOpened();
    void groupsOwnOnlyUserGroupFiles_data();
    void groupsOwnOnlyUserGroupFiles();
    void saveRefusesForeignNames();
    void saveReplacesWholeAndLeavesNoTemporary();
    void unwritableTargetsFailAndChangeNothing_data();
    void unwritableTargetsFailAndChangeNothing();
};

// Letters move 13 places within their own case and digits move 5, wrapping at the end of the
// range: in "25" the 2 becomes 7 and the 5 wraps to 0.
void TestStorage::rotation_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("stored");
    QTest::newRow("file name") << "addr0001.dat"
                               << "nqqe5556.qng";
    QTest::newRow("built-in file") << "addr0000.dat"
                                   << "nqqe5555.qng";
    QTest::newRow("street") << "Main Street 25"
                            << "Znva Fgerrg 70";
    // Only the ASCII letters and digits move: F becomes S while ő stays as it is.
    QTest::newRow("accents kept") << QString::fromUtf8("Fő utca 12.") << QString::fromUtf8("Ső hgpn 67.");
    QTest::newRow("empty") << ""
                           << "";
    // Both ends of each half of the range: 0 and 4 go up to 5 and 9, while 5 and 9 wrap to 0 and
    // 4. The two letter rows below do the same around M and N.
    QTest::newRow("digit bounds") << "0459"
                                  << "5904";
    QTest::newRow("capital bounds") << "AMNZ"
                                    << "NZAM";
    QTest::newRow("small bounds") << "amnz"
                                  << "nzam";
    // These are the direct neighbours of the three ranges (/ and : around the digits, @ and [
    // around the capitals, ` and { around the small letters), so a range test that is off by one
    // fails here.
    QTest::newRow("just outside") << "/:@[`{"
                                  << "/:@[`{";
    QTest::newRow("mixed") << "Abc-019"
                           << "Nop-564";
}

// Each move is half of its range, so encoding and decoding are the same mapping; both directions
// are still checked, because they are separate functions.
void TestStorage::rotation()
{
    QFETCH(QString, plain);
    QFETCH(QString, stored);
    QCOMPARE(EncodeLine(plain), stored);
    QCOMPARE(DecodeLine(stored), plain);
}

namespace {

// What each of the first 256 characters is stored as, from the letters and
// digits written out with their rotated twins: nothing else changes.
QChar rotatedByTable(QChar c)
{
    // The two strings run in parallel, and a character's index in the first picks its twin in the
    // second: A at 0 gives N, and 0 at 52 gives 5. An edit to one must keep the positions of the
    // other.
    static const QString plain = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    static const QString rotated = QStringLiteral("NOPQRSTUVWXYZABCDEFGHIJKLMnopqrstuvwxyzabcdefghijklm5678901234");
    const qsizetype at = plain.indexOf(c);
    // indexOf gives -1 for a character outside the 62 listed, and such a character is its own
    // twin.
    return at < 0 ? c : rotated.at(at);
}

} // namespace

void TestStorage::rotationOfEveryCharacter()
{
    for (int code = 0; code < 256; ++code) {
        const QString c{QChar(char16_t(code))};
        const QString expected{rotatedByTable(c.at(0))};
        QCOMPARE(EncodeLine(c), expected);
        QCOMPARE(DecodeLine(c), expected);
        QCOMPARE(DecodeLine(EncodeLine(c)), c);
        QCOMPARE(EncodeLine(c).size(), 1);
        // The ranges are written out a second time, apart from the table. A shift by half a range
        // never maps a character to itself, so "changed" and "is a letter or digit" must agree for
        // each code.
        const bool rotates =
            (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        QCOMPARE(EncodeLine(c) != c, rotates);
    }
}

void TestStorage::bytesRotateLikeCharacters()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // rotateBytes works in place, so the original is kept for the comparison after the second
    // pass.
    QByteArray rotated = all;
    rotateBytes(rotated);
    for (int b = 0; b < 256; ++b) {
        // The cast through uchar matters where char is signed: byte 0xC9 would otherwise widen to
        // 0xFFC9 instead of 0x00C9.
        QCOMPARE(char16_t(uchar(rotated[b])), EncodeLine(QString{QChar(char16_t(b))}).at(0).unicode());
        QCOMPARE(char16_t(uchar(rotated[b])), rotatedByTable(QChar(char16_t(b))).unicode());
    }
    // A second pass undoes the first, since 13 + 13 is the whole alphabet and 5 + 5 all ten
    // digits.
    rotateBytes(rotated);
    QCOMPARE(rotated, all);
}

void TestStorage::codePageRoundTrip()
{
    // Every byte the code page defines decodes to one character and encodes back.
    QByteArray bytes;
    // CR and LF are left out because they could be taken as line ends, and the other five codes
    // because Windows-1250 does not define them. That leaves 249 bytes.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98)
            bytes.append(char(b));
    bytes.append("\r\n");
    const QStringList lines = decodeStoredLines(bytes);
    QCOMPARE(lines.size(), 1);
    // One character for each byte, less the two of the line end: 251 bytes give 249 characters.
    QCOMPARE(lines[0].size(), bytes.size() - 2);
    QByteArray again;
    QVERIFY(encodeStoredLines(lines, again));
    QCOMPARE(again, bytes);
    // A few letters at their known codes, after the rotation of ASCII.
    QCOMPARE(decodeStoredLines(QByteArray("\xC9\x69\x6E\r\n")), QStringList{QString::fromUtf8("Éva")});
    // These four bytes lie above ASCII, where the rotation changes nothing, so this line tests the
    // code page alone.
    QCOMPARE(decodeStoredLines(QByteArray("\x8A\x9D\xF5\xFB\r\n")), QStringList{QString::fromUtf8("Šťőű")});
}

void TestStorage::unstorableCharactersAreRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("storable");
    QTest::newRow("ascii") << "Main Street 25" << true;
    QTest::newRow("hungarian") << QString::fromUtf8("Őrült Űrhajós") << true;
    QTest::newRow("slovak") << QString::fromUtf8("Ďaľšie Ťažké Čísla") << true;
    QTest::newRow("cyrillic") << QString::fromUtf8("Жук") << false;
    QTest::newRow("chinese") << QString::fromUtf8("中") << false;
    // å is in Latin-1 but not in Windows-1250, so this row fails if the check merely asks whether
    // a character code fits in one byte.
    QTest::newRow("a ring") << QString::fromUtf8("å") << false;
    // The x could be stored; one character outside the code page is enough to refuse the whole
    // text. The emoji is also a surrogate pair, two QChars in the string.
    QTest::newRow("emoji") << QString::fromUtf8("x😀") << false;
}

void TestStorage::unstorableCharactersAreRefused()
{
    QFETCH(QString, text);
    QFETCH(bool, storable);
    QCOMPARE(isStorable(text), storable);
    QByteArray out;
    // The check and the encoder must give the same verdict, so that a caller can rely on asking
    // first.
    QCOMPARE(encodeStoredLines({text}, out), storable);
}

// The bytes are in stored form, so n, o and p read as a, b and c. CR and LF are not touched by the
// rotation.
void TestStorage::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QByteArray("n\r\no\r\n") << QStringList{"a", "b"};
    QTest::newRow("last without end") << QByteArray("n\r\no") << QStringList{"a", "b"};
    QTest::newRow("lone lf") << QByteArray("n\no\n") << QStringList{"a", "b"};
    QTest::newRow("mixed") << QByteArray("n\r\no\np") << QStringList{"a", "b", "c"};
    // Only LF ends a line, and a CR is dropped only when it stands directly before that LF; here
    // the first CR is followed by o and stays as text.
    QTest::newRow("lone cr stays in the line") << QByteArray("n\ro\r\n") << QStringList{"a\rb"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nn\r\n") << QStringList{"", "", "a"};
    // No bytes means no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestStorage::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(decodeStoredLines(bytes), lines);
}

void TestStorage::groupFileOfTwentyThreeLines()
{
    QStringList lines;
    for (int i = 0; i < 23; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    const QList<AddressRecord> records = decodeGroupFile(test::storedBytes(lines));
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0].name(), QStringLiteral("Line 0"));
    QCOMPARE(records[1].name(), QStringLiteral("Line 10"));
    QCOMPARE(records[2].lines[0], QStringLiteral("Line 20"));
    QCOMPARE(records[2].lines[2], QStringLiteral("Line 22"));
    // The missing lines of the short last record, places 3 to 9, read as empty instead of the
    // record being dropped.
    for (int j = 3; j < 10; ++j)
        QVERIFY(records[2].lines[size_t(j)].isEmpty());
}

void TestStorage::groupFileWithExtraEmptyLine()
{
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("L%1").arg(i);
    // The eleventh line, though empty, already opens a second record.
    lines << QString();
    const QList<AddressRecord> records = decodeGroupFile(test::storedBytes(lines));
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1], AddressRecord{});
}

void TestStorage::missingAndEmptyFiles()
{
    test::WorkFolder folder;
    Disk disk;
    // Nothing has been written to the folder yet, so this must run before the write below: a
    // missing file reads as an empty group, not as an error.
    QVERIFY(readGroupFile(disk, BuiltInGroupFileName).isEmpty());
    QVERIFY(readCatalogue(disk).isEmpty());
    folder.write(BuiltInGroupFileName, {});
    QVERIFY(readGroupFile(disk, BuiltInGroupFileName).isEmpty());
    // A folder under a valid group file name gets past the name rule but cannot be read as a file.
    // The group reader again gives no records, while Disk::read itself reports the failure.
    QDir(folder.path()).mkdir(QStringLiteral("addr0001.dat"));
    QVERIFY(readGroupFile(disk, QStringLiteral("addr0001.dat")).isEmpty());
    QVERIFY(!disk.read(QStringLiteral("addr0001.dat")));
}

void TestStorage::groupFileRoundTripsByteForByte()
{
    // Two records of ten lines, most of them empty. The empty lines, those at the end included,
    // have to be written back, because a record's start is found only by counting lines.
    const QByteArray bytes = test::storedBytes({QString::fromUtf8("Kovács Éva"),
                                                "Fő utca 12.",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "Budapest",
                                                "Smith & Sons",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "",
                                                ""});
    const QList<AddressRecord> records = decodeGroupFile(bytes);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].name(), QString::fromUtf8("Kovács Éva"));
    QCOMPARE(records[0].lines[1], QString::fromUtf8("Fő utca 12."));
    QByteArray again;
    QVERIFY(encodeGroupFile(records, again));
    QCOMPARE(again, bytes);
}

// The catalogue alternates group name and file name. A name without its file is useless, so the
// third line is dropped, whereas a group file completes a short last record.
void TestStorage::catalogueOddLineCountDropsTheLoneName()
{
    const QList<GroupEntry> entries = decodeCatalogue(test::storedBytes({"Friends", "addr0001.dat", "Dangling"}));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0], (GroupEntry{"Friends", "addr0001.dat"}));
}

void TestStorage::catalogueRoundTrip()
{
    test::WorkFolder folder;
    Disk disk;
    const QList<GroupEntry> entries{{"Work", "addr0002.dat"}, {QString::fromUtf8("Család"), "addr0001.dat"}};
    QVERIFY(saveCatalogue(disk, entries));
    // The raw bytes are compared too, as reading back alone would miss a mistake that writing and
    // reading share. The order stays as given, Work before Család.
    QCOMPARE(folder.read(CatalogueFileName),
             test::storedBytes({"Work", "addr0002.dat", QString::fromUtf8("Család"), "addr0001.dat"}));
    QCOMPARE(readCatalogue(disk), entries);
}

// A number of -1 marks a name that is not exactly "addr", four digits and ".dat" in small letters.
void TestStorage::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("built-in") << "addr0000.dat" << 0;
    QTest::newRow("first") << "addr0001.dat" << 1;
    QTest::newRow("last") << "addr9999.dat" << 9999;
    QTest::newRow("upper case") << "ADDR0001.DAT" << -1;
    QTest::newRow("trailing blank") << "addr0001.dat " << -1;
    QTest::newRow("parent folder") << "../outside.dat" << -1;
    QTest::newRow("parent with pattern") << "../addr0001.dat" << -1;
    QTest::newRow("absolute") << "/etc/passwd" << -1;
    QTest::newRow("three digits") << "addr001.dat" << -1;
    // As long as a valid name, and "+001" could pass as the number 1 if it went to a general
    // number parser, so the four places must be digits.
    QTest::newRow("sign") << "addr+001.dat" << -1;
    QTest::newRow("catalogue") << "address.dat" << -1;
}

void TestStorage::fileNames()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(groupNumberOf(name), number);
    // Number 0, the built-in group, counts as a data file but not as a user group's file; user
    // groups start at 1.
    QCOMPARE(isDataFileName(name), number >= 0);
    QCOMPARE(isUserGroupFileName(name), number >= 1);
    // Building the name from the number is the inverse only for user groups, so the other rows are
    // left out.
    if (number >= 1)
        QCOMPARE(userGroupFileName(number), name);
}

// The files exist and hold text, so an empty result shows that the name was refused, not that the
// file was missing. In the first, the last part of the path alone would be a valid name.
void TestStorage::foreignNamesAreNeverOpened()
{
    test::WorkFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("inner"));
    folder.write(QStringLiteral("inner/addr0001.dat"), test::storedBytes({"Hidden"}));
    folder.write(QStringLiteral("outside.dat"), test::storedBytes({"Outside"}));
    Disk disk;
    QVERIFY(readGroupFile(disk, QStringLiteral("inner/addr0001.dat")).isEmpty());
    QVERIFY(readGroupFile(disk, QStringLiteral("outside.dat")).isEmpty());
    QVERIFY(readGroupFile(disk, folder.filePath(QStringLiteral("outside.dat"))).isEmpty());
}

void TestStorage::groupsOwnOnlyUserGroupFiles_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("owned");
    QTest::newRow("own form") << "addr0042.dat"
                              << "addr0042.dat";
    // A user group that lists the built-in group's file owns nothing, so work on that group's own
    // file cannot reach the built-in entries.
    QTest::newRow("the built-in group's file") << "addr0000.dat"
                                               << "";
    QTest::newRow("capitals") << "ADDR0042.DAT"
                              << "";
    QTest::newRow("trailing blank") << "addr0042.dat "
                                    << "";
    QTest::newRow("parent folder") << "../addr0042.dat"
                                   << "";
    QTest::newRow("absolute") << "/tmp/addr0042.dat"
                              << "";
}

void TestStorage::groupsOwnOnlyUserGroupFiles()
{
    QFETCH(QString, listed);
    QFETCH(QString, owned);
    // Position 0 stands for the built-in group, so the single listed group is at position 1. The
    // built-in file is found whatever the list says.
    const GroupCatalogue catalogue{{{"Friends", listed}}, {}};
    QCOMPARE(ownDataFile(catalogue, 1), owned);
    QCOMPARE(ownDataFile(catalogue, 0), BuiltInGroupFileName);
}

void TestStorage::saveRefusesForeignNames()
{
    test::WorkFolder folder;
    Disk disk;
    QVERIFY(!saveGroupFile(disk, QStringLiteral("../addr0001.dat"), {AddressRecord{}}));
    QVERIFY(!saveGroupFile(disk, QStringLiteral("outside.dat"), {AddressRecord{}}));
    QVERIFY(folder.entries().isEmpty());
    AddressRecord bad;
    // Here the file name is valid and the text is not: the save must fail without leaving an empty
    // or partial file behind.
    bad.lines[0] = QString::fromUtf8("Жук");
    QVERIFY(!saveGroupFile(disk, QStringLiteral("addr0001.dat"), {bad}));
    QVERIFY(folder.entries().isEmpty());
}

void TestStorage::saveReplacesWholeAndLeavesNoTemporary()
{
    test::WorkFolder folder;
    folder.write(BuiltInGroupFileName, QByteArray("old content"));
    Disk disk;
    AddressRecord record;
    record.lines[0] = QStringLiteral("Adams");
    QVERIFY(saveGroupFile(disk, BuiltInGroupFileName, {record}));
    QCOMPARE(folder.read(BuiltInGroupFileName), test::storedBytes({"Adams", "", "", "", "", "", "", "", "", ""}));
    // The folder listing would show a temporary file left over from the save.
    QCOMPARE(folder.entries(), QStringList{BuiltInGroupFileName});
}

void TestStorage::unwritableTargetsFailAndChangeNothing_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

void TestStorage::unwritableTargetsFailAndChangeNothing()
{
    // Permission bits do not stop a process that runs as root; the saves below would then succeed
    // and the test would fail.
    KARTEKO_RUN_UNPRIVILEGED();
    QFETCH(bool, readOnlyFolder);
    test::WorkFolder folder;
    const QByteArray old = test::storedBytes({"Old", "", "", "", "", "", "", "", "", ""});
    folder.write(BuiltInGroupFileName, old);
    // The path "." within the work folder is the folder itself, so one setPermissions call serves
    // both rows.
    const QString target = folder.filePath(readOnlyFolder ? QStringLiteral(".") : BuiltInGroupFileName);
    // Write permission is taken away, but the execute bit stays: without it the files inside a
    // folder could not be reached.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
    Disk disk;
    AddressRecord record;
    record.lines[0] = QStringLiteral("New");
    // In the read-only file row the folder is still writable, so replacing the file by a rename
    // could succeed; the save must refuse all the same.
    QVERIFY(!saveGroupFile(disk, BuiltInGroupFileName, {record}));
    // Checked only for the folder row: with just the group file read-only, a new catalogue file
    // can still be created beside it.
    if (readOnlyFolder)
        QVERIFY(!saveCatalogue(disk, {{"Group", "addr0001.dat"}}));
    // Write permission comes back before the last checks, since files in a read-only folder cannot
    // be deleted afterwards.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(folder.read(BuiltInGroupFileName), old);
    QCOMPARE(folder.entries(), QStringList{BuiltInGroupFileName});
}

KARTEKO_CORE_TEST_MAIN(TestStorage)
#include "tst_storage.moc"
