// Group management without windows: the number of a new group, appending,
// renaming and deleting catalogue entries, and how each reaches the disk.
#include "book/group_operations.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/name_order.h"
#include "support/exchange_sort_oracle.h"
#include "support/failing_disk.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace karteko;

namespace {

using Entries = QList<GroupEntry>;

// Only the file names matter to the callers; the entry names are derived from them, so a failing
// comparison shows which file an entry belongs to.
Entries withFiles(const QStringList &fileNames)
{
    Entries entries;
    for (const QString &fileName : fileNames)
        entries.append({QStringLiteral("Group ") + fileName, fileName});
    return entries;
}

// Puts each group on two lines, name first and file name second, in the order of the entries. This
// is the line order that test::storedBytes gets throughout these tests for a catalogue on disk.
QStringList catalogueLines(const Entries &entries)
{
    QStringList lines;
    for (const GroupEntry &entry : entries)
        lines << entry.name << entry.fileName;
    return lines;
}

// Names that sort in surprising ways: case, accents, prefixes and equals.
QStringList trickyNames()
{
    // "Zoo" is listed three times on purpose, so it is drawn more often than the others and yields
    // more equal names. The empty and the blank name are kept apart because both are legal keys
    // for the sort.
    return {QStringLiteral("Zoo"), QStringLiteral("apple"),   QString::fromUtf8("Ábel"), QStringLiteral("a"),
            QStringLiteral("Zoo"), QString::fromUtf8("ábra"), QStringLiteral("ab"),      QStringLiteral(" "),
            QStringLiteral(""),    QStringLiteral("B"),       QStringLiteral("Zoo"),     QStringLiteral("b & c")};
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it fills the table of rows for the slot of the same name without that
// ending, which then runs once per row. Renaming one of a pair without the other cuts the test off
// from its rows.
class TestGroupOperations : public QObject
{
    Q_OBJECT

private slots:
    void numberChoice_data();
    void numberChoice();
    void chosenNameIsNeverAnEntrysName_data();
    void chosenNameIsNeverAnEntrysName();
    void numberChoiceSkipsStrayDataFiles();
    void numberChoiceLimit();

    void appendSortsAndShowsTheNewGroup_data();
    void appendSortsAndShowsTheNewGroup();
    void renameSortsAndTheCheckMarkFollows_data();
    void renameSortsAndTheCheckMarkFollows();
    void sortOfNineThousandNineHundredNinetyNineNames();
    void deleteClosesTheGapAndMovesTheCheckMark_data();
    void deleteClosesTheGapAndMovesTheCheckMark();
    void removableDataFile_data();
    void removableDataFile();

    void wellFormedCatalogue_data();
    void wellFormedCatalogue();

    void newGroupAppendsTwoLinesAndKeepsEveryByte();
    void newGroupCreatesAMissingCatalogue();
    void newGroupKeepsEveryGroupOfTheCatalogueOnDisk_data();
    void newGroupKeepsEveryGroupOfTheCatalogueOnDisk();
    void renameAndDeleteOverAChangedCatalogueWriteNothing();
    void newGroupMakesNoDataFile();
    void renameAndDeleteRewriteWholeInMenuOrder();
    void failedCatalogueSaveChangesNothing();
    void deleteRemovesOnlyItsOwnUnsharedFile_data();
    void deleteRemovesOnlyItsOwnUnsharedFile();
    void failedRemovalLeavesTheGroupGoneAndItsFileUninherited();
};

// The lowest number without an entry wins, wherever it lies: 1, 2 and 4 leave 3, while 2 and 3
// leave 1. The order of the entries has no influence, and a high number such as 9999 does not push
// the next one up.
void TestGroupOperations::numberChoice_data()
{
    QTest::addColumn<QStringList>("fileNames");
    QTest::addColumn<int>("expected");
    QTest::newRow("first group") << QStringList{} << 1;
    QTest::newRow("1 2 4") << QStringList{"addr0001.dat", "addr0002.dat", "addr0004.dat"} << 3;
    QTest::newRow("2 3") << QStringList{"addr0002.dat", "addr0003.dat"} << 1;
    QTest::newRow("1 2 3") << QStringList{"addr0001.dat", "addr0002.dat", "addr0003.dat"} << 4;
    QTest::newRow("unordered 3 1") << QStringList{"addr0003.dat", "addr0001.dat"} << 2;
    QTest::newRow("large numbers") << QStringList{"addr9999.dat", "addr0123.dat"} << 1;
}

void TestGroupOperations::numberChoice()
{
    QFETCH(QStringList, fileNames);
    QFETCH(int, expected);
    // The empty second argument leaves out the question whether a file lies on disk, so the answer
    // depends on the listed names alone.
    QCOMPARE(chooseGroupNumber(withFiles(fileNames), {}), std::optional<int>(expected));
}

void TestGroupOperations::chosenNameIsNeverAnEntrysName_data()
{
    QTest::addColumn<QStringList>("fileNames");
    QTest::addColumn<int>("expected");
    // A name takes a number only if the whole string has the form addrNNNN.dat.
    // "/tmp/addr0001.dat" ends that way but carries a folder, so number 1 stays free.
    QTest::newRow("foreign names take no number")
        << QStringList{"friends.dat", "../outside.dat", "/tmp/addr0001.dat", "address.dat"} << 1;
    // Repeated files must not throw off the search for a gap. With 1, 1, 2 the third entry holds
    // number 2, so comparing each number with its position in the list would go wrong; the right
    // answer is 3.
    QTest::newRow("same file twice") << QStringList{"addr0001.dat", "addr0001.dat"} << 2;
    QTest::newRow("twice, then the next") << QStringList{"addr0001.dat", "addr0001.dat", "addr0002.dat"} << 3;
    QTest::newRow("built-in file listed") << QStringList{"addr0000.dat", "addr0001.dat"} << 2;
    // Capitals do take a number, because on a file system that ignores case ADDR0001.DAT and
    // addr0001.dat are the same file, and two groups would share their data.
    QTest::newRow("capitals") << QStringList{"ADDR0001.DAT", "Addr0002.dat"} << 3;
    // Only exactly four digits and exactly the ending .dat count, so none of these three names
    // takes number 1.
    QTest::newRow("short and long forms") << QStringList{"addr1.dat", "addr00001.dat", "addr0001.datx"} << 1;
    QTest::newRow("empty file name") << QStringList{"", "addr0001.dat"} << 2;
}

void TestGroupOperations::chosenNameIsNeverAnEntrysName()
{
    QFETCH(QStringList, fileNames);
    QFETCH(int, expected);
    const std::optional<int> number = chooseGroupNumber(withFiles(fileNames), {});
    QCOMPARE(number, std::optional<int>(expected));
    // Taking the value out of the optional is sound only after the comparison above: QCOMPARE
    // leaves the function when it fails, so an empty optional never gets here.
    const QString chosen = userGroupFileName(*number);
    // Checks the promise itself apart from the expected number: whatever was chosen, it must not
    // equal a listed name even when case is ignored.
    for (const QString &name : fileNames)
        QVERIFY2(name.compare(chosen, Qt::CaseInsensitive) != 0, qPrintable(name));
}

void TestGroupOperations::numberChoiceSkipsStrayDataFiles()
{
    const QSet<QString> onDisk{"addr0003.dat", "addr0005.dat"};
    auto taken = [&](const QString &name) { return onDisk.contains(name); };
    // Numbers 1, 2 and 4 are listed, 3 and 5 lie on disk without an entry, so 6 is the first
    // number free in both respects.
    QCOMPARE(chooseGroupNumber(withFiles({"addr0001.dat", "addr0002.dat", "addr0004.dat"}), taken),
             std::optional<int>(6));
    // Stray files block only their own numbers. With no entries, 1 is free although 3 and 5 are on
    // disk.
    QCOMPARE(chooseGroupNumber({}, taken), std::optional<int>(1));
}

void TestGroupOperations::numberChoiceLimit()
{
    QStringList fileNames;
    // Fills the numbers 1 to 9998, which leaves 9999 as the only free one.
    for (int number = 1; number <= MaxUserGroups - 1; ++number)
        fileNames.append(userGroupFileName(number));
    QCOMPARE(chooseGroupNumber(withFiles(fileNames), {}), std::optional<int>(MaxUserGroups));

    // The last free number's file lies on disk unlisted: nothing is left.
    auto lastTaken = [](const QString &name) { return name == u"addr9999.dat"; };
    QCOMPARE(chooseGroupNumber(withFiles(fileNames), lastTaken), std::nullopt);

    fileNames.append(userGroupFileName(MaxUserGroups));
    QCOMPARE(chooseGroupNumber(withFiles(fileNames), {}), std::nullopt);

    // 9999 groups are the limit even when some of them carry no number.
    fileNames.last() = QStringLiteral("hand-made.dat");
    // The numbered entries again end at 9998, so 9999 is free by number, yet the list already
    // holds 9999 entries. The count therefore has to be checked separately from the search for a
    // number.
    QCOMPARE(chooseGroupNumber(withFiles(fileNames), {}), std::nullopt);
}

// The existing names are given in sorted order, as a menu holds them. Capitals come before small
// letters and accented letters after both, so "Work" lands ahead of "Zoo" and "apple", and "Ábel"
// behind them.
void TestGroupOperations::appendSortsAndShowsTheNewGroup_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("added");
    QTest::newRow("into nothing") << QStringList{} << "Friends";
    QTest::newRow("capital before small") << QStringList{"Zoo", "apple"} << "Work";
    QTest::newRow("accent after ASCII") << QStringList{"Zoo", "apple"} << QString::fromUtf8("Ábel");
    QTest::newRow("equal names") << QStringList{"Zoo", "Zoo", "apple"} << "Zoo";
    QTest::newRow("first") << QStringList{"b", "c"} << "a";
    QTest::newRow("tricky, sorted") << QStringList{" ", "B", "Zoo", "Zoo", "a", "ab"} << "Zoo";
}

void TestGroupOperations::appendSortsAndShowsTheNewGroup()
{
    QFETCH(QStringList, names);
    QFETCH(QString, added);
    Entries entries;
    // Every entry gets its own file name, which is what tells groups with equal names apart once
    // they have been sorted.
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.append({names[i], userGroupFileName(int(i) + 1)});
    const GroupEntry newEntry{added, userGroupFileName(int(names.size()) + 1)};

    Entries expected = entries;
    expected.append(newEntry);
    // The oracle sorts the expected list in place, follows the entry that starts at the given
    // index and returns where it ends up. Here that index is names.size(), the place of the entry
    // just appended. The order among equal names is thus settled by the oracle and not by an
    // assumption in this test.
    const qsizetype at = test::literalExchangeSort(
        expected, [](const GroupEntry &e) { return e.name; }, names.size());

    const GroupChange change = appendGroup(entries, newEntry);
    QCOMPARE(change.entries, expected);
    // Group numbers count from 1, because 0 stands for the built-in group, which has no entry in
    // the list. The oracle's index counts from 0, hence the added 1.
    QCOMPARE(change.shownGroup, int(at) + 1);
    QCOMPARE(change.entries[change.shownGroup - 1], newEntry);
}

// The group numbers refer to the six names in the test below: group 4 is "a", group 1 is "B", and
// groups 2 and 3 are both "Zoo". "Own name" renames a group to what it is already called while an
// equal neighbour stands beside it.
void TestGroupOperations::renameSortsAndTheCheckMarkFollows_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("newName");
    QTest::newRow("to the top") << 4 << "A";
    QTest::newRow("to the bottom") << 1 << QString::fromUtf8("ű");
    QTest::newRow("own name") << 3 << "Zoo";
    QTest::newRow("equal to others") << 1 << "Zoo";
    QTest::newRow("blanks") << 5 << "   ";
    QTest::newRow("with ampersand") << 2 << "R&D";
}

void TestGroupOperations::renameSortsAndTheCheckMarkFollows()
{
    QFETCH(int, group);
    QFETCH(QString, newName);
    Entries entries;
    const QStringList names{"B", "Zoo", "Zoo", "a", "ab", "b"};
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.append({names[i], userGroupFileName(int(i) + 1)});

    // Only the name changes before sorting. The oracle follows index group - 1, so the expected
    // check mark belongs to the renamed group and not to whichever group now stands at its old
    // place.
    Entries expected = entries;
    expected[group - 1].name = newName;
    const qsizetype at = test::literalExchangeSort(
        expected, [](const GroupEntry &e) { return e.name; }, group - 1);

    const GroupChange change = renameGroup(entries, group, newName);
    QCOMPARE(change.entries, expected);
    QCOMPARE(change.shownGroup, int(at) + 1);
    // The file name identifies the group: renaming must not detach it from its data, and with
    // several groups called "Zoo" the name alone would not show that the right one is marked.
    QCOMPARE(change.entries[change.shownGroup - 1].fileName, entries[group - 1].fileName);
}

// Compares the sort with the oracle at the largest permitted size: 9998 sorted entries plus one
// appended.
void TestGroupOperations::sortOfNineThousandNineHundredNinetyNineNames()
{
    // Names from a fixed scramble, with repeats, so that equal names meet.
    const QStringList pool = trickyNames();
    Entries entries;
    quint32 x = 12345;
    for (int i = 0; i < MaxUserGroups - 1; ++i) {
        // The arithmetic on quint32 wraps at 32 bits by definition, so the fixed seed gives the
        // same names on every run and platform.
        x = x * 1103515245u + 12345u;
        // The upper bits pick the base name and lower ones a suffix from 0 to 96. The first x is
        // 3554416254: shifted by 16 it is 54236, and modulo 12 that gives pool[8], the empty name;
        // the suffix is 52, so the first entry is called "52". Ten different base names with 97
        // suffixes make at most 970 names, so 9998 entries are bound to contain equal ones.
        entries.append({pool[int((x >> 16) % pool.size())] + QString::number((x >> 8) % 97), userGroupFileName(i + 1)});
    }
    // A menu in name order, as start-up leaves it.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GroupEntry &a, const GroupEntry &b) { return nameLess(a.name, b.name); });

    // "Zoo5" has the form of the generated names, so the new entry can meet entries with the same
    // name, where the order among equals matters.
    const GroupEntry added{QStringLiteral("Zoo5"), userGroupFileName(MaxUserGroups)};
    Entries expected = entries;
    expected.append(added);
    // The key is returned by reference here, unlike in the smaller tests, which spares a string
    // copy at each lookup among 9999 entries.
    const qsizetype at = test::literalExchangeSort(
        expected, [](const GroupEntry &e) -> const QString & { return e.name; }, expected.size() - 1);
    const GroupChange change = appendGroup(entries, added);
    QCOMPARE(change.entries, expected);
    QCOMPARE(change.shownGroup, int(at) + 1);
}

// The check mark moves up by one exactly when shown >= deleted. Deleting the shown group 3 selects
// group 2 above it, and deleting group 1 while 3 is shown gives 2, which is the same group at its
// new place. Deleting the shown group 1 gives 0, the built-in group.
void TestGroupOperations::deleteClosesTheGapAndMovesTheCheckMark_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("expectedShown");
    QTest::newRow("shown, listed first: built-in group") << 1 << 1 << 0;
    QTest::newRow("shown, one above") << 3 << 3 << 2;
    QTest::newRow("shown, listed last") << 4 << 4 << 3;
    QTest::newRow("not shown, above the shown one") << 3 << 1 << 2;
    QTest::newRow("not shown, below the shown one") << 2 << 4 << 2;
    QTest::newRow("built-in group shown") << 0 << 2 << 0;
}

void TestGroupOperations::deleteClosesTheGapAndMovesTheCheckMark()
{
    QFETCH(int, shown);
    QFETCH(int, deleted);
    QFETCH(int, expectedShown);
    const Entries entries = withFiles({"addr0001.dat", "addr0002.dat", "addr0003.dat", "addr0004.dat"});
    Entries expected = entries;
    expected.removeAt(deleted - 1);

    const GroupChange change = deleteGroup(entries, shown, deleted);
    QCOMPARE(change.entries, expected);
    QCOMPARE(change.shownGroup, expectedShown);
    // If another group was deleted, the shown one must still be the same entry. The built-in group
    // is left out because it has no entry, and its number 0 would index the list at -1.
    if (shown != deleted && shown != 0)
        QCOMPARE(change.entries[change.shownGroup - 1], entries[shown - 1]);

    // Deleting the only group leaves an empty list and falls back to the built-in group.
    const GroupChange last = deleteGroup(withFiles({"addr0001.dat"}), 1, 1);
    QVERIFY(last.entries.isEmpty());
    QCOMPARE(last.shownGroup, 0);
}

// An empty result means that no file may be removed. The two case rules differ, and both lean
// towards keeping the file: another group's "ADDR0003.DAT" protects addr0003.dat, while a deleted
// entry written in capitals is not accepted as one of the program's own names at all.
void TestGroupOperations::removableDataFile_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own file") << "addr0003.dat" << QStringList{"addr0001.dat"} << "addr0003.dat";
    QTest::newRow("another group names it") << "addr0003.dat" << QStringList{"addr0003.dat"} << "";
    QTest::newRow("another names it in capitals") << "addr0003.dat" << QStringList{"ADDR0003.DAT"} << "";
    QTest::newRow("outside the folder") << "../outside.dat" << QStringList{} << "";
    QTest::newRow("absolute path") << "/tmp/addr0003.dat" << QStringList{} << "";
    QTest::newRow("subfolder") << "sub/addr0003.dat" << QStringList{} << "";
    QTest::newRow("built-in group's file") << "addr0000.dat" << QStringList{} << "";
    QTest::newRow("the catalogue") << "address.dat" << QStringList{} << "";
    QTest::newRow("capitals") << "ADDR0003.DAT" << QStringList{} << "";
    QTest::newRow("empty") << "" << QStringList{} << "";
}

void TestGroupOperations::removableDataFile()
{
    QFETCH(QString, deleted);
    QFETCH(QStringList, remaining);
    QFETCH(QString, expected);
    // The namespace has to be spelled out: inside this class the plain name finds the test slot,
    // which hides the free function.
    QCOMPARE(karteko::removableDataFile(deleted, withFiles(remaining)), expected);
}

// Well formed means an even number of lines, each with its line end, whether CR LF or LF alone.
// Two lines can then be appended without touching what is there; after "n\r\nf" an appended name
// would run on into the file name "f".
void TestGroupOperations::wellFormedCatalogue_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("one pair") << QByteArray("n\r\nf\r\n") << true;
    QTest::newRow("one pair, LF") << QByteArray("n\nf\n") << true;
    QTest::newRow("no final line end") << QByteArray("n\r\nf") << false;
    QTest::newRow("odd line count") << QByteArray("n\r\nf\r\nm\r\n") << false;
    QTest::newRow("one extra empty line") << QByteArray("n\r\nf\r\n\r\n") << false;
    QTest::newRow("lone line end") << QByteArray("\r\n") << false;
}

void TestGroupOperations::wellFormedCatalogue()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, wellFormed);
    QCOMPARE(isWellFormedCatalogue(bytes), wellFormed);
}

// A well-formed catalogue only grows at its end. The old lines keep their order and their LF ends,
// while the new pair is written with CR LF, so the file may hold both kinds. Numbers 1 and 3 are
// in use, so the new group gets 2.
void TestGroupOperations::newGroupAppendsTwoLinesAndKeepsEveryByte()
{
    test::WorkFolder folder;
    // Creation order on disk, LF line ends from another editor, an accent.
    const QByteArray old =
        test::storedBytes({"b", "addr0001.dat", QString::fromUtf8("Ábel"), "addr0003.dat"}).replace("\r\n", "\n");
    folder.write(CatalogueFileName, old);
    Disk disk;
    GroupCatalogue catalogue;
    catalogue.entries = {{QStringLiteral("b"), "addr0001.dat"}, {QString::fromUtf8("Ábel"), "addr0003.dat"}};

    const GroupCommitResult result = commitNewGroup(disk, catalogue, QStringLiteral("a"));
    QCOMPARE(result.outcome, GroupCommit::Done);
    QCOMPARE(folder.read(CatalogueFileName), old + test::storedBytes({"a", "addr0002.dat"}));
    // The menu differs from the file: "a" was written last but sorts first, so it is shown as
    // group 1.
    const Entries expected{{"a", "addr0002.dat"}, {"b", "addr0001.dat"}, {QString::fromUtf8("Ábel"), "addr0003.dat"}};
    QCOMPARE(result.change.entries, expected);
    QCOMPARE(result.change.shownGroup, 1);
}

void TestGroupOperations::newGroupCreatesAMissingCatalogue()
{
    test::WorkFolder folder;
    Disk disk;
    const GroupCommitResult result = commitNewGroup(disk, {}, QStringLiteral("Friends"));
    QCOMPARE(result.outcome, GroupCommit::Done);
    QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"Friends", "addr0001.dat"}));
    QCOMPARE(result.change.shownGroup, 1);
}

// In each row the menu still holds a and b with numbers 2 and 1, while the file holds something
// else. What is on disk decides: the new group is added to the groups found there, and groups that
// only the menu knows are not put back.
void TestGroupOperations::newGroupKeepsEveryGroupOfTheCatalogueOnDisk_data()
{
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray pairs = test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"});
    const QByteArray rewritten = test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat", "Ab", "addr0003.dat"});
    QTest::newRow("no final line end") << pairs.chopped(2) << pairs + test::storedBytes({"Ab", "addr0003.dat"});
    // A name without a file name is not a group, so the leftover line goes and the whole pairs are
    // kept.
    QTest::newRow("odd line count") << pairs + test::storedBytes({"lone name"}) << rewritten;
    QTest::newRow("extra empty line") << pairs + QByteArray("\r\n") << rewritten;
    QTest::newRow("emptied by someone else") << QByteArray() << test::storedBytes({"Ab", "addr0001.dat"});
    // Another copy of the program made group c: it stays, and its number is
    // not taken again.
    QTest::newRow("other groups than the menu's")
        << test::storedBytes({"c", "addr0001.dat"}) << test::storedBytes({"c", "addr0001.dat", "Ab", "addr0002.dat"});
    QTest::newRow("a group more than the menu's")
        << pairs + test::storedBytes({"c", "addr0003.dat"})
        << pairs + test::storedBytes({"c", "addr0003.dat", "Ab", "addr0004.dat"});
}

void TestGroupOperations::newGroupKeepsEveryGroupOfTheCatalogueOnDisk()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(QByteArray, expected);
    test::WorkFolder folder;
    folder.write(CatalogueFileName, onDisk);
    Disk disk;
    GroupCatalogue catalogue; // as read at start, sorted
    catalogue.entries = {{"a", "addr0002.dat"}, {"b", "addr0001.dat"}};

    const GroupCommitResult result = commitNewGroup(disk, catalogue, QStringLiteral("Ab"));
    QCOMPARE(result.outcome, GroupCommit::Done);
    QCOMPARE(folder.read(CatalogueFileName), expected);
    // The menu is the file's groups in name order, the new one shown.
    const GroupCatalogue onDiskNow = loadSortedCatalogue(disk);
    QCOMPARE(result.change.entries, onDiskNow.entries);
    // The returned stamp must equal that of a fresh load, because the next rename or delete is
    // refused if its stamp does not match the file.
    QCOMPARE(result.stamp, onDiskNow.stamp);
    QCOMPARE(result.change.entries[result.change.shownGroup - 1].name, QStringLiteral("Ab"));
}

// Unlike a new group, rename and delete name their target by its place in the menu, and that place
// means nothing once the file has changed. Both must then stop before writing the catalogue or
// removing a data file.
void TestGroupOperations::renameAndDeleteOverAChangedCatalogueWriteNothing()
{
    test::WorkFolder folder;
    folder.write(CatalogueFileName, test::storedBytes({"a", "addr0001.dat"}));
    folder.write("addr0001.dat", test::storedBytes({"Smith", "", "", "", "", "", "", "", "", ""}));
    Disk disk;
    // The stamp has to be taken before the loop writes the other contents, since it stands for the
    // catalogue as the user sees it.
    const GroupCatalogue shown = loadSortedCatalogue(disk);
    // Another copy adds a group, or a tool puts back the same groups in
    // other bytes (LF line ends).
    for (const QByteArray &elsewhere : {test::storedBytes({"a", "addr0001.dat", "x", "addr0002.dat"}),
                                        QByteArray(test::storedBytes({"a", "addr0001.dat"})).replace("\r\n", "\n")}) {
        folder.write(CatalogueFileName, elsewhere);
        QCOMPARE(commitRenameGroup(disk, shown, 1, QStringLiteral("b")).outcome, GroupCommit::ChangedOnDisk);
        QCOMPARE(commitDeleteGroup(disk, shown, 1, 1).outcome, GroupCommit::ChangedOnDisk);
        QCOMPARE(folder.read(CatalogueFileName), elsewhere);
        QVERIFY(folder.exists("addr0001.dat"));
    }
    // A catalogue that could not be read is never written over.
    GroupCatalogue unread = shown;
    // The file itself can be read at this point, so the state recorded in the stamp is what
    // decides. It also comes before the comparison with the disk: the file still holds the LF
    // bytes from the loop, yet the outcome is CannotWrite and not ChangedOnDisk.
    unread.stamp.state = FileState::Unreadable;
    QCOMPARE(commitNewGroup(disk, unread, QStringLiteral("c")).outcome, GroupCommit::CannotWrite);
    QCOMPARE(commitRenameGroup(disk, unread, 1, QStringLiteral("c")).outcome, GroupCommit::CannotWrite);
    QCOMPARE(commitDeleteGroup(disk, unread, 1, 1).outcome, GroupCommit::CannotWrite);
    QVERIFY(folder.exists("addr0001.dat"));
}

void TestGroupOperations::newGroupMakesNoDataFile()
{
    test::WorkFolder folder;
    Disk disk;
    QCOMPARE(commitNewGroup(disk, {}, QStringLiteral("Friends")).outcome, GroupCommit::Done);
    // Lists the whole folder instead of asking for one file, so a temporary file left over from
    // saving would be noticed too.
    QCOMPARE(folder.entries(), QStringList{CatalogueFileName});
}

void TestGroupOperations::renameAndDeleteRewriteWholeInMenuOrder()
{
    test::WorkFolder folder;
    // Creation order on disk; the menu is sorted.
    folder.write(CatalogueFileName, test::storedBytes({"c", "addr0001.dat", "a", "addr0002.dat", "b", "addr0003.dat"}));
    Disk disk;
    GroupCatalogue catalogue;
    catalogue.entries = {{"a", "addr0002.dat"}, {"b", "addr0003.dat"}, {"c", "addr0001.dat"}};
    // The stamp must describe the file just written, or the rename would end with ChangedOnDisk.
    catalogue.stamp = loadCatalogue(disk).stamp;

    // Group 3 is "c" with addr0001.dat. As "Ab" it sorts ahead of "a", because the capital comes
    // first, and so becomes group 1. The file, which began in creation order, now follows the
    // menu.
    const GroupCommitResult renamed = commitRenameGroup(disk, catalogue, 3, QStringLiteral("Ab"));
    QCOMPARE(renamed.outcome, GroupCommit::Done);
    QCOMPARE(renamed.change.shownGroup, 1);
    QCOMPARE(folder.read(CatalogueFileName),
             test::storedBytes({"Ab", "addr0001.dat", "a", "addr0002.dat", "b", "addr0003.dat"}));

    // Each commit changes the file, so the next one needs the entries and the stamp of the last
    // result; the old stamp would no longer match.
    catalogue.entries = renamed.change.entries;
    catalogue.stamp = renamed.stamp;
    // Deletes "a" while "Ab" is shown above it, so the check mark stays at 1. No data file was
    // ever made in this folder, and the outcome is still Done: a missing data file does not count
    // as a failed removal.
    const GroupCommitResult deleted = commitDeleteGroup(disk, catalogue, 1, 2);
    QCOMPARE(deleted.outcome, GroupCommit::Done);
    QCOMPARE(deleted.change.shownGroup, 1);
    QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"Ab", "addr0001.dat", "b", "addr0003.dat"}));

    catalogue.entries = deleted.change.entries;
    catalogue.stamp = deleted.stamp;
    const GroupCommitResult second = commitDeleteGroup(disk, catalogue, 1, 1);
    catalogue.entries = second.change.entries;
    catalogue.stamp = second.stamp;
    QCOMPARE(commitDeleteGroup(disk, catalogue, 0, 1).outcome, GroupCommit::Done);
    // Deleting the last group leaves a catalogue of zero bytes, which is well formed, and does not
    // remove the file.
    QVERIFY(folder.exists(CatalogueFileName));
    QCOMPARE(folder.read(CatalogueFileName), QByteArray());
}

void TestGroupOperations::failedCatalogueSaveChangesNothing()
{
    test::WorkFolder folder;
    const QByteArray old = test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"});
    const QByteArray data = test::storedBytes({"Smith", "", "", "", "", "", "", "", "", ""});
    folder.write(CatalogueFileName, old);
    folder.write("addr0002.dat", data);
    test::FailingDisk disk;
    disk.saveFault = test::FailingDisk::Fault::RefusesTarget;
    GroupCatalogue catalogue;
    catalogue.entries = {{"a", "addr0002.dat"}, {"b", "addr0001.dat"}};
    // The stamp matches the disk, so the refusals below come from the failing save and not from a
    // changed catalogue.
    catalogue.stamp = loadCatalogue(disk).stamp;

    QCOMPARE(commitNewGroup(disk, catalogue, QStringLiteral("c")).outcome, GroupCommit::CannotWrite);
    QCOMPARE(commitRenameGroup(disk, catalogue, 1, QStringLiteral("z")).outcome, GroupCommit::CannotWrite);
    // Group 1 owns addr0002.dat, which lies on disk. It must survive the failed delete, so the
    // data file may be removed only after the catalogue has been saved; the other order would
    // leave a listed group without its data.
    QCOMPARE(commitDeleteGroup(disk, catalogue, 1, 1).outcome, GroupCommit::CannotWrite);
    QCOMPARE(folder.read(CatalogueFileName), old);
    QCOMPARE(folder.read("addr0002.dat"), data);
    QCOMPARE(folder.entries(), (QStringList{"addr0002.dat", CatalogueFileName}));
}

void TestGroupOperations::deleteRemovesOnlyItsOwnUnsharedFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("otherFileName");
    QTest::addColumn<bool>("removed");
    QTest::newRow("own file") << "addr0001.dat"
                              << "addr0002.dat" << true;
    QTest::newRow("shared with another group") << "addr0001.dat"
                                               << "addr0001.dat" << false;
    QTest::newRow("the built-in group's file") << "addr0000.dat"
                                               << "addr0002.dat" << false;
    QTest::newRow("the catalogue itself") << "address.dat"
                                          << "addr0002.dat" << false;
    QTest::newRow("a foreign file") << "notes.txt"
                                    << "addr0002.dat" << false;
}

void TestGroupOperations::deleteRemovesOnlyItsOwnUnsharedFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, otherFileName);
    QFETCH(bool, removed);
    test::WorkFolder folder;
    const QByteArray data = test::storedBytes({"Smith", "", "", "", "", "", "", "", "", ""});
    // The built-in group's file is written in every row so that its survival can be checked at the
    // end. The catalogue is skipped because it must hold the real groups, which are written below.
    for (const QString &name : {fileName, otherFileName, QStringLiteral("addr0000.dat")})
        if (name != CatalogueFileName)
            folder.write(name, data);
    Disk disk;
    GroupCatalogue catalogue;
    catalogue.entries = {{"a", fileName}, {"b", otherFileName}};
    folder.write(CatalogueFileName, test::storedBytes(catalogueLines(catalogue.entries)));
    catalogue.stamp = loadCatalogue(disk).stamp;

    const GroupCommitResult result = commitDeleteGroup(disk, catalogue, 1, 1);
    QCOMPARE(result.outcome, GroupCommit::Done);
    QCOMPARE(result.change.entries, (Entries{{"b", otherFileName}}));
    QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"b", otherFileName}));
    // In the shared row both names are the same file, so this check and the next one look at the
    // same data.
    QCOMPARE(folder.exists(fileName), !removed);
    QCOMPARE(folder.read(otherFileName), data);
    QCOMPARE(folder.read("addr0000.dat"), data);
}

// The catalogue is saved before the removal is tried, so when the removal fails the group is gone
// all the same, and DataFileRemains reports the file left behind.
void TestGroupOperations::failedRemovalLeavesTheGroupGoneAndItsFileUninherited()
{
    test::WorkFolder folder;
    const QByteArray data = test::storedBytes({"Smith", "", "", "", "", "", "", "", "", ""});
    folder.write("addr0001.dat", data);
    folder.write(CatalogueFileName, test::storedBytes({"a", "addr0001.dat", "b", "addr0002.dat"}));
    test::FailingDisk disk;
    disk.failRemove = true;
    GroupCatalogue catalogue;
    catalogue.entries = {{"a", "addr0001.dat"}, {"b", "addr0002.dat"}};
    catalogue.stamp = loadCatalogue(disk).stamp;

    const GroupCommitResult deleted = commitDeleteGroup(disk, catalogue, 1, 1);
    QCOMPARE(deleted.outcome, GroupCommit::DataFileRemains);
    QCOMPARE(deleted.change.entries, (Entries{{"b", "addr0002.dat"}}));
    QCOMPARE(deleted.change.shownGroup, 0);
    QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"b", "addr0002.dat"}));
    QCOMPARE(folder.read("addr0001.dat"), data);

    // Number 1 is free in the catalogue, but its old entries are still on
    // disk: the next group must not appear with them.
    catalogue.entries = deleted.change.entries;
    catalogue.stamp = deleted.stamp;
    // Number 1 is passed over because addr0001.dat is still on disk, and number 2 because group b
    // lists it, although its file does not exist. The new group therefore gets 3, and "c" sorts
    // last.
    const GroupCommitResult created = commitNewGroup(disk, catalogue, QStringLiteral("c"));
    QCOMPARE(created.outcome, GroupCommit::Done);
    QCOMPARE(created.change.entries.last(), (GroupEntry{"c", "addr0003.dat"}));
}

KARTEKO_CORE_TEST_MAIN(TestGroupOperations)
#include "tst_group_operations.moc"
