// The address book on its own: each intent saves through the checked save and
// then tells what changed, and only that; a file changed behind its back is
// read again instead of being written over.
#include "book/address_book.h"
#include "storage/file_names.h"
#include "support/test_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace karteko;

namespace {

// Builds the bytes of a group file whose entries have nothing but a name, in the order given. This
// function does no sorting, so callers list the names as they must stand in the file. It serves
// both to prepare files and as the expected value, which makes such a comparison cover the whole
// file.
QByteArray groupBytes(const QStringList &names)
{
    QList<QStringList> list;
    for (const QString &name : names)
        list.append({name});
    return test::storedBytes(test::entries(list));
}

// Reads the names in table order, so comparing the result checks the order of the rows as well as
// their presence.
QStringList shownNames(const AddressBook &book)
{
    QStringList names;
    for (qsizetype i = 0; i < book.shownTable().count(); ++i)
        names.append(book.shownTable().name(i));
    return names;
}

AddressRecord named(const QString &name)
{
    AddressRecord record;
    record.lines[0] = name;
    return record;
}

// Every signal of one book, counted.
struct Spies
{
    // A spy counts from its construction on. A test therefore makes its Spies before open() when
    // the signals of open() matter, and after the preparing calls when they do not.
    explicit Spies(AddressBook &book)
        : groups(&book, &AddressBook::groupsChanged), shown(&book, &AddressBook::shownGroupChanged),
          inserted(&book, &AddressBook::entryInserted), changed(&book, &AddressBook::entryChanged),
          removed(&book, &AddressBook::entryRemoved), selection(&book, &AddressBook::selectionChanged),
          findNext(&book, &AddressBook::findNextAvailableChanged)
    {
    }
    void clear()
    {
        // A spy added to the struct has to be added here too, or its count would carry over into
        // the next step of a test.
        for (QSignalSpy *spy : {&groups, &shown, &inserted, &changed, &removed, &selection, &findNext})
            spy->clear();
    }
    QSignalSpy groups, shown, inserted, changed, removed, selection, findNext;
};

} // namespace

class TestAddressBook : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for each row of a
    // data-driven one, so no test sees files another has changed.
    void init();
    void cleanup();

    void openShowsTheBuiltInGroupInMenuOrder();
    void showingAGroupReadsItOnlyWhenItIsAnother();
    void entryIntentsSaveThenTellTheirRow();
    void entryIntentOverAnOutsideChangeReadsAgainAndWritesNothing();
    void groupIntentsTellTheShownGroupOnlyWhenItIsRead_data();
    void groupIntentsTellTheShownGroupOnlyWhenItIsRead();
    void importTakesTheCommittedCatalogue();
    void shownGroupAsReadNoticesAnOutsideInsert();
    void findNextAvailableIsToldOnlyWhenItChanges();

private:
    // Held by pointer so that init() can make a new folder per test, while the one Disk below
    // serves the whole run.
    std::unique_ptr<test::WorkFolder> m_folder;
    Disk m_disk;
};

void TestAddressBook::init()
{
    m_folder = std::make_unique<test::WorkFolder>();
    // The lines go in pairs, a group's name and then its file. "b" stands before "a" so that menu
    // order differs from file order. No addr0002.dat is written: "a" is listed, but its file does
    // not exist, and deleting the shown "b" lands on it.
    m_folder->write(CatalogueFileName, test::storedBytes({"b", "addr0001.dat", "a", "addr0002.dat"}));
    m_folder->write(BuiltInGroupFileName, groupBytes({"Adams", "Brown"}));
    m_folder->write(QStringLiteral("addr0001.dat"), groupBytes({"Green"}));
}

void TestAddressBook::cleanup()
{
    // Destroys the folder before the next init() builds another. Left to the assignment there, the
    // new folder would be constructed while the old one still existed.
    m_folder.reset();
}

void TestAddressBook::openShowsTheBuiltInGroupInMenuOrder()
{
    AddressBook book(m_disk);
    // This name is in neither file; the book gives it back through shownGroupName() for the
    // built-in group.
    book.setBuiltInGroupName(QStringLiteral("Mine"));
    Spies spies(book);
    book.open();
    QCOMPARE(spies.groups.size(), 1);
    QCOMPARE(spies.shown.size(), 1);
    QCOMPARE(spies.selection.size(), 1);
    QCOMPARE(spies.selection.first().first().toInt(), 0);
    // The file lists "b" first, yet the catalogue holds "a" first. A group's number is its place
    // here plus one: "a" is 1 and "b" is 2.
    QCOMPARE(book.catalogue().entries, (QList<GroupEntry>{{"a", "addr0002.dat"}, {"b", "addr0001.dat"}}));
    QCOMPARE(book.shownGroup(), BuiltInGroup);
    QCOMPARE(book.shownGroupName(), QStringLiteral("Mine"));
    QCOMPARE(book.groupName(2), QStringLiteral("b"));
    QCOMPARE(shownNames(book), (QStringList{"Adams", "Brown"}));
    QCOMPARE(book.selectedEntry()->name(), QStringLiteral("Adams"));
}

void TestAddressBook::showingAGroupReadsItOnlyWhenItIsAnother()
{
    AddressBook book(m_disk);
    book.open();
    Spies spies(book);
    book.showGroup(BuiltInGroup, 1); // the shown one: only the selection moves
    // No shownGroupChanged means the table was not read again, although showGroup() was called.
    QCOMPARE(spies.shown.size(), 0);
    QCOMPARE(book.selected(), 1);
    book.showGroup(2, 0); // "b"
    QCOMPARE(spies.shown.size(), 1);
    QCOMPARE(shownNames(book), QStringList{"Green"});
    // The catalogue has two groups, so 7 is out of range. Falling back from "b" to the built-in
    // group is a change of group and counts as a second read.
    book.showGroup(7); // not listed: the built-in group
    QCOMPARE(spies.shown.size(), 2);
    QCOMPARE(book.shownGroup(), BuiltInGroup);
    book.select(5); // no such entry: nothing selected
    QCOMPARE(book.selected(), -1);
    QVERIFY(!book.selectedEntry());
    QCOMPARE(spies.groups.size(), 0);
}

void TestAddressBook::entryIntentsSaveThenTellTheirRow()
{
    AddressBook book(m_disk);
    book.open();
    Spies spies(book);

    // "Baker" sorts between "Adams" and "Brown", so the new row is 1, and the selection follows it
    // there.
    QCOMPARE(book.addEntry(named("Baker")), SaveOutcome::Saved);
    QCOMPARE(spies.inserted.size(), 1);
    QCOMPARE(spies.inserted.first().first().toInt(), 1);
    QCOMPARE(spies.selection.last().first().toInt(), 1);
    QCOMPARE(m_folder->read(BuiltInGroupFileName), groupBytes({"Adams", "Baker", "Brown"}));

    // The signal carries the row before and the row after. "Adams" leaves row 0 and "Zoltan" sorts
    // behind "Baker" and "Brown", so the pair is 0 and 2, the second counted in the finished list.
    QCOMPARE(book.modifyEntry(0, named("Zoltan")), SaveOutcome::Saved);
    QCOMPARE(spies.changed.size(), 1);
    QCOMPARE(spies.changed.first().at(0).toInt(), 0);
    QCOMPARE(spies.changed.first().at(1).toInt(), 2);
    QCOMPARE(book.selected(), 2);
    QCOMPARE(m_folder->read(BuiltInGroupFileName), groupBytes({"Baker", "Brown", "Zoltan"}));

    QCOMPARE(book.deleteEntry(1), SaveOutcome::Saved);
    QCOMPARE(spies.removed.size(), 1);
    QCOMPARE(spies.removed.first().first().toInt(), 1);
    QCOMPARE(book.selected(), 0); // the entry before the deleted one
    QCOMPARE(shownNames(book), (QStringList{"Baker", "Zoltan"}));
    QCOMPARE(m_folder->read(BuiltInGroupFileName), groupBytes({"Baker", "Zoltan"}));
    // Changes of single rows are told as such. A view that got shownGroupChanged as well would
    // rebuild its whole list for one entry.
    QCOMPARE(spies.shown.size(), 0);
    QCOMPARE(spies.groups.size(), 0);
}

void TestAddressBook::entryIntentOverAnOutsideChangeReadsAgainAndWritesNothing()
{
    AddressBook book(m_disk);
    book.open();
    // Written after open(), so what the book remembers of the file is out of date when addEntry()
    // tries to save.
    m_folder->write(BuiltInGroupFileName, groupBytes({"Adams", "Arnold", "Brown"}));
    Spies spies(book);
    // The new entry is dropped, not kept for later: the book reads the file again and the caller
    // has to repeat the call.
    QCOMPARE(book.addEntry(named("Baker")), SaveOutcome::ChangedOnDisk);
    QCOMPARE(spies.inserted.size(), 0);
    QCOMPARE(spies.shown.size(), 1);
    QCOMPARE(shownNames(book), (QStringList{"Adams", "Arnold", "Brown"}));
    QCOMPARE(m_folder->read(BuiltInGroupFileName), groupBytes({"Adams", "Arnold", "Brown"}));
    // Made again, it lands.
    QCOMPARE(book.addEntry(named("Baker")), SaveOutcome::Saved);
    // "Arnold" survives because the second attempt starts from the table as read again.
    QCOMPARE(m_folder->read(BuiltInGroupFileName), groupBytes({"Adams", "Arnold", "Baker", "Brown"}));
}

void TestAddressBook::groupIntentsTellTheShownGroupOnlyWhenItIsRead_data()
{
    QTest::addColumn<QString>("intent");
    QTest::addColumn<int>("shownBefore");
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("groups");
    // With "a" as 1 and "b" as 2, the new "c" becomes group 3 and is shown in place of the
    // built-in group, so its table is read.
    QTest::newRow("make") << "make" << 0 << 3 << true << QStringList{"a", "b", "c"};
    // "b" becomes "c" and stays second. The same entries remain shown, so there is nothing to
    // read.
    QTest::newRow("rename the shown one") << "rename 2" << 2 << 2 << false << QStringList{"a", "c"};
    // Renaming "a" to "c" moves it behind "b", to place 2, and shows it. The shown number is 2
    // before and after, but it means another group, so a test of the number alone would miss the
    // read.
    QTest::newRow("rename another") << "rename 1" << 2 << 2 << true << QStringList{"c", "b"};
    QTest::newRow("delete the shown one") << "delete 2" << 2 << 1 << true << QStringList{"a"};
    // "b" moves up from 2 to 1 when "a" goes. Its number changes while its table stays as it was.
    QTest::newRow("delete another") << "delete 1" << 2 << 1 << false << QStringList{"b"};
}

void TestAddressBook::groupIntentsTellTheShownGroupOnlyWhenItIsRead()
{
    QFETCH(QString, intent);
    QFETCH(int, shownBefore);
    QFETCH(int, shownAfter);
    QFETCH(bool, read);
    QFETCH(QStringList, groups);
    AddressBook book(m_disk);
    book.open();
    book.showGroup(shownBefore);
    Spies spies(book);
    // "rename 2" splits into the kind "rename" and the group 2. "make" has no second word, which
    // gives 0, and makeGroup() takes no number.
    const QString kind = intent.section(u' ', 0, 0);
    const int group = intent.section(u' ', 1).toInt();
    // A kind other than "make" or "rename" ends up as a deletion, so a new kind of row needs its
    // own branch here.
    const GroupCommit outcome = kind == u"make"     ? book.makeGroup(QStringLiteral("c"))
                                : kind == u"rename" ? book.renameGroup(group, QStringLiteral("c"))
                                                    : book.deleteGroup(group);
    QCOMPARE(outcome, GroupCommit::Done);
    QCOMPARE(spies.groups.size(), 1);
    QCOMPARE(spies.shown.size(), read ? 1 : 0);
    QCOMPARE(book.shownGroup(), shownAfter);
    QStringList names;
    for (const GroupEntry &entry : book.catalogue().entries)
        names.append(entry.name);
    // A new group goes to the end of the file and then into menu order.
    names.sort();
    // The rows list their groups in no fixed order ("c", "b" in one of them), so this comparison
    // checks which groups exist. Their places are checked through shownAfter.
    groups.sort();
    QCOMPARE(names, groups);
    // What is on disk is what is shown.
    AddressBook again(m_disk);
    // A second book knows nothing but the files, so equal entries, order included, prove that the
    // change was saved.
    again.open();
    QCOMPARE(again.catalogue().entries, book.catalogue().entries);
}

void TestAddressBook::importTakesTheCommittedCatalogue()
{
    AddressBook book(m_disk);
    book.open();
    book.showGroup(2); // "b"
    Spies spies(book);
    // The callback does the writing itself and hands back the entries and the stamp it ended with;
    // applyImport() then brings the book in line with them.
    const auto outcome = book.applyImport([this](Disk &disk, const GroupCatalogue &catalogue) {
        // An import that made group "0" in front of the others and wrote a
        // new entry into "b".
        QList<GroupEntry> entries = catalogue.entries;
        entries.prepend({QStringLiteral("0"), QStringLiteral("addr0003.dat")});
        FileStamp stamp = catalogue.stamp;
        QByteArray bytes;
        (void)encodeCatalogue(entries, bytes);
        if (disk.saveOver(CatalogueFileName, bytes, stamp, CatalogueLimit) != SaveOutcome::Saved)
            return CommittedImport{};
        // "b" is the shown group, so the table in the book is now older than its file and has to
        // be read again.
        m_folder->write(QStringLiteral("addr0001.dat"), groupBytes({"Green", "Grey"}));
        return CommittedImport{CommittedImport::Outcome::Done, entries, stamp};
    });
    QCOMPARE(outcome, CommittedImport::Outcome::Done);
    QCOMPARE(spies.groups.size(), 1);
    QCOMPARE(spies.shown.size(), 1);
    // The book follows the group, not its number: with "0" in front, "a" is 2 and "b" is 3.
    QCOMPARE(book.shownGroup(), 3); // "b", one place down
    QCOMPARE(shownNames(book), (QStringList{"Green", "Grey"}));

    // A commit that found a file changed: the catalogue is read again.
    m_folder->write(CatalogueFileName, test::storedBytes({"z", "addr0009.dat"}));
    spies.clear();
    // The empty entries returned here must not be taken as the new catalogue. The one expected
    // below comes from the file.
    const auto changed = book.applyImport([](Disk &, const GroupCatalogue &) {
        return CommittedImport{CommittedImport::Outcome::ChangedOnDisk, {}, {}};
    });
    QCOMPARE(changed, CommittedImport::Outcome::ChangedOnDisk);
    QCOMPARE(spies.groups.size(), 1);
    QCOMPARE(book.catalogue().entries, (QList<GroupEntry>{{"z", "addr0009.dat"}}));
    QCOMPARE(book.shownGroup(), BuiltInGroup); // "b" is gone from it
}

void TestAddressBook::shownGroupAsReadNoticesAnOutsideInsert()
{
    AddressBook book(m_disk);
    book.open();
    // The insert below moves "Brown" from row 1 to row 2. A caller that went on using row 1
    // without asking again would be acting on "Arnold".
    book.select(1); // "Brown"
    QVERIFY(book.shownGroupAsRead());
    m_folder->write(BuiltInGroupFileName, groupBytes({"Adams", "Arnold", "Brown"}));
    Spies spies(book);
    // The call does more than answer: on a difference it reads the group again and tells so, which
    // is why the same question gets a yes at the end.
    QVERIFY(!book.shownGroupAsRead());
    QCOMPARE(spies.shown.size(), 1);
    QCOMPARE(shownNames(book), (QStringList{"Adams", "Arnold", "Brown"}));
    QVERIFY(book.shownGroupAsRead());
}

void TestAddressBook::findNextAvailableIsToldOnlyWhenItChanges()
{
    AddressBook book(m_disk);
    Spies spies(book);
    // The value starts as false, so this call is a change. The repeated one is silent, which
    // leaves two signals for three calls.
    book.setFindNextAvailable(true);
    book.setFindNextAvailable(true);
    book.setFindNextAvailable(false);
    QCOMPARE(spies.findNext.size(), 2);
    QCOMPARE(spies.findNext.at(0).first().toBool(), true);
    QCOMPARE(spies.findNext.at(1).first().toBool(), false);
    QVERIFY(!book.findNextAvailable());
}

KARTEKO_CORE_TEST_MAIN(TestAddressBook)
#include "tst_address_book.moc"
