// The search without windows: splitting the typed text into words, the entry
// test on stored lines, and the walks over the data files of all groups.
#include "common/search_words.h"
#include "search/search_walk.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "support/test_fixture.h"

#include <QTest>

using namespace karteko;

namespace {

using test::entries;
using test::entry;

// Turns typed text into a search through splitSearchWords, so that the tests below start from what
// a user types. Only lineEndsOfEveryKind also fills a SearchState by hand, because it needs a word
// with a CR in it.
SearchState searchFor(const QString &text, bool nameOnly)
{
    SearchState search;
    splitSearchWords(text, nameOnly, search);
    return search;
}

// A disk that remembers every file it was asked for.
class RecordingDisk : public Disk
{
public:
    // The name is noted before the base class reads, so a file that does not exist is recorded as
    // well. The tests can thus check what the walk asked for, not just what it found.
    std::optional<QByteArray> read(const QString &name) const override
    {
        reads.append(name);
        return Disk::read(name);
    }
    // Mutable because read() is const; it also lets a test clear the list between two walks on a
    // const disk.
    mutable QStringList reads;
};

// The built-in group is not part of a catalogue. It is group 0 in every hit, so the first file
// name given here becomes group 1, the second group 2, and so on.
GroupCatalogue catalogueOf(const QStringList &fileNames)
{
    GroupCatalogue catalogue;
    for (const QString &fileName : fileNames)
        catalogue.entries.append({QStringLiteral("Group ") + fileName, fileName});
    return catalogue;
}

} // namespace

namespace karteko {
// How a hit reads in a failed comparison.
char *toString(const SearchHit &hit)
{
    // QCOMPARE finds this overload through the namespace of its argument, which is why it stands
    // in karteko and not in the unnamed namespace above. QCOMPARE frees the returned array with
    // delete[], so it must be a fresh one from QTest::toString and not a literal.
    return QTest::toString(QStringLiteral("group %1, entry %2").arg(hit.group).arg(hit.entry));
}
// An optional of a karteko type is looked up in karteko too. Without this overload a failed walk
// would not say whether it missed or hit the wrong entry.
char *toString(const std::optional<SearchHit> &hit)
{
    return hit ? toString(*hit) : QTest::toString(QStringLiteral("no hit"));
}
} // namespace karteko

// Lets the entryTest table hold a SearchWalk in a column and QFETCH take it out again. The macro
// specialises a global template, so it has to stay outside every namespace.
Q_DECLARE_METATYPE(SearchWalk)

class TestSearchCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs every private slot as a test, except that a slot ending in _data fills the rows
    // for the slot of the same name without the ending. Renaming one of a pair cuts the test off
    // from its rows.
    void splitting_data();
    void splitting();
    void blanksOnlyLeaveTheFirstSlotEmpty();
    void previousWordsReadBackInCapitals();

    void entryTest_data();
    void entryTest();
    void entryCutShortHasEmptyLines();
    void lineEndsOfEveryKind();

    void findFirstWalksBuiltInThenCatalogueOrder();
    void eachFileIsReadOnceAndInOrder();
    void foreignNamesAreNeverRead();
    void findNextSkipsTheSelectedAndEarlier();
    void findNextFromLastEntryIntoNextGroup();
    void findNextPassesOverMissingFile();
    void findNextNeverWrapsAround();
    void findNextWithNothingSelectedStartsAtFirstEntry();
    void findNextWithoutWordsTakesTheNextEntry();
    void manyEntriesAreWalkedInOrder();
};

// Words are kept in the form the data files use: a letter A to Z moves 13 places and a digit 5
// places, both wrapping round. KOVACS becomes XBINPF and 5 becomes 0. Reading the words back
// undoes this, but the capitals and the single blanks between words stay.
void TestSearchCore::splitting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("stored"); // the words as stored lines hold them
    QTest::addColumn<QString>("shown");      // the words read back

    QTest::newRow("blanks around and between") << "  anna   kovacs " << QStringList{"NAAN", "XBINPF"} << "ANNA KOVACS";
    // The small é passes through unchanged in both directions while the letters around it are
    // capitalised and moved: s, z, é, p give F, M, é, C. The text read back is therefore SZéP, not
    // SZÉP.
    QTest::newRow("accented letter as typed")
        << QString::fromUtf8("szép utca 5") << QStringList{QString::fromUtf8("FMéC"), "HGPN", "0"}
        << QString::fromUtf8("SZéP UTCA 5");
    QTest::newRow("accented capitals as typed")
        << QString::fromUtf8("Árvíztűrő") << QStringList{QString::fromUtf8("ÁEIíMGűEő")}
        << QString::fromUtf8("ÁRVíZTűRő");
    // Only blanks part words. The hyphen and the dot stay inside the first word, so this text
    // gives two words and not four.
    QTest::newRow("punctuation and digits kept") << "a-b.c1 &x" << QStringList{"N-O.P6", "&K"} << "A-B.C1 &X";
    QTest::newRow("one word") << "kovacs" << QStringList{"XBINPF"} << "KOVACS";
}

void TestSearchCore::splitting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    SearchState search;
    splitSearchWords(text, true, search);
    // The count has to be checked before the loop: the loop runs over the expected words and would
    // not notice a surplus one.
    QCOMPARE(search.wordCount, stored.size());
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(search.words[size_t(i)], stored[i]);
    QVERIFY(search.nameOnly);
    QCOMPARE(previousSearchText(search), shown);
}

// The same state is filled twice, since a second search must not keep anything of the first. The
// first slot has to be emptied, not just left out of the count, because find first tests that slot
// even when there are no words.
void TestSearchCore::blanksOnlyLeaveTheFirstSlotEmpty()
{
    SearchState search;
    splitSearchWords(QStringLiteral("anna kovacs"), true, search);
    splitSearchWords(QStringLiteral("   "), false, search);
    QCOMPARE(search.wordCount, 0);
    QCOMPARE(search.words[0], QString());
    QVERIFY(!search.nameOnly);
    QCOMPARE(previousSearchText(search), QString());
}

void TestSearchCore::previousWordsReadBackInCapitals()
{
    // Fifty characters give at most 25 words; each one comes back.
    const QString text = QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y");
    SearchState search;
    splitSearchWords(text, false, search);
    // The text is 25 letters and 24 blanks, 49 characters, so it fits the 50 that the search
    // dialog accepts. A limit below 25 words would lose the tail of a text the user can type.
    QCOMPARE(search.wordCount, 25);
    QCOMPARE(previousSearchText(search), text.toUpper());
}

// Each row is one entry, a typed text, the extent of the search, the kind of walk and whether the
// entry matches. An entry matches when every word is found in it, in any order and each in any of
// the lines searched.
void TestSearchCore::entryTest_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nameOnly");
    QTest::addColumn<SearchWalk>("walk");
    QTest::addColumn<bool>("match");

    const auto first = SearchWalk::FindFirst;
    const auto next = SearchWalk::FindNext;
    const QStringList annaInFo{QStringLiteral("Anna Kovacs"), QStringLiteral("Box 7"), QStringLiteral("Flat 2"),
                               QString::fromUtf8("Fő utca 12.")};

    QTest::newRow("name and address line, whole entry") << annaInFo << "anna utca" << false << first << true;
    QTest::newRow("name and address line, names only") << annaInFo << "anna utca" << true << first << false;
    QTest::newRow("both in the name, names only") << annaInFo << "kovacs anna" << true << first << true;
    QTest::newRow("find next tests the same") << annaInFo << "anna utca" << false << next << true;
    QTest::newRow("one word missing") << annaInFo << "anna pest" << false << first << false;
    // Words are parts of text, not whole words, and may overlap: both "acs" and "kovacs" are found
    // in the same letters of the one name.
    QTest::newRow("word inside another word")
        << QStringList{QString::fromUtf8("Kovacsné")} << "acs kovacs" << true << first << true;
    QTest::newRow("never across a line end") << QStringList{"Kov", "acs"} << "kovacs" << false << first << false;
    QTest::newRow("small a to z find capitals") << QStringList{"ANNA"} << "anna" << true << first << true;
    QTest::newRow("capital A to Z find small") << QStringList{"anna"} << "ANNA" << true << first << true;
    QTest::newRow("digits") << QStringList{"Main Street 25"} << "25" << true << first << true;
    QTest::newRow("digits exact") << QStringList{"Main Street 25"} << "26" << true << first << false;
    // Only a to z are folded. The á was typed small and the file has Á, so the word misses
    // although r, p and d would match.
    QTest::newRow("small accent misses capital")
        << QStringList{QString::fromUtf8("ÁRPÁD")} << QString::fromUtf8("árpád") << true << first << false;
    QTest::newRow("capital accent misses small")
        << QStringList{QString::fromUtf8("árpád")} << QString::fromUtf8("ÁRPÁD") << true << first << false;
    // The accents agree exactly with the stored name, Á with Á and á with á. The difference
    // between P and p or D and d is folded away, which makes this a match.
    QTest::newRow("accent as stored, letters folded")
        << QStringList{QString::fromUtf8("Árpád")} << QString::fromUtf8("ÁrPáD") << true << first << true;
    // "anna" is in the entry, but the second word cannot be found, and it must count as missing
    // instead of being dropped from the search.
    QTest::newRow("character no file can hold")
        << QStringList{"Anna"} << QString::fromUtf8("anna Ж") << false << first << false;

    // A text of blanks only: find first tests the empty word once, which is
    // found in any line that is not empty; find next tests nothing.
    const QStringList addressOnly{QString(), QString(), QString(), QStringLiteral("Box 7")};
    QTest::newRow("no words, first, name empty") << addressOnly << "  " << true << first << false;
    QTest::newRow("no words, first, address line") << addressOnly << "  " << false << first << true;
    QTest::newRow("no words, first, name") << QStringList{"Anna"} << "  " << true << first << true;
    QTest::newRow("no words, first, all empty") << QStringList{} << "  " << false << first << false;
    // The same empty entry as in the row above, with the other result: having no word to test,
    // find next accepts any entry that exists.
    QTest::newRow("no words, next, all empty") << QStringList{} << "  " << true << next << true;
}

void TestSearchCore::entryTest()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QFETCH(bool, nameOnly);
    QFETCH(SearchWalk, walk);
    QFETCH(bool, match);
    const SearchWords words(searchFor(text, nameOnly), walk);
    // The file holds a single entry, so the result is its index 0 or the -1 that means no match
    // from the start index onwards.
    QCOMPARE(findInStoredGroup(test::storedBytes(entry(lines)), 0, words), match ? 0 : -1);
}

void TestSearchCore::entryCutShortHasEmptyLines()
{
    // 23 lines: the third entry has lines 0 to 2 and nothing after them.
    QStringList lines = entries({{"Anna"}, {"Bela"}});
    // Two full entries of ten lines make 20 lines, and these three make 23. The last entry has to
    // be searched even though seven of its lines are not in the file.
    lines << QStringLiteral("Cecil") << QString() << QStringLiteral("Kert utca 3");
    const QByteArray bytes = test::storedBytes(lines);

    QCOMPARE(findInStoredGroup(bytes, 0, SearchWords(searchFor("cecil kert", false), SearchWalk::FindFirst)), 2);
    // With no words, find next takes the entry after the selected one.
    QCOMPARE(findInStoredGroup(bytes, 2, SearchWords(searchFor(" ", false), SearchWalk::FindNext)), 2);
    // Index 3 lies behind the last entry. An empty search accepts any entry, so the end of the
    // file is all that can stop it here.
    QCOMPARE(findInStoredGroup(bytes, 3, SearchWords(searchFor(" ", false), SearchWalk::FindNext)), -1);
    // A final line end after the last entry gives one more, empty entry.
    const QByteArray extra = test::storedBytes(entries({{"Anna"}})) + "\r\n";
    // Entry 0 takes the ten lines; the added line end opens an eleventh, which begins entry 1.
    QCOMPARE(findInStoredGroup(extra, 1, SearchWords(searchFor(" ", false), SearchWalk::FindNext)), 1);
    // The extra entry has no line with text in it, so the empty word of find first is not found
    // there.
    QCOMPARE(findInStoredGroup(extra, 1, SearchWords(searchFor(" ", false), SearchWalk::FindFirst)), -1);
}

void TestSearchCore::lineEndsOfEveryKind()
{
    // "Anna" / "Kovacs" stored with a lone LF and no final line end, then a
    // CR that stands inside a line.
    const SearchWords kovacs(searchFor("kovacs", false), SearchWalk::FindFirst);
    // Both words are written in stored form. Kovacs stands on the last line, which ends with the
    // data and not with a line end, and still has to be searched.
    QCOMPARE(findInStoredGroup(QByteArray("Naan\nXbinpf"), 0, kovacs), 0);
    QCOMPARE(findInStoredGroup(QByteArray("Naan\r\nXbi\rinpf\r\n"), 0, kovacs), -1);
    // A CR before the LF is not part of the line: a word cannot end in it.
    SearchState withCr;
    // The word is set directly, so it must already be in stored form and in capitals: NAAN for
    // Anna, followed by the CR.
    withCr.wordCount = 1;
    withCr.words[0] = QStringLiteral("NAAN\r");
    QCOMPARE(findInStoredGroup(QByteArray("Naan\r\n"), 0, SearchWords(withCr, SearchWalk::FindFirst)), -1);
    // Here the first CR is followed by X and not by LF, so it belongs to the line and the same
    // word is found.
    QCOMPARE(findInStoredGroup(QByteArray("Naan\rX\r\n"), 0, SearchWords(withCr, SearchWalk::FindFirst)), 0);
}

void TestSearchCore::findFirstWalksBuiltInThenCatalogueOrder()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Anna"}, {"Bela"}})));
    folder.write("addr0007.dat", test::storedBytes(entries({{"Cecil"}, {"Kovacs Dora"}})));
    folder.write("addr0003.dat", test::storedBytes(entries({{"Kovacs Emil"}})));
    const Disk disk;
    // Catalogue order, not file numbers, sets the order of the user groups.
    const GroupCatalogue catalogue = catalogueOf({"addr0007.dat", "addr0003.dat"});

    // Dora is the second entry of addr0007.dat, the first file in the catalogue: group 1, entry 1.
    // Going by file number would give Emil in addr0003.dat instead. The hit is in parentheses
    // because the macro would otherwise take the comma in the braces as the end of an argument.
    QCOMPARE(FindFirst(disk, catalogue, searchFor("kovacs", true)), (SearchHit{1, 1}));
    QCOMPARE(FindFirst(disk, catalogue, searchFor("bela", true)), (SearchHit{0, 1}));
    QCOMPARE(FindFirst(disk, catalogue, searchFor("emil", true)), (SearchHit{2, 0}));
    QCOMPARE(FindFirst(disk, catalogue, searchFor("zoltan", true)), std::nullopt);
    // With an empty catalogue the walk still covers the built-in group, which has no Kovacs here.
    QCOMPARE(FindFirst(disk, GroupCatalogue{}, searchFor("kovacs", true)), std::nullopt);
}

void TestSearchCore::eachFileIsReadOnceAndInOrder()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Anna"}})));
    folder.write("addr0002.dat", test::storedBytes(entries({{"Bela"}})));
    const RecordingDisk disk;
    const GroupCatalogue catalogue = catalogueOf({"addr0002.dat", "addr0001.dat"});

    QCOMPARE(FindFirst(disk, catalogue, searchFor("zoltan", false)), std::nullopt);
    // addr0001.dat was never written, yet it is asked for in its turn: a missing file is passed
    // over by reading it and getting nothing.
    QCOMPARE(disk.reads, (QStringList{"addr0000.dat", "addr0002.dat", "addr0001.dat"}));
    disk.reads.clear();
    QCOMPARE(FindFirst(disk, catalogue, searchFor("bela", false)), (SearchHit{1, 0}));
    // The hit in group 1 ends the walk, so the third file is not touched.
    QCOMPARE(disk.reads, (QStringList{"addr0000.dat", "addr0002.dat"}));
    disk.reads.clear();
    QCOMPARE(FindNext(disk, catalogue, searchFor("anna", false), 1, 0), std::nullopt);
    // The walk starts in the selected group, so the built-in file with its Anna is not read at
    // all.
    QCOMPARE(disk.reads, (QStringList{"addr0002.dat", "addr0001.dat"}));
}

void TestSearchCore::foreignNamesAreNeverRead()
{
    const test::WorkFolder folder;
    const QByteArray kovacs = test::storedBytes(entries({{"Kovacs"}}));
    // A catalogue comes from a file and can name anything. Only names of the form addr0001.dat, in
    // small letters with four digits and no folder, lead to a read.
    const QStringList foreign{
        "address.dat", "ADDR0001.DAT", "addr01.dat", "../addr0001.dat", "x/addr0001.dat", "addr0001.dat.bak", ""};
    // The names with a folder and the empty name are not written to disk. The others are, each
    // with a Kovacs that would be hit if the file were read.
    for (const QString &name : foreign)
        if (!name.isEmpty() && !name.contains(u'/'))
            folder.write(name, kovacs);
    folder.write("addr0009.dat", kovacs);
    const RecordingDisk disk;
    const GroupCatalogue catalogue = catalogueOf(foreign + QStringList{"addr0009.dat"});

    // Skipped names keep their group numbers. The seven foreign ones are groups 1 to 7, so
    // addr0009.dat is group 8; closing the gaps would make the hit point to the wrong group.
    QCOMPARE(FindFirst(disk, catalogue, searchFor("kovacs", true)), (SearchHit{int(foreign.size()) + 1, 0}));
    QCOMPARE(disk.reads, (QStringList{"addr0000.dat", "addr0009.dat"}));
}

void TestSearchCore::findNextSkipsTheSelectedAndEarlier()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Kovacs A"}, {"Bela"}, {"Kovacs C"}, {"Dora"}})));
    folder.write("addr0001.dat", test::storedBytes(entries({{"Emil"}, {"Kovacs F"}})));
    const Disk disk;
    const GroupCatalogue catalogue = catalogueOf({"addr0001.dat"});
    const SearchState kovacs = searchFor("kovacs", true);

    // The last two arguments are the selected group and entry. The search goes on at entry 1, so
    // the selected Kovacs A is not found again.
    QCOMPARE(FindNext(disk, catalogue, kovacs, 0, 0), (SearchHit{0, 2}));
    QCOMPARE(FindNext(disk, catalogue, kovacs, 0, 1), (SearchHit{0, 2}));
    QCOMPARE(FindNext(disk, catalogue, kovacs, 0, 2), (SearchHit{1, 1}));
    // The selected entry is the last of the last group, and the Kovacs entries before it are not
    // gone back to.
    QCOMPARE(FindNext(disk, catalogue, kovacs, 1, 1), std::nullopt);
    // A selection past the end of the file passes the whole group over.
    QCOMPARE(FindNext(disk, catalogue, kovacs, 0, 40), (SearchHit{1, 1}));
}

void TestSearchCore::findNextFromLastEntryIntoNextGroup()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Anna"}})));
    folder.write("addr0001.dat", test::storedBytes(entries({{"Kovacs A"}, {"Kovacs B"}})));
    folder.write("addr0002.dat", test::storedBytes(entries({{"Kovacs C"}})));
    const Disk disk;
    const GroupCatalogue catalogue = catalogueOf({"addr0001.dat", "addr0002.dat"});

    // Entry 1 is the last of group 1. The next group has to be searched from its entry 0, not from
    // the index that was reached in the group before.
    QCOMPARE(FindNext(disk, catalogue, searchFor("kovacs", true), 1, 1), (SearchHit{2, 0}));
}

void TestSearchCore::findNextPassesOverMissingFile()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Kovacs A"}})));
    folder.write("addr0003.dat", test::storedBytes(entries({{"Bela"}, {"Kovacs C", "Fo utca"}})));
    const Disk disk;
    const GroupCatalogue catalogue = catalogueOf({"addr0001.dat", "addr0002.dat", "addr0003.dat"});
    QVERIFY(!folder.exists("addr0001.dat"));

    // Groups 1 and 2 have no file, so the hit comes from the third catalogue file. Its entry 0 has
    // neither word; entry 1 has one in the name and one in the address line.
    QCOMPARE(FindNext(disk, catalogue, searchFor("kovacs utca", false), 0, 0), (SearchHit{3, 1}));
}

void TestSearchCore::findNextNeverWrapsAround()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Kovacs A"}})));
    folder.write("addr0001.dat", test::storedBytes(entries({{"Kovacs B"}, {"Bela"}})));
    const Disk disk;
    const GroupCatalogue catalogue = catalogueOf({"addr0001.dat"});

    QCOMPARE(FindNext(disk, catalogue, searchFor("kovacs", true), 1, 0), std::nullopt);
}

void TestSearchCore::findNextWithNothingSelectedStartsAtFirstEntry()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Anna"}})));
    folder.write("addr0001.dat", test::storedBytes(entries({{"Kovacs A"}, {"Kovacs B"}})));
    const Disk disk;
    const GroupCatalogue catalogue = catalogueOf({"addr0001.dat"});

    // With -1 for no selection, "the entry after the selected one" is entry 0, so the first entry
    // takes part in the search.
    QCOMPARE(FindNext(disk, catalogue, searchFor("kovacs", true), 1, -1), (SearchHit{1, 0}));
}

void TestSearchCore::findNextWithoutWordsTakesTheNextEntry()
{
    const test::WorkFolder folder;
    folder.write("addr0000.dat", test::storedBytes(entries({{"Anna"}, {}, {"Cecil"}})));
    const Disk disk;
    const SearchState blanks = searchFor("   ", true);

    // Entry 1 is wholly empty and is hit nevertheless, since there is no word that it could fail.
    QCOMPARE(FindNext(disk, GroupCatalogue{}, blanks, 0, 0), (SearchHit{0, 1}));
    QCOMPARE(FindFirst(disk, GroupCatalogue{}, blanks), (SearchHit{0, 0}));
}

void TestSearchCore::manyEntriesAreWalkedInOrder()
{
    // Matches scattered through a large group come out one after the other,
    // with no entry passed over and none found twice.
    QList<QStringList> list;
    QList<qsizetype> expected;
    for (int i = 0; i < 5000; ++i) {
        // The two rules never meet below 5000, so there are 52 + 5 = 57 matches. The second one
        // includes 4999, the very last entry.
        const bool hit = i % 97 == 3 || i % 1000 == 999;
        // "Kertesz" contains "kert", so every entry has one of the two words and only those with
        // "utca" may be hit.
        list.append({QStringLiteral("Name %1").arg(i), hit ? QStringLiteral("Kert utca %1").arg(i) : QString(),
                     QStringLiteral("Kertesz")});
        if (hit)
            expected.append(i);
    }
    const QByteArray bytes = test::storedBytes(entries(list));
    const SearchWords words(searchFor("utca kert", false), SearchWalk::FindNext);
    QList<qsizetype> found;
    // Starting again at e + 1 is how one match after the other is drawn from the same bytes.
    // Starting at e would return the same entry for ever.
    for (qsizetype e = findInStoredGroup(bytes, 0, words); e >= 0; e = findInStoredGroup(bytes, e + 1, words))
        found.append(e);
    QCOMPARE(found, expected);
}

KARTEKO_CORE_TEST_MAIN(TestSearchCore)
#include "tst_search_core.moc"
