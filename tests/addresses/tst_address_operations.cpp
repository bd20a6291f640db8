// Adding, changing and deleting entries without any window: where an entry
// goes, how a changed name sorts the group, what is selected after a delete.
#include "book/entry_operations.h"
#include "storage/group_file.h"
#include "support/exchange_sort_oracle.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"

#include <QRandomGenerator>
#include <QTest>

using namespace karteko;

namespace {

// Exercises the functions that add, modify and delete entries by handing each a table built from
// plain name lists and comparing the returned table, position and flags with values known
// beforehand. The helpers turn names into records, records into a table, and a result back into
// names. Small data-driven cases fix the rules one at a time, while two larger tests replay
// modifications through a plain nested-loop exchange sort and require the same order down to
// entries with equal names. A last test pushes a group past 32767 entries and through a save and
// load.
AddressRecord entry(const QString &name, const QString &firstLine = {})
{
    AddressRecord record;
    record.lines[0] = name;
    record.lines[1] = firstLine;
    return record;
}

QList<AddressRecord> group(const QStringList &names)
{
    QList<AddressRecord> records;
    for (qsizetype i = 0; i < names.size(); ++i)
        records.append(entry(names[i], QString::number(i))); // line 1 tells equal names apart
    return records;
}

// The factory returns an optional, so a list can have no table; the assert states that the tests
// pass only lists it accepts.
CurrentGroupTable tableOf(const QList<AddressRecord> &records)
{
    std::optional<CurrentGroupTable> table = CurrentGroupTable::fromRecords(records);
    Q_ASSERT(table);
    return *table;
}

QStringList namesOf(const QList<AddressRecord> &records)
{
    QStringList names;
    for (const AddressRecord &record : records)
        names.append(record.name());
    return names;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it runs
// first and fills the rows that the slot of the same name is then called with, once per row.
class TestAddressOperations : public QObject
{
    Q_OBJECT

private slots:
    void insertionPosition_data();
    void insertionPosition();
    void addStoresTheEntryWholeAtItsPlace();

    void modify_data();
    void modify();
    void modifyAgreesWithTheLiteralExchangeSort();
    void modifyAgreesAtTheLargestGroups();

    void deleteSelectsTheEntryBefore_data();
    void deleteSelectsTheEntryBefore();

    void groupsBeyondSixteenBitCounts();
};

void TestAddressOperations::insertionPosition_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");

    // The rows rest on case-sensitive comparison by character code and on a new entry going behind
    // the last name that is not greater.
    QTest::newRow("empty group") << QStringList{} << "Adams" << 0;
    // Capitals have lower codes than small letters: Z is 90 and a is 97, so adam lands behind
    // Zoltan.
    QTest::newRow("small letter after capitals") << QStringList{"Zoltan"} << "adam" << 1;
    QTest::newRow("accent after every ASCII letter")
        << QStringList{"Zoltan", "zoltan"} << QString::fromUtf8("Éva") << 2;
    QTest::newRow("empty name first") << QStringList{"Adams", "Brown"} << "" << 0;
    QTest::newRow("empty name after empty names") << QStringList{"", "", "Adams"} << "" << 2;
    // An equal name is not greater, so the scan from the end passes Smith, stops at the second
    // Brown at index 2 and gives 3.
    QTest::newRow("after every twin") << QStringList{"Adams", "Brown", "Brown", "Smith"} << "Brown" << 3;
    QTest::newRow("smaller than all") << QStringList{"Brown", "Smith"} << "Adams" << 0;
    QTest::newRow("larger than all") << QStringList{"Brown", "Smith"} << "Young" << 2;
    QTest::newRow("prefix before longer name") << QStringList{"Smith", "Smithers"} << "Smit" << 0;
    QTest::newRow("longer name after prefix") << QStringList{"Smit", "Smithers"} << "Smith" << 1;
    // A group out of order: the scan from the end stops at the first name
    // that is not greater, wherever that lies.
    QTest::newRow("out of order, scan from the end") << QStringList{"Smith", "Adams", "Young"} << "Brown" << 2;
    // Smith and Young are both greater than Brown, so the scan runs on to Adams at index 0 and
    // gives 1.
    QTest::newRow("out of order, all greater behind") << QStringList{"Adams", "Young", "Smith"} << "Brown" << 1;
}

void TestAddressOperations::insertionPosition()
{
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    QFETCH(int, position);
    // The qualifier is needed: inside this class the plain name finds the test slot, which hides
    // the function under test.
    QCOMPARE(karteko::insertionPosition(tableOf(group(names)), name), position);
}

void TestAddressOperations::addStoresTheEntryWholeAtItsPlace()
{
    const QList<AddressRecord> before = group({"Adams", "Brown", "Smith"});
    AddressRecord added;
    // The outer spaces in two of the lines must survive, which the whole-record comparison below
    // checks. The name repeats one in the group, so the entry belongs behind its twin, at 2.
    added.lines = {"Brown", " Main Street 25 ", "", "", "", "", "", "", "", "last "};
    const AddedEntry result = addEntry(tableOf(before), added);

    QCOMPARE(result.position, 2);
    QCOMPARE(result.table.records().size(), 4);
    QCOMPARE(result.table.records()[2], added);
    QCOMPARE(result.table.records()[0], before[0]);
    QCOMPARE(result.table.records()[1], before[1]);
    QCOMPARE(result.table.records()[3], before[2]);
}

void TestAddressOperations::modify_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("newPosition");
    QTest::addColumn<bool>("nameChanged");
    QTest::addColumn<bool>("otherNamesKeptOrder");

    QTest::newRow("Brown becomes Young") << QStringList{"Adams", "Brown", "Smith"} << 1 << "Young"
                                         << QStringList{"Adams", "Smith", "Young"} << 2 << true << true;
    // Small s sorts behind Y but capital S before it, so a change of case alone moves the entry
    // from 2 to 1.
    QTest::newRow("case only") << QStringList{"Adams", "Young", "smith"} << 2 << "Smith"
                               << QStringList{"Adams", "Smith", "Young"} << 1 << true << true;
    QTest::newRow("same name") << QStringList{"Adams", "Brown", "Smith"} << 1 << "Brown"
                               << QStringList{"Adams", "Brown", "Smith"} << 1 << false << true;
    QTest::newRow("to the front") << QStringList{"Adams", "Brown", "Smith"} << 2 << ""
                                  << QStringList{"", "Adams", "Brown"} << 0 << true << true;
    // Sorting for the new name also straightens the rest. Smith, Adams, Brown becomes Adams,
    // Smith, Brown and then Adams, Brown, Smith; the two untouched names went from Smith, Adams to
    // Adams, Smith, hence false for kept order.
    QTest::newRow("out of order group") << QStringList{"Smith", "Adams", "Young"} << 2 << "Brown"
                                        << QStringList{"Adams", "Brown", "Smith"} << 1 << true << false;
    // Without a new name no sort takes place, so a group that was out of order stays that way and
    // the entry keeps its position.
    QTest::newRow("unchanged name keeps disorder")
        << QStringList{"Smith", "Adams"} << 0 << "Smith" << QStringList{"Smith", "Adams"} << 0 << false << true;
}

void TestAddressOperations::modify()
{
    QFETCH(QStringList, names);
    QFETCH(int, position);
    QFETCH(QString, newName);
    QFETCH(QStringList, expected);
    QFETCH(int, newPosition);
    QFETCH(bool, nameChanged);
    QFETCH(bool, otherNamesKeptOrder);

    const QList<AddressRecord> before = group(names);
    AddressRecord changed = before[position];
    changed.lines[0] = newName;
    // A second line changes too, so the rows with an unchanged name still show that the new record
    // replaces the old one.
    changed.lines[9] = QStringLiteral("changed");
    const ModifiedEntry result = modifyEntry(tableOf(before), position, changed);

    QCOMPARE(namesOf(result.table.records()), expected);
    QCOMPARE(result.position, newPosition);
    QCOMPARE(result.oldPosition, position);
    QCOMPARE(result.table.records()[newPosition], changed);
    QCOMPARE(result.nameChanged, nameChanged);
    QCOMPARE(result.otherNamesKeptOrder, otherNamesKeptOrder);
}

// The fast sort against the nested loops written out, on groups full of equal
// names, in name order (as the program keeps them) and out of order.
void TestAddressOperations::modifyAgreesWithTheLiteralExchangeSort()
{
    // The fixed seed repeats the same groups on each run, so a round number in a failure message
    // leads back to the same data.
    QRandomGenerator random(20240611);
    const QStringList pool{"", "A", "B", "Bb", "a", "b", QString::fromUtf8("É"), "AB"};
    for (int round = 0; round < 400; ++round) {
        const int size = 1 + int(random.bounded(200));
        // Gives 2 to 8 usable names out of the pool of 8. Few names spread over up to 200 entries
        // make long runs of equals, where sorting methods differ.
        const int alphabet = 2 + int(random.bounded(pool.size() - 1));
        QStringList names;
        for (int i = 0; i < size; ++i)
            names.append(pool[random.bounded(alphabet)]);
        // Even rounds start in name order, odd rounds as drawn.
        const bool ordered = round % 2 == 0;
        if (ordered)
            std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
                return QString::compare(a, b, Qt::CaseSensitive) < 0;
            });
        const QList<AddressRecord> before = group(names);
        const int position = int(random.bounded(size));
        AddressRecord changed = before[position];
        changed.lines[0] = pool[random.bounded(alphabet)];
        changed.lines[2] = QStringLiteral("changed");

        const ModifiedEntry result = modifyEntry(tableOf(before), position, changed);

        QList<AddressRecord> expected = before;
        expected[position] = changed;
        qsizetype expectedPosition = position;
        // The draw can return the old name. Then the entry is only replaced in place and the
        // reference must not sort either, or it would reorder the unordered groups.
        if (changed.name() != before[position].name())
            expectedPosition = test::literalExchangeSort(
                expected, [](const AddressRecord &r) { return r.name(); }, position);
        const QByteArray context = QByteArray::number(round);
        // Compares records, not names, because the exchange sort does not keep equal entries in
        // order. With B(0), B(1) and a third entry renamed to A, the swap of first and third gives
        // A, B(1), B(0), and the fast sort must reproduce that reversal.
        QVERIFY2(result.table.records() == expected, context);
        QVERIFY2(result.position == expectedPosition, context);

        // Whether the names of the rest of the group kept their order, seen
        // from outside; in a group in name order they always do.
        QStringList othersBefore = namesOf(before);
        // The edited entry is taken out at its old place here and at its new place below, leaving
        // only the others. Names are compared, so twins that traded places still count as kept
        // order.
        othersBefore.removeAt(position);
        QStringList othersAfter = namesOf(result.table.records());
        othersAfter.removeAt(result.position);
        QVERIFY2(result.otherNamesKeptOrder == (othersBefore == othersAfter), context);
        if (ordered)
            QVERIFY2(result.otherNamesKeptOrder, context);
    }
}

// The same at 32767 entries with a few hundred distinct names. The nested
// loops run on each name's rank (the order of the distinct names), which
// gives every comparison the same outcome as comparing the names.
void TestAddressOperations::modifyAgreesAtTheLargestGroups()
{
    QRandomGenerator random(32767);
    QStringList pool;
    // The multiplier shares no factor with 1000, so the first kind yields 300 different names; the
    // second repeats 17 names, giving 317 distinct ones. The repeated ones are drawn far more
    // often and form long runs of equals.
    for (int i = 0; i < 300; ++i)
        pool << QString::fromUtf8("Kovács %1").arg(i * 7919 % 1000) << QString::fromUtf8("Ábel %1").arg(i % 17);
    QStringList distinct = pool;
    std::sort(distinct.begin(), distinct.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    // unique drops only neighbouring duplicates, so the sort has to come first.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // The search finds a name's index only because each name looked up comes from the pool and is
    // therefore in the distinct list. Equal names get equal ranks, so the loops leave them
    // unswapped just as with names.
    auto rankOf = [&](const QString &name) {
        return int(std::lower_bound(distinct.begin(), distinct.end(), name,
                                    [](const QString &a, const QString &b) {
                                        return QString::compare(a, b, Qt::CaseSensitive) < 0;
                                    }) -
                   distinct.begin());
    };

    QStringList names;
    for (int i = 0; i < 32767; ++i)
        names.append(pool[random.bounded(pool.size())]);
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    const QList<AddressRecord> before = group(names);

    for (int round = 0; round < 2; ++round) {
        const int position = int(random.bounded(before.size()));
        AddressRecord changed = before[position];
        // Drawing again until the name differs makes sure that modifyEntry has to sort; the same
        // name would leave nothing to compare.
        do // a name many entries share
            changed.lines[0] = pool[random.bounded(pool.size())];
        while (changed.name() == before[position].name());
        const ModifiedEntry result = modifyEntry(tableOf(before), position, changed);

        std::vector<int> ranks(size_t(before.size()));
        std::vector<qsizetype> items(size_t(before.size()));
        for (qsizetype i = 0; i < before.size(); ++i) {
            ranks[size_t(i)] = rankOf(i == position ? changed.name() : before[i].name());
            // Each item is the entry's index before the sort. Moving it along with its rank shows
            // at the end which record belongs at each place.
            items[size_t(i)] = i;
        }
        qsizetype tracked = position;
        const size_t n = ranks.size();
        // Over 536 million comparisons per round, which is why the loops work on integers and the
        // test makes only two rounds.
        for (size_t v = 0; v + 1 < n; ++v)
            for (size_t w = v + 1; w < n; ++w)
                if (ranks[v] > ranks[w]) {
                    // The branches must exclude each other: after following the entry from v to w,
                    // a second separate check would match w and move it straight back.
                    if (tracked == qsizetype(v))
                        tracked = qsizetype(w);
                    else if (tracked == qsizetype(w))
                        tracked = qsizetype(v);
                    std::swap(ranks[v], ranks[w]);
                    std::swap(items[v], items[w]);
                }
        QCOMPARE(result.position, tracked);
        const QList<AddressRecord> after = result.table.records();
        for (size_t k = 0; k < n; ++k) {
            const qsizetype from = items[k];
            const AddressRecord &expected = from == position ? changed : before[from];
            QVERIFY2(after[qsizetype(k)] == expected, qPrintable(QString::number(k)));
        }
    }
}

void TestAddressOperations::deleteSelectsTheEntryBefore_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selection");

    QTest::newRow("only entry") << QStringList{"Adams"} << 0 << QStringList{} << -1;
    // Deleting the first entry gives -1 although others remain: the selection is the position
    // before the deleted one and does not fall forward to the next entry.
    QTest::newRow("first entry") << QStringList{"Adams", "Brown", "Smith"} << 0 << QStringList{"Brown", "Smith"} << -1;
    QTest::newRow("middle entry") << QStringList{"Adams", "Brown", "Smith"} << 1 << QStringList{"Adams", "Smith"} << 0;
    QTest::newRow("last entry") << QStringList{"Adams", "Brown", "Smith"} << 2 << QStringList{"Adams", "Brown"} << 1;
}

void TestAddressOperations::deleteSelectsTheEntryBefore()
{
    QFETCH(QStringList, names);
    QFETCH(int, position);
    QFETCH(QStringList, expected);
    QFETCH(int, selection);

    const DeletedEntry result = deleteEntry(tableOf(group(names)), position);
    QCOMPARE(namesOf(result.table.records()), expected);
    QCOMPARE(result.removed, position);
    QCOMPARE(result.selection, selection);
}

// A group is limited by memory only: one far past 32767 entries takes a new
// entry, and saves and loads whole.
void TestAddressOperations::groupsBeyondSixteenBitCounts()
{
    const test::WorkFolder folder;
    QList<AddressRecord> records;
    // Padding to five digits makes text order equal number order, so the list starts sorted;
    // unpadded, N10 would come before N9.
    for (int i = 0; i < 40000; ++i)
        records.append(entry(QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'))));
    // The new name extends N39999, and a longer name sorts behind its own prefix, so it goes to
    // the very end at 40000.
    const AddedEntry added = addEntry(tableOf(records), entry(QStringLiteral("N39999 last")));
    QCOMPARE(added.table.records().size(), 40001);
    QCOMPARE(added.position, 40000);

    Disk disk;
    CurrentGroupTable saved = added.table;
    // The file name is set on a copy because saveGroupTable gets no name of its own as an
    // argument.
    saved.fileName = QStringLiteral("addr0000.dat");
    QCOMPARE(saveGroupTable(disk, saved), SaveOutcome::Saved);
    // Each entry takes ten lines in the file, empty ones included, so 40001 entries give 400010
    // line ends.
    QCOMPARE(folder.read(QStringLiteral("addr0000.dat")).count("\r\n"), 400010);
    QCOMPARE(readGroupFile(disk, QStringLiteral("addr0000.dat")), added.table.records());
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class definition.
KARTEKO_CORE_TEST_MAIN(TestAddressOperations)
#include "tst_address_operations.moc"
