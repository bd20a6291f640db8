// The shown group's table against the program's loops written out plainly:
// a file read line by line into entries of ten lines, an entry added where
// the backward scan puts it, a changed name sorted with the nested exchange
// loops, a file saved by writing every line and CR LF. Every file form the
// reader takes and every kind of name order is in the table of cases; after
// every step the entries and every stored byte must agree.
#include "book/entry_operations.h"
#include "storage/group_file.h"
#include "storage/group_table.h"
#include "storage/stored_text.h"
#include "support/exchange_sort_oracle.h"
#include "support/large_group.h"
#include "support/test_fixture.h"

#include <QRandomGenerator>
#include <QTest>

using namespace karteko;

namespace {

// An entry as its ten stored lines (bytes, without line ends).
using StoredEntry = std::array<QByteArray, LinesPerEntry>;

// The reader written out: lines end at LF (one CR before it dropped), a last
// line may lack its end, a line end at the very end starts no line; ten lines
// to an entry, the last one completed with empty lines.
QList<StoredEntry> readPlainly(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    QByteArray line;
    bool open = false;
    for (char c : bytes) {
        if (c == '\n') {
            if (line.endsWith('\r'))
                line.chop(1);
            lines.append(line);
            line.clear();
            open = false;
        } else {
            line.append(c);
            open = true;
        }
    }
    if (open)
        lines.append(line);
    QList<StoredEntry> entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % LinesPerEntry == 0)
            entries.append(StoredEntry{});
        entries.last()[size_t(i % LinesPerEntry)] = lines[i];
    }
    return entries;
}

QByteArray savePlainly(const QList<StoredEntry> &entries)
{
    QByteArray out;
    for (const StoredEntry &entry : entries)
        for (const QByteArray &line : entry)
            out += line + "\r\n";
    return out;
}

AddressRecord decoded(const StoredEntry &entry)
{
    AddressRecord record;
    for (int j = 0; j < LinesPerEntry; ++j)
        record.lines[size_t(j)] = decodeStoredText(entry[size_t(j)]);
    return record;
}

QList<AddressRecord> decodedAll(const QList<StoredEntry> &entries)
{
    QList<AddressRecord> records;
    for (const StoredEntry &entry : entries)
        records.append(decoded(entry));
    return records;
}

// A typed entry stored: each line encoded, except a line that reads as the
// entry's old line did, which keeps the old bytes.
StoredEntry storedPlainly(const AddressRecord &record, const StoredEntry *old = nullptr)
{
    StoredEntry entry;
    for (int j = 0; j < LinesPerEntry; ++j) {
        const QString &text = record.lines[size_t(j)];
        if (old && decodeStoredText((*old)[size_t(j)]) == text) {
            entry[size_t(j)] = (*old)[size_t(j)];
            continue;
        }
        QByteArray bytes;
        if (!appendStoredLine(text, bytes))
            qFatal("not storable");
        bytes.chop(2);
        entry[size_t(j)] = bytes;
    }
    return entry;
}

QByteArray fileOf(const QList<QStringList> &entries, const char *lineEnd = "\r\n")
{
    QByteArray out;
    for (const QStringList &entry : entries) {
        QByteArray bytes = test::storedBytes(entry);
        bytes.replace("\r\n", lineEnd);
        out += bytes;
    }
    return out;
}

QStringList person(const QString &name, int n)
{
    return {name, QStringLiteral("Fő utca %1.").arg(n), QStringLiteral("%1 Város").arg(1000 + n), "", "", "", "", "",
            "",   QStringLiteral("line 9 of %1").arg(n)};
}

} // namespace

class TestGroupTable : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithThePlainLoops_data();
    void agreesWithThePlainLoops();
    void entriesAreFoundBeforeAnyChange();
    void untouchedEntriesKeepTheirBytes();
    void longRunsOfEqualNamesSortAsTheLoops();
    void decodingInBlocksAgreesByteForByte();
    void readingCountsWhatTheTableCounts_data();
    void readingCountsWhatTheTableCounts();
};

void TestGroupTable::agreesWithThePlainLoops_data()
{
    QTest::addColumn<QByteArray>("file");

    const QString kovacs = QString::fromUtf8("Kovács"), abel = QString::fromUtf8("Ábel"),
                  abra = QString::fromUtf8("ábra");
    const QList<QStringList> sorted{person("Adams", 1), person("Adams", 2), person("Brown", 3), person("Zoo", 4),
                                    person("alpha", 5), person(abel, 6),    person(abel, 7),    person(abra, 8)};
    QTest::newRow("in name order, CR LF") << fileOf(sorted);
    QTest::newRow("lone LF line ends") << fileOf(sorted, "\n");
    QByteArray mixed = fileOf(sorted);
    mixed.replace(QByteArray("\r\n\r\n"), QByteArray("\n\r\n"));
    QTest::newRow("CR LF and LF mixed") << mixed;
    QTest::newRow("lone CR line ends: one long line") << fileOf(sorted, "\r");
    QTest::newRow("lone CR inside lines")
        << fileOf({{"Smith\rJr", "a\rb", "", "", "", "", "", "", "", "end\r"}, person("Smith", 2)});
    QByteArray open = fileOf({person("Adams", 1), person("Brown", 2), {"Cook", "1 Main St", "Leeds"}});
    open.chop(2);
    QTest::newRow("last line without its end, short last entry") << open;
    QTest::newRow("one extra empty line") << fileOf(sorted) + "\r\n";
    QTest::newRow("case variants and equal names")
        << fileOf({person(kovacs, 1), person(kovacs, 2), person("KOVÁCS", 3), person(kovacs.toLower(), 4),
                   person("kovács", 5), person("kovács", 6)});
    QTest::newRow("accented names") << fileOf({person(QString::fromUtf8("Čierny"), 1), person("Zoltán", 2),
                                               person(QString::fromUtf8("čierny"), 3), person(abel, 4),
                                               person(QString::fromUtf8("Šimková"), 5), person(abra, 6)});
    QTest::newRow("not in name order, runs of equal names")
        << fileOf({person("Smith", 1), person("Adams", 2), person("Smith", 3), person("Brown", 4), person("Adams", 5),
                   person("Smith", 6), person("", 7), person("Adams", 8), person("Young", 9), person("Smith", 10)});
    QByteArray undefined = fileOf({person("Adams", 1), person("Brown", 2), person("Cook", 3)});
    undefined.replace(QByteArray("Oebja"), QByteArray("Oe\x81ja")); // "Brown" with an undefined byte
    undefined.replace(QByteArray("Nqnzf"), QByteArray("Nqnzf\x98"));
    undefined.replace(QByteArray("yvar 4 bs 8"), QByteArray("yvar 4 \x83\x90 8"));
    QTest::newRow("undefined code-page bytes") << undefined;
    QTest::newRow("long names alike in their first sixteen characters") << fileOf(
        {person(QString::fromUtf8("Horváthová Erzsébet dr."), 1), person(QString::fromUtf8("Horváthová Erzsébet"), 2),
         person(QString::fromUtf8("Horváthová Erzsébet dr."), 3), person(QString::fromUtf8("Horváthová Erzsébetb"), 4),
         person(QString::fromUtf8("Horváthová Erzsébet"), 5)});
    QTest::newRow("empty file") << QByteArray();
}

// Loads the file, then adds, changes and deletes entries at random places
// with names that collide with the ones there; each step against the loops.
void TestGroupTable::agreesWithThePlainLoops()
{
    QFETCH(QByteArray, file);
    QList<StoredEntry> plain = readPlainly(file);
    CurrentGroupTable table(file);
    table.fileName = QStringLiteral("addr0000.dat");
    QCOMPARE(table.count(), plain.size());
    QCOMPARE(table.records(), decodedAll(plain));
    QCOMPARE(table.bytes(), savePlainly(plain));

    const QStringList names{"Adams",
                            "adams",
                            "Smith",
                            "Brown",
                            "",
                            "Zoo",
                            QString::fromUtf8("Ábel"),
                            QString::fromUtf8("ábra"),
                            QString::fromUtf8("Kovács"),
                            QString::fromUtf8("kovács"),
                            "Young",
                            "Smith",
                            QString::fromUtf8("Horváthová Erzsébet"),
                            QString::fromUtf8("Horváthová Erzsébet dr."),
                            QString::fromUtf8("Horváthová Erzsébe"),
                            QString::fromUtf8("Horváthová Erzsébet Dr."),
                            QStringLiteral("Adams") + QChar(0)};
    QRandomGenerator random(qHash(file));
    for (int step = 0; step < 60; ++step) {
        const QByteArray context = QByteArray(QTest::currentDataTag()) + " step " + QByteArray::number(step);
        const int what = plain.isEmpty() ? 0 : int(random.bounded(3));
        if (what == 0) {
            const AddressRecord entry = decoded(storedPlainly(
                AddressRecord{{names[random.bounded(names.size())], QStringLiteral("added %1").arg(step)}}));
            qsizetype at = plain.size();
            while (at > 0 && QString::compare(entry.name(), decoded(plain[at - 1]).name(), Qt::CaseSensitive) < 0)
                --at;
            plain.insert(at, storedPlainly(entry));
            const AddedEntry added = addEntry(table, entry);
            QVERIFY2(added.storable, context);
            QVERIFY2(added.position == at, context);
            table = added.table;
        } else if (what == 1) {
            const auto position = qsizetype(random.bounded(int(plain.size())));
            AddressRecord entry = decoded(plain[position]);
            if (random.bounded(4) != 0)
                entry.lines[0] = names[random.bounded(names.size())];
            entry.lines[2] = QStringLiteral("changed %1").arg(step);
            const StoredEntry before = plain[position];
            const bool nameChanged = entry.name() != decoded(before).name();
            plain[position] = storedPlainly(entry, &before);
            qsizetype expected = position;
            if (nameChanged)
                expected = test::literalExchangeSort(
                    plain, [](const StoredEntry &e) { return decodeStoredText(e[0]); }, position);
            const ModifiedEntry modified = modifyEntry(table, position, entry);
            QVERIFY2(modified.storable, context);
            QVERIFY2(modified.nameChanged == nameChanged, context);
            QVERIFY2(modified.position == expected, context);
            table = modified.table;
        } else {
            const auto position = qsizetype(random.bounded(int(plain.size())));
            plain.removeAt(position);
            table = deleteEntry(table, position).table;
        }
        QVERIFY2(table.count() == plain.size(), context);
        QVERIFY2(table.records() == decodedAll(plain), context);
        QVERIFY2(table.bytes() == savePlainly(plain), context);
    }

    // What a save writes and reads back.
    const test::WorkFolder folder;
    Disk disk;
    QCOMPARE(saveGroupTable(disk, table), SaveOutcome::Saved);
    QCOMPARE(folder.read(table.fileName), savePlainly(plain));
    QCOMPARE(loadGroupTable(disk, table.fileName).records(), decodedAll(plain));
}

// Before the first change an entry is found through the counts of line ends
// per block; entries that straddle blocks included.
void TestGroupTable::entriesAreFoundBeforeAnyChange()
{
    QByteArray bytes;
    QVERIFY(encodeGroupFile(test::largeGroup(1, 3000), bytes));
    bytes.replace("\r\n", "\n"); // and read through the rewrite once
    for (const QByteArray &file : {bytes, QByteArray(bytes).replace("\n", "\r\n")}) {
        const QList<StoredEntry> plain = readPlainly(file);
        const CurrentGroupTable table(file);
        QCOMPARE(table.count(), plain.size());
        for (qsizetype i = 0; i < plain.size(); ++i) {
            QCOMPARE(table.record(i), decoded(plain[i]));
            QCOMPARE(table.storedLine(i, 9), plain[i][9]);
        }
        QCOMPARE(table.bytes(), savePlainly(plain));
    }
}

// An entry that is not changed is written back as it was read, bytes that
// Windows-1250 leaves undefined included (read as the control characters of
// the same codes).
void TestGroupTable::untouchedEntriesKeepTheirBytes()
{
    QByteArray file = fileOf({person("Adams", 1), person("Brown", 2), person("Cook", 3)});
    file.replace(QByteArray("Oebja"), QByteArray("Oe\x81ja"));
    file.replace(QByteArray("Pbbx"), QByteArray("Pb\x98"
                                                "bx"));
    const CurrentGroupTable table(file);
    QCOMPARE(table.name(1), QStringLiteral("Br") + QChar(0x81) + QStringLiteral("wn"));
    QCOMPARE(table.bytes(), file); // nothing changed: the buffer itself

    const AddedEntry added = addEntry(table, AddressRecord{{"Baker"}});
    QVERIFY(added.storable);
    QCOMPARE(added.position, 1);
    QVERIFY(added.table.bytes().contains("Oe\x81ja"));
    QCOMPARE(added.table.storedEntry(2), table.storedEntry(1));

    // Changing a line of the entry keeps the lines that read as before.
    AddressRecord brown = table.record(1);
    brown.lines[3] = QStringLiteral("new line");
    const ModifiedEntry modified = modifyEntry(table, 1, brown);
    QVERIFY(modified.storable);
    QVERIFY(!modified.nameChanged);
    QCOMPARE(modified.table.storedLine(1, 0), QByteArrayView("Oe\x81ja"));
    QCOMPARE(modified.table.storedLine(1, 3), QByteArrayView("arj yvar"));

    // A character the files cannot hold is refused, and nothing changes.
    const AddedEntry refused = addEntry(table, AddressRecord{{QString::fromUtf8("Жуков")}});
    QVERIFY(!refused.storable);
    QCOMPARE(refused.table.bytes(), file);
}

// A group out of name order with long runs of equal names: the sort agrees
// with the nested loops (which are run on ranks to keep the test quick).
void TestGroupTable::longRunsOfEqualNamesSortAsTheLoops()
{
    QRandomGenerator random(4242);
    QList<QStringList> entries;
    const QStringList pool{"Smith", "Adams", "Brown", "Young"};
    for (int i = 0; i < 3000; ++i)
        entries.append(person(pool[random.bounded(pool.size())], i));
    const CurrentGroupTable table(fileOf(entries));
    for (int round = 0; round < 4; ++round) {
        const auto position = qsizetype(random.bounded(3000));
        AddressRecord changed = table.record(position);
        changed.lines[0] = changed.name() == u"Adams" ? QStringLiteral("Brown") : QStringLiteral("Adams");
        const ModifiedEntry result = modifyEntry(table, position, changed);

        QList<StoredEntry> plain = readPlainly(table.bytes());
        plain[position] = storedPlainly(changed, &plain[position]);
        const QStringList order{"Adams", "Brown", "Smith", "Young"};
        std::vector<int> ranks;
        for (const StoredEntry &e : plain)
            ranks.push_back(int(order.indexOf(decodeStoredText(e[0]))));
        qsizetype tracked = position;
        for (qsizetype v = 0; v + 1 < plain.size(); ++v)
            for (qsizetype w = v + 1; w < plain.size(); ++w)
                if (ranks[size_t(v)] > ranks[size_t(w)]) {
                    tracked = tracked == v ? w : tracked == w ? v : tracked;
                    std::swap(ranks[size_t(v)], ranks[size_t(w)]);
                    std::swap(plain[v], plain[w]);
                }
        QCOMPARE(result.position, tracked);
        QVERIFY(!result.otherNamesKeptOrder);
        QCOMPARE(result.table.bytes(), savePlainly(plain));
    }
}

// Text decodes sixteen ASCII bytes at a time: every byte, at every place in
// and around such a block, reads as the single byte does (the rotation of
// "09AMNZamnz" and the characters next to those ranges included).
void TestGroupTable::decodingInBlocksAgreesByteForByte()
{
    QRandomGenerator random(1250);
    const QByteArray edges("/09:@AMNZ[`amnz{ \t\r~\x7f");
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes(int(random.bounded(70)), Qt::Uninitialized);
        const bool ascii = round % 3 != 0;
        for (char &b : bytes)
            b = ascii ? edges[random.bounded(edges.size())] : char(random.bounded(256));
        if (!bytes.isEmpty() && round % 5 == 0)
            bytes[random.bounded(bytes.size())] = char(0x80 + random.bounded(128));
        const QString text = decodeStoredText(bytes);
        QCOMPARE(text.size(), bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            QVERIFY2(text[i].unicode() == storedChar(uchar(bytes[i])), bytes.toHex().constData());
    }
    for (int b = 0; b < 256; ++b) // each byte alone equals the code page's own reading
        QCOMPARE(decodeStoredText(QByteArray(20, char(b))), QString(20, QChar(storedChar(uchar(b)))));
    QCOMPARE(decodeStoredText(QByteArray("Znva Fgerrg 70 ...")), QStringLiteral("Main Street 25 ..."));
}

KARTEKO_CORE_TEST_MAIN(TestGroupTable)
#include "tst_group_table.moc"

// A group loaded from disk takes its line counts from the read's own pass: a
// line end without its CR anywhere (the first byte, either side of a 16-byte
// or a block boundary, the last byte) still sends the file through the
// rewrite, and the entries are those of the bytes read again by the table.
void TestGroupTable::readingCountsWhatTheTableCounts_data()
{
    QTest::addColumn<QByteArray>("file");
    QByteArray bytes;
    QVERIFY(encodeGroupFile(test::largeGroup(1, 400), bytes));
    QTest::newRow("saved form") << bytes;
    QTest::newRow("saved form, one entry") << bytes.left(bytes.indexOf("\r\n") + 2).repeated(10);
    QTest::newRow("empty") << QByteArray();
    for (qsizetype at : {0, 15, 16, 17, 31, 32, 33, 63, 64, 4095, 4096, 4097, 4127, 4128, int(bytes.size() - 1)}) {
        QByteArray lone = bytes;
        const qsizetype end = lone.indexOf('\n', at);
        if (at == 0)
            lone.prepend('\n');
        else if (end > 0 && lone[end - 1] == '\r')
            lone.remove(end - 1, 1);
        QTest::newRow(qPrintable(QStringLiteral("a lone LF near %1").arg(at))) << lone;
    }
    // A line end whose CR and LF lie either side of a 16-, 32- or 4096-byte
    // boundary, and a lone LF just there.
    for (qsizetype at : {16, 32, 64, 4096}) {
        const QByteArray rest = QByteArray("x\r\n").repeated(LinesPerEntry - 1);
        QTest::newRow(qPrintable(QStringLiteral("CR and LF either side of %1").arg(at)))
            << QByteArray(at - 1, 'A') + "\r\n" + rest;
        QTest::newRow(qPrintable(QStringLiteral("a lone LF at %1").arg(at))) << QByteArray(at, 'A') + "\n" + rest;
    }
    QByteArray open = bytes;
    open.chop(2);
    QTest::newRow("last line without its end") << open;
}

void TestGroupTable::readingCountsWhatTheTableCounts()
{
    QFETCH(QByteArray, file);
    const test::WorkFolder folder;
    folder.write(QStringLiteral("addr0000.dat"), file);
    const CurrentGroupTable loaded = loadGroupTable(Disk(), QStringLiteral("addr0000.dat"));
    const CurrentGroupTable direct(file);
    QCOMPARE(loaded.stamp.state, FileState::Read);
    QCOMPARE(loaded.count(), direct.count());
    QCOMPARE(loaded.bytes(), direct.bytes());
    for (qsizetype i = 0; i < direct.count(); i += 37)
        QCOMPARE(loaded.storedEntry(i), direct.storedEntry(i));
    if (direct.count() > 0)
        QCOMPARE(loaded.storedEntry(direct.count() - 1), direct.storedEntry(direct.count() - 1));
}
