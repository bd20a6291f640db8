// The main window's rules that need no window: name order and its sort, the
// clipboard text, the window position, the language code, shared messages.
#include "common/language.h"
#include "common/localized_messages.h"
#include "mainwindow/entry_text.h"
#include "mainwindow/folder_lock.h"
#include "mainwindow/window_position.h"
#include "storage/catalogue_file.h"
#include "storage/file_names.h"
#include "storage/name_order.h"
#include "support/exchange_sort_oracle.h"
#include "support/test_fixture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace karteko;

// Checks the data rules behind the main window by calling the core functions directly, with no
// window created. Qt Test runs the private slots in the order declared; a slot ending in _data
// first fills a table, and its partner then runs once for each row, reading the columns by name
// through QFETCH. Expected values are mostly written out by hand, but the random sort test takes
// them from a second sort. The lock test changes an environment variable and puts it back, and the
// message test switches the current language and, when it passes, ends on English.
class TestMainWindowCore : public QObject
{
    Q_OBJECT

private slots:
    void folderLock();
    void groupSort_data();
    void groupSort();
    void sortMatchesTheLiteralExchangeSort();
    void sortKeepsEachNameWithItsFile();

    void clipboardText_data();
    void clipboardText();

    void windowPosition_data();
    void windowPosition();

    void languageCode_data();
    void languageCode();
    void messagesInEveryLanguage();
};

// The column names must match the variable names in groupSort(), because QFETCH looks a column up
// by that name.
void TestMainWindowCore::groupSort_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QStringList>("sorted");
    // Order goes by character code, not by alphabet: both capitals come before both small letters,
    // so B (0x42) sorts ahead of a (0x61).
    QTest::newRow("case") << QStringList{"b", "A", "a", "B"} << QStringList{"A", "B", "a", "b"};
    // An accented letter is not filed beside its plain form. Z is 0x5A, a is 0x61, Á is 0xC1 and á
    // is 0xE1, which gives exactly this order and puts the accented names last.
    QTest::newRow("accents") << QStringList{QString::fromUtf8("ábra"), "alpha", QString::fromUtf8("Ábel"), "Zoo"}
                             << QStringList{"Zoo", "alpha", QString::fromUtf8("Ábel"), QString::fromUtf8("ábra")};
    // A name that is the start of another sorts before it, and the empty name, being the start of
    // every name, comes first.
    QTest::newRow("prefix first") << QStringList{"Anna Maria", "Anna", ""} << QStringList{"", "Anna", "Anna Maria"};
}

void TestMainWindowCore::groupSort()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, sorted);
    QList<GroupEntry> entries;
    // The size is read before the append, so file numbers start at 1 and follow the order on disk.
    // Only the names are compared below; the pairing with files has its own test.
    for (const QString &name : onDisk)
        entries.append({name, userGroupFileName(int(entries.size()) + 1)});
    sortGroupsByName(entries);
    QStringList names;
    for (const GroupEntry &entry : entries)
        names << entry.name;
    QCOMPARE(names, sorted);
}

void TestMainWindowCore::sortMatchesTheLiteralExchangeSort()
{
    // Many equal names, so that the order among equals (which the exchange
    // sort scrambles in its own way) is checked too.
    QRandomGenerator random(20261222);
    // Fourteen names for up to 119 entries make duplicates common. The Kovácsné group tests names
    // that begin alike, and its last member differs from plain Kovácsné only by a trailing null
    // character, so a comparison that stopped at the null would take the two for equal.
    const QStringList pool{"Kovács",        "Nagy",
                           "Szabó",         "Tóth",
                           "Horváth",       "nagy",
                           "Ábel",          "",
                           "Kiss",          "Kovácsné",
                           "Kovácsné Anna", "Kovácsné Anna dr.",
                           "Kovácsné Ann",  QStringLiteral("Kovácsné") + QChar(0)};
    for (int round = 0; round < 300; ++round) {
        // The upper bound is exclusive, so a round has 1 to 119 entries and the list is never
        // empty, which the random index further down relies on.
        const int n = int(random.bounded(1, 120));
        QList<GroupEntry> entries;
        // File numbers are unique within a round. They tell entries with equal names apart, so the
        // final comparison can see the order among equals.
        for (int i = 0; i < n; ++i)
            entries.append({pool[int(random.bounded(pool.size()))], userGroupFileName(i + 1)});
        if (round % 3 == 0) // nearly sorted input, as after one change
            std::stable_sort(entries.begin(), entries.end(),
                             [](const GroupEntry &a, const GroupEntry &b) { return nameLess(a.name, b.name); });
        // One entry gets a random name after the sort, leaving at most that one out of place. It
        // may draw the name it already had, in which case the input stays fully sorted.
        if (round % 3 == 0 && n > 1)
            entries[int(random.bounded(n))].name = pool[int(random.bounded(pool.size()))];
        // The copy is taken before either sort runs, since the result among equal names depends on
        // the starting order and both sorts must begin from the same one.
        QList<GroupEntry> expected = entries;
        test::literalExchangeSort(expected, [](const GroupEntry &e) { return e.name; });
        sortGroupsByName(entries);
        QCOMPARE(entries, expected);
    }
}

void TestMainWindowCore::sortKeepsEachNameWithItsFile()
{
    // The file numbers follow the disk order b, A, a, B, so the sorted list must show them as 2,
    // 4, 3, 1. Sorting the names alone would leave 1, 2, 3, 4.
    QList<GroupEntry> entries{
        {"b", "addr0001.dat"}, {"A", "addr0002.dat"}, {"a", "addr0003.dat"}, {"B", "addr0004.dat"}};
    sortGroupsByName(entries);
    const QList<GroupEntry> expected{
        {"A", "addr0002.dat"}, {"B", "addr0004.dat"}, {"a", "addr0003.dat"}, {"b", "addr0001.dat"}};
    QCOMPARE(entries, expected);
}

void TestMainWindowCore::clipboardText_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    // Every line ends in CR LF, the last one included.
    QTest::newRow("four lines") << QStringList{"Adams", "1 Main St", "Springfield", "USA"}
                                << "Adams\r\n1 Main St\r\nSpringfield\r\nUSA\r\n";
    // Empty lines between filled ones are kept as bare line ends, here three of them, while the
    // unused lines after the last filled one add nothing.
    QTest::newRow("gap kept") << QStringList{"Adams", "1 Main St", "", "", "", "Zip"}
                              << "Adams\r\n1 Main St\r\n\r\n\r\n\r\nZip\r\n";
    // With no filled line there is not even a line end: the text is empty.
    QTest::newRow("all empty") << QStringList{} << "";
    QTest::newRow("ampersand single") << QStringList{"Smith & Sons"} << "Smith & Sons\r\n";
    // Nine empty lines come before the text, so it sits at index 9. The record must therefore have
    // room for at least ten lines, and the scan for the last filled line must reach that far.
    QTest::newRow("last line") << QStringList{"", "", "", "", "", "", "", "", "", "Nine"}
                               << "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nNine\r\n";
}

void TestMainWindowCore::clipboardText()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    AddressRecord record;
    for (int i = 0; i < lines.size(); ++i)
        record.lines[size_t(i)] = lines[i];
    // The namespace is spelled out because this member function has the same name and would hide
    // the free function.
    QCOMPARE(karteko::clipboardText(record), text);
}

void TestMainWindowCore::windowPosition_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("expected");
    // Screen 0..1280 x 0..1024, window 560 x 270: the centre is (360, 377).
    QTest::newRow("stored") << "1500"
                            << "3000" << QPoint(100, 200);
    // Division rounds to the nearest pixel and does not cut: 1507 / 15 = 100.47 gives 100, and
    // 2993 / 15 = 199.53 gives 200.
    QTest::newRow("fraction") << "1507"
                              << "2993" << QPoint(100, 200);
    QTest::newRow("absent") << ""
                            << "" << QPoint(360, 377);
    // One unreadable coordinate discards both. The valid 1500 for the top is not used, and the
    // window is centred.
    QTest::newRow("not a number") << "left"
                                  << "1500" << QPoint(360, 377);
    QTest::newRow("infinite") << "inf"
                              << "1500" << QPoint(360, 377);
    // Negative positions are kept as long as part of the window shows. At x = -400 a window 560
    // wide still covers 160 pixels of the first screen.
    QTest::newRow("partly visible") << "-6000"
                                    << "-2000" << QPoint(-400, -133);
    // -30000 / 15 = -2000, so the right edge lies at -1440, left of both screens, and the stored
    // position is given up.
    QTest::newRow("off every screen") << "-30000"
                                      << "1500" << QPoint(360, 377);
    QTest::newRow("far below") << "1500"
                               << "99999" << QPoint(360, 377);
    // x = 1400 is beyond the first screen, which ends at 1280, but inside the second, so
    // visibility has to be judged against the whole list of screens.
    QTest::newRow("second screen") << "21000"
                                   << "1500" << QPoint(1400, 100);
}

void TestMainWindowCore::windowPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, expected);
    const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 800, 600)};
    QCOMPARE(restoredWindowPosition(left, top, QSize(560, 270), screens, screens[0]), expected);
    // Saving is the reverse of the "stored" row: 100 pixels times 15 is written as 1500.
    QCOMPARE(storedCoordinate(100), QStringLiteral("1500"));
}

void TestMainWindowCore::languageCode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");
    QTest::newRow("E") << "E"
                       << "E" << int(Language::English);
    QTest::newRow("H") << "H"
                       << "H" << int(Language::Hungarian);
    QTest::newRow("S") << "S"
                       << "S" << int(Language::Slovak);
    // Only the first character counts, so a longer stored text still selects a language.
    QTest::newRow("long text cut") << "Slovak"
                                   << "S" << int(Language::Slovak);
    // Case matters: the small letter is kept as the code but selects no language.
    QTest::newRow("small letter") << "h"
                                  << "h" << int(Language::None);
    // The code is one character even for empty input, with a blank standing in.
    QTest::newRow("empty is a blank") << ""
                                      << " " << int(Language::None);
    QTest::newRow("other") << "X"
                           << "X" << int(Language::None);
}

void TestMainWindowCore::languageCode()
{
    QFETCH(QString, stored);
    QFETCH(QString, code);
    QFETCH(int, language);
    QCOMPARE(languageCodeFromStored(stored), code);
    // The language is looked up from the shortened code, not from the stored text, as the two
    // calls are chained in use here.
    QCOMPARE(int(languageOf(code)), language);
}

void TestMainWindowCore::messagesInEveryLanguage()
{
    TranslationSwitcher switcher;
    switcher.switchTo(Language::English);
    // A copy of the texts for the language current at this moment, so it has to be fetched again
    // after each switch.
    LocalizedMessages m = LocalizedMessages::current();
    QCOMPARE(m.msgCancelCaption, QStringLiteral("&Cancel"));
    QCOMPARE(m.msgTooManyGroups, QStringLiteral("Too many groups !\r\nMaximum number of groups is 9999."));
    // The name goes between two parts that carry their own double blanks. Two parts are needed
    // because word order differs: the Hungarian suffix below holds the rest of the sentence, the
    // Slovak one only the question mark.
    QCOMPARE(m.msgDeleteGroupPrefix + "X" + m.msgDeleteGroupSuffix, QStringLiteral("Do you want delete group  X  ?"));
    QCOMPARE(m.msgNotFound, QStringLiteral("Word(s) not found !"));
    QCOMPARE(m.msgChangedOutside, QStringLiteral("The file was changed outside the program. It has been read again: "
                                                 "please make your change again."));
    QCOMPARE(m.msgSecondCopy, QStringLiteral("Karteko is already running on this folder. Changes made in one copy "
                                             "may have to be made again in the other."));
    QCOMPARE(m.msgFileTooLarge,
             QStringLiteral("The file is too large to be opened. It is shown empty and will not be changed."));

    switcher.switchTo(Language::Hungarian);
    m = LocalizedMessages::current();
    QCOMPARE(m.msgCancelCaption, QString::fromUtf8("&Mégsem"));
    QCOMPARE(m.msgErrorTitle, QStringLiteral("Hiba"));
    QCOMPARE(m.msgCannotWrite, QString::fromUtf8("Nem lehet írni a lemezre."));
    QCOMPARE(m.msgTooManyGroups,
             QString::fromUtf8("Túl sok csoport létezik !\r\nMaximum 9999 csoportot lehet kialakítani."));
    QCOMPARE(m.msgDeleteGroupPrefix, QString::fromUtf8("Igazán ki akarod törölni a(z)  "));
    QCOMPARE(m.msgDeleteGroupSuffix, QString::fromUtf8("  nevű csoportot ?"));
    QCOMPARE(m.msgDeleteGroupTitle, QString::fromUtf8("Csoport törlése..."));
    QCOMPARE(m.msgDeleteAddressPrefix, QString::fromUtf8("Igazán ki akarod törölni  "));
    QCOMPARE(m.msgDeleteAddressSuffix, QString::fromUtf8("  címét ?"));
    QCOMPARE(m.msgDeleteAddressTitle, QString::fromUtf8("Cím törlése..."));
    QCOMPARE(m.msgNotFound, QString::fromUtf8("Nincs találat !"));
    QCOMPARE(m.msgSearchTitle, QString::fromUtf8("Keresés"));
    QCOMPARE(m.msgChangedOutside, QString::fromUtf8("A fájlt a programon kívül megváltoztatták. A program újra "
                                                    "beolvasta: kérem, végezze el ismét a változtatást."));
    QCOMPARE(m.msgSecondCopy, QString::fromUtf8("A Karteko már fut ebben a mappában. Az egyik példányban végzett "
                                                "változtatásokat lehet, hogy a másikban újra el kell végezni."));
    QCOMPARE(m.msgFileTooLarge,
             QString::fromUtf8("A fájl túl nagy, nem lehet megnyitni. Üresen jelenik meg, és nem változik meg."));

    switcher.switchTo(Language::Slovak);
    m = LocalizedMessages::current();
    QCOMPARE(m.msgCancelCaption, QString::fromUtf8("&Zruš"));
    QCOMPARE(m.msgErrorTitle, QStringLiteral("Chyba"));
    QCOMPARE(m.msgCannotWrite, QString::fromUtf8("Nedá sa písať na disk."));
    QCOMPARE(m.msgTooManyGroups,
             QString::fromUtf8("Príliš veľa skupín existuje !\r\nMaximálne môžete vytvoriť 9999 skupín."));
    QCOMPARE(m.msgDeleteGroupPrefix, QString::fromUtf8("Naozaj chceš vymazať skupinu  "));
    QCOMPARE(m.msgDeleteGroupSuffix, QStringLiteral("  ?"));
    QCOMPARE(m.msgDeleteGroupTitle, QString::fromUtf8("Zmazanie skupiny..."));
    QCOMPARE(m.msgDeleteAddressPrefix, QString::fromUtf8("Naozaj chceš vymazať adresu  "));
    QCOMPARE(m.msgDeleteAddressSuffix, QStringLiteral("  ?"));
    QCOMPARE(m.msgDeleteAddressTitle, QString::fromUtf8("Zmazanie adresy..."));
    QCOMPARE(m.msgNotFound, QString::fromUtf8("Neexistuje hľadané slovo !"));
    QCOMPARE(m.msgSearchTitle, QString::fromUtf8("Hľadanie"));
    QCOMPARE(m.msgChangedOutside, QString::fromUtf8("Súbor bol zmenený mimo programu. Bol znova načítaný: urobte, "
                                                    "prosím, svoju zmenu znova."));
    QCOMPARE(m.msgSecondCopy, QString::fromUtf8("Karteko už beží v tomto priečinku. Zmeny urobené v jednej kópii "
                                                "bude možno treba urobiť znova v druhej."));
    QCOMPARE(m.msgFileTooLarge,
             QString::fromUtf8("Súbor je príliš veľký, nedá sa otvoriť. Zobrazí sa prázdny a nezmení sa."));

    // Error titles differ in the languages checked (Error, Hiba, Chyba), so this one text shows
    // which language is in force.
    switcher.switchTo(Language::None); // leaves the last language
    QCOMPARE(LocalizedMessages::current().msgErrorTitle, QStringLiteral("Chyba"));
    // Going back to English after two others shows that the Slovak texts do not linger.
    switcher.switchTo(Language::English);
    QCOMPARE(LocalizedMessages::current().msgErrorTitle, QStringLiteral("Error"));
}

// The lock that tells a second copy about the first: outside the data folder,
// one per folder whatever path names it, gone with its holder.
void TestMainWindowCore::folderLock()
{
    const test::WorkFolder folder;
    const QTemporaryDir other;
    const QString lockFile = FolderLock::lockFilePath(folder.path());
    QVERIFY(lockFile.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/'));
    QVERIFY(!lockFile.startsWith(folder.path()));
    // The link gives the same folder a second path with a different spelling, so equal lock paths
    // prove that the path is resolved before the lock file is named.
    const QString alias = other.filePath(QStringLiteral("alias"));
    QVERIFY(QFile::link(folder.path(), alias));
    QCOMPARE(FolderLock::lockFilePath(alias), lockFile);
    QCOMPARE(FolderLock::lockFilePath(folder.path() + QStringLiteral("/.")), lockFile);
    // A different folder must get a different lock file, or copies working on unrelated data would
    // report each other.
    QVERIFY(FolderLock::lockFilePath(other.path()) != lockFile);
    {
        // The block sets the lifetime of the locks: they are released at its closing brace, before
        // the check that the file is gone.
        const FolderLock first(folder.path());
        QVERIFY(!first.heldElsewhere());
        QVERIFY(QFile::exists(lockFile));
        // Opened through the link while the first lock is held, so it must find the folder taken
        // even within one process.
        const FolderLock second(alias);
        QVERIFY(second.heldElsewhere());
        const FolderLock elsewhere(other.path());
        QVERIFY(!elsewhere.heldElsewhere());
    }
    QVERIFY(!QFile::exists(lockFile));
    // The data folder must still be empty: locking leaves no file in it.
    QCOMPARE(folder.entries(), QStringList());

    // Without a runtime folder the lock goes to the temporary folder.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = FolderLock::lockFilePath(folder.path());
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the later tests without the variable.
    qputenv("XDG_RUNTIME_DIR", runtime);
    QCOMPARE(QFileInfo(fallback).absolutePath(), QDir::tempPath());
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file, so its
// generated code has to be compiled here.
KARTEKO_CORE_TEST_MAIN(TestMainWindowCore)
#include "tst_mainwindow_core.moc"
