// The UID of every exported card: present, the same for the same entry in
// every export (whatever else changed in the folder), never shared by two
// cards of one export.
#include "exchange/exchange_operations.h"
#include "exchange/writers.h"

#include "book/group_operations.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>

using namespace karteko;

Q_DECLARE_METATYPE(VCardVersion)

namespace {

AddressRecord record(const QStringList &lines)
{
    AddressRecord r;
    for (qsizetype i = 0; i < lines.size() && i < LinesPerEntry; ++i)
        r.lines[size_t(i)] = lines[i];
    return r;
}

const QStringList Kovacs{"Kovács János", "Fő utca 1", "1011 Budapest"};
const QStringList Novak{"Nováková Mária", "Hlavná 2", "811 01 Bratislava"};
const QStringList Cech{"Čech Ľudovít"};

// The UID of each card, in order; a card with none or with two fails.
QStringList uidsOf(const QByteArray &bytes)
{
    QStringList uids;
    int inCard = 0;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed == "BEGIN:VCARD") {
            inCard = 0;
        } else if (trimmed.startsWith("UID:")) {
            ++inCard;
            uids.append(QString::fromUtf8(trimmed.mid(4)));
        } else if (trimmed == "END:VCARD" && inCard != 1) {
            uids.append(QStringLiteral("<%1 UIDs>").arg(inCard));
        }
    }
    return uids;
}

int groupIndex(const GroupCatalogue &catalogue, const QString &name)
{
    for (qsizetype k = 0; k < catalogue.count(); ++k)
        if (catalogue.entries[k].name == name)
            return int(k + 1);
    return -1;
}

} // namespace

class ExchangeUidTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyCardHasOne_data();
    void everyCardHasOne();
    void sameEntrySameUid();
    void uniqueWithinOneExport();

private:
    // The built-in group and two groups, the second with two equal entries.
    void makeFolder();
    QStringList exportUids(ExportScope scope, const QString &group = QString(), VCardVersion version = VCardVersion::V4,
                           const AddressRecord *entry = nullptr);
    void addToGroup(const QString &group, const QStringList &lines);

    std::unique_ptr<test::WorkFolder> m_folder;
    Disk m_disk;
};

void ExchangeUidTest::init()
{
    m_folder = std::make_unique<test::WorkFolder>();
}

void ExchangeUidTest::makeFolder()
{
    GroupCatalogue catalogue;
    for (const QString &name : {QStringLiteral("Rodina"), QStringLiteral("Munka")}) {
        const GroupCommitResult result = commitNewGroup(m_disk, catalogue, name);
        QCOMPARE(result.outcome, GroupCommit::Done);
        catalogue.entries = result.change.entries;
    }
    QVERIFY(saveGroupFile(m_disk, BuiltInGroupFileName, insertInNameOrder({}, {record(Kovacs), record(Novak)})));
    catalogue = loadSortedCatalogue(m_disk);
    QVERIFY(saveGroupFile(m_disk, ownDataFile(catalogue, groupIndex(catalogue, "Munka")),
                          insertInNameOrder({}, {record(Kovacs)})));
    QVERIFY(saveGroupFile(m_disk, ownDataFile(catalogue, groupIndex(catalogue, "Rodina")),
                          insertInNameOrder({}, {record(Kovacs), record(Cech), record(Kovacs)})));
}

QStringList ExchangeUidTest::exportUids(ExportScope scope, const QString &group, VCardVersion version,
                                        const AddressRecord *entry)
{
    const GroupCatalogue catalogue = loadSortedCatalogue(m_disk);
    const int k = group.isEmpty() ? 0 : groupIndex(catalogue, group);
    return uidsOf(writeVCards(exportItems(m_disk, catalogue, scope, k, entry).items, version));
}

void ExchangeUidTest::addToGroup(const QString &group, const QStringList &lines)
{
    const GroupCatalogue catalogue = loadSortedCatalogue(m_disk);
    const QString file = ownDataFile(catalogue, group.isEmpty() ? 0 : groupIndex(catalogue, group));
    QVERIFY(saveGroupFile(m_disk, file, insertInNameOrder(readGroupFile(m_disk, file), {record(lines)})));
}

void ExchangeUidTest::everyCardHasOne_data()
{
    QTest::addColumn<VCardVersion>("version");
    QTest::newRow("4.0") << VCardVersion::V4;
    QTest::newRow("3.0") << VCardVersion::V3;
}

void ExchangeUidTest::everyCardHasOne()
{
    QFETCH(VCardVersion, version);
    // An empty entry, a name only, a whole address, a group.
    const QList<ExportItem> items{{record({}), QString()},
                                  {record(Cech), QString()},
                                  {record(Kovacs), QString()},
                                  {record(Novak), QStringLiteral("Rodina"), QStringLiteral("Rodina")}};
    const QStringList uids = uidsOf(writeVCards(items, version));
    QCOMPARE(uids.size(), items.size());
    static const QRegularExpression form(QStringLiteral("^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-"
                                                        "[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (const QString &uid : uids) {
        QVERIFY2(form.match(uid).hasMatch(), qPrintable(uid));
        QCOMPARE(QUuid::fromString(QStringView(uid).mid(9)).version(), QUuid::Sha1);
    }
}

void ExchangeUidTest::sameEntrySameUid()
{
    makeFolder();
    const QStringList all = exportUids(ExportScope::AllGroups);
    QCOMPARE(all.size(), 6); // built-in 2, Munka 1, Rodina 3 (menu order: Munka, Rodina)

    // The UIDs do not change between versions of the program either: a card
    // already on a server keeps its UID. Pinned as Python's uuid.uuid5 gives it
    // for the namespace 445d70e7-8131-4302-abab-4fccba3f6bcd and the name
    // "\n" + each of the ten lines followed by "\n" + "0" (the rank).
    QCOMPARE(all.constFirst(), cardUid({record(Kovacs), QString()}, 0));
    QCOMPARE(cardUid({record(Kovacs), QString()}, 0), QStringLiteral("urn:uuid:99b27ae8-988d-5fb2-9111-367d1c2823ee"));

    // Exported again, in the other version, or its group alone: the same UIDs.
    QCOMPARE(exportUids(ExportScope::AllGroups), all);
    QCOMPARE(exportUids(ExportScope::AllGroups, QString(), VCardVersion::V3), all);
    QCOMPARE(exportUids(ExportScope::Group), all.mid(0, 2));
    QCOMPARE(exportUids(ExportScope::Group, "Munka"), all.mid(2, 1));
    QCOMPARE(exportUids(ExportScope::Group, "Rodina"), all.mid(3, 3));
    const AddressRecord cech = record(Cech);
    const QStringList one = exportUids(ExportScope::Entry, "Rodina", VCardVersion::V4, &cech);
    QCOMPARE(one.size(), 1);
    QVERIFY2(all.mid(3, 3).contains(one.constFirst()), qPrintable(one.constFirst()));

    // Other entries and other groups added around them change no UID of theirs.
    addToGroup("Rodina", {"Ábel Anna", "Kis utca 3"});
    addToGroup(QString(), {"Adam Adam"});
    GroupCatalogue catalogue = loadSortedCatalogue(m_disk);
    const GroupCommitResult made = commitNewGroup(m_disk, catalogue, QStringLiteral("Barátok"));
    QCOMPARE(made.outcome, GroupCommit::Done);
    const QStringList later = exportUids(ExportScope::AllGroups);
    QCOMPARE(later.size(), 8);
    for (const QString &uid : all)
        QVERIFY2(later.contains(uid), qPrintable(uid));
    QCOMPARE(exportUids(ExportScope::Group, "Munka"), all.mid(2, 1));
}

void ExchangeUidTest::uniqueWithinOneExport()
{
    makeFolder();
    // The same entry in three groups and twice in one of them.
    const QStringList all = exportUids(ExportScope::AllGroups);
    QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
    const QStringList rodina = exportUids(ExportScope::Group, "Rodina");
    QCOMPARE(QSet<QString>(rodina.cbegin(), rodina.cend()).size(), 3);

    // Equal entries handed over without a group at all still differ.
    const QList<ExportItem> same{
        {record(Kovacs), QString()}, {record(Kovacs), QString()}, {record({}), QString()}, {record({}), QString()}};
    const QStringList uids = uidsOf(writeVCards(same, VCardVersion::V3));
    QCOMPARE(QSet<QString>(uids.cbegin(), uids.cend()).size(), 4);
}

KARTEKO_CORE_TEST_MAIN(ExchangeUidTest)
#include "tst_exchange_uid.moc"
