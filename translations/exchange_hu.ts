<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::ColumnMapDialog</name>
    <message>
        <location filename="../src/exchange/exchange_dialogs.cpp" line="+199"/>
        <source>Columns</source>
        <translation>Oszlopok</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file&apos;s columns are of no known layout. What does each hold?</source>
        <translation>A fájl oszlopai ismeretlen elrendezésűek. Mit tartalmaz az egyes oszlop?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(nothing)</source>
        <translation>(semmi)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Line %1</source>
        <translation>%1. sor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Exchange</name>
    <message>
        <location filename="../src/exchange/exchange_files.cpp" line="+173"/>
        <source>%1: there is no such file.</source>
        <translation>%1: nincs ilyen fájl.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a regular file (a folder, a FIFO or a device); nothing is read from it.</source>
        <translation>%1 nem közönséges fájl (mappa, FIFO vagy eszköz); semmi sem olvasható belőle.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file cannot be read.</source>
        <translation>%1: a fájl nem olvasható.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file is larger than 1 GiB; no address book file is that large.</source>
        <translation>%1: a fájl nagyobb 1 GiB-nál; címjegyzékfájl nem ekkora.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file is empty.</source>
        <translation>%1: a fájl üres.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file is not text; it is neither vCard nor CSV.</source>
        <translation>%1: a fájl nem szöveg; sem vCard, sem CSV.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file holds no vCard (no BEGIN:VCARD line).</source>
        <translation>%1: a fájlban nincs vCard (nincs BEGIN:VCARD sor).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the card that begins on line %2 has no END:VCARD; the %3 cards before it were whole, but nothing was imported.</source>
        <translation>%1: a %2. sorban kezdődő kártyának nincs END:VCARD sora; az előtte álló %3 kártya ép volt, de semmi sem lett importálva.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: the quoted field that begins on line %2 is never closed.</source>
        <translation>%1: a %2. sorban kezdődő idézőjeles mező nincs lezárva.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the CSV header is of no known layout; say which column holds what.</source>
        <translation>%1: a CSV fejléce ismeretlen elrendezésű; adja meg, melyik oszlop mit tartalmaz.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the column map names neither the name nor a line.</source>
        <translation>%1: az oszlopkiosztás sem nevet, sem sort nem jelöl meg.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: neither vCard nor CSV.</source>
        <translation>%1: sem vCard, sem CSV.</translation>
    </message>
    <message>
        <location filename="../src/exchange/exchange_commands.cpp" line="+84"/>
        <source>%1: there is no such folder.</source>
        <translation>%1: nincs ilyen mappa.</translation>
    </message>
    <message>
        <location filename="../src/exchange/exchange_operations.cpp" line="+700"/>
        <source>The group &quot;%1&quot; would hold more than the 4,000,000 lines the program loads from a group file; the import is refused.</source>
        <translation>A(z) „%1” csoport több mint 4 000 000 sort tartalmazna, többet, mint amennyit a program egy csoportfájlból betölt; az importálás elutasítva.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group &quot;%1&quot; would be larger than the 64 MiB the program loads from a group file; the import is refused.</source>
        <translation>A(z) „%1” csoport nagyobb lenne 64 MiB-nál, többet, mint amennyit a program egy csoportfájlból betölt; az importálás elutasítva.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group &quot;%1&quot; would pass the limit of 9999 groups; the import is refused.</source>
        <translation>A(z) „%1” csoporttal túllépné a 9999 csoportos korlátot; az importálás elutasítva.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The group &quot;%1&quot; would make the list of groups longer than the 40,000 lines the program loads; the import is refused.</source>
        <translation>A(z) „%1” csoporttal a csoportok listája hosszabb lenne 40 000 sornál, amennyit a program betölt; az importálás elutasítva.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group &quot;%1&quot; would make the list of groups larger than the 64 MiB the program loads; the import is refused.</source>
        <translation>A(z) „%1” csoporttal a csoportok listája nagyobb lenne 64 MiB-nál, amennyit a program betölt; az importálás elutasítva.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The import could not be finished. Another program changed some files meanwhile, and they were not written over.</source>
        <translation>Az importálás nem fejeződhetett be. Közben egy másik program módosított néhány fájlt, és ezeket a program nem írta felül.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The groups %1 keep the entries imported into them.</source>
        <translation>A(z) %1 csoportban megmaradnak a beléjük importált bejegyzések.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The new groups %1 stay in the list of groups, empty.</source>
        <translation>A(z) %1 új csoport üresen a csoportok listájában marad.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing else was changed.</source>
        <translation>Más nem változott.</translation>
    </message>
</context>
<context>
    <name>karteko::ExchangeWindow</name>
    <message>
        <location filename="../src/exchange/exchange_window_commands.cpp" line="+62"/>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Entries written to %2: %1.</source>
        <translation>Kiírt címek (%2): %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All files (*)</source>
        <translation>Minden fájl (*)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>There is not enough memory to import this file; nothing was imported.</source>
        <translation>Nincs elég memória a fájl importálásához; semmi sem lett importálva.</translation>
    </message>
</context>
<context>
    <name>karteko::ExportDialog</name>
    <message>
        <location filename="../src/exchange/exchange_dialogs.cpp" line="-126"/>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What to export:</source>
        <translation>Mit exportáljon:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The selected &amp;entry</source>
        <translation>A &amp;kiválasztott cím</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The &amp;shown group</source>
        <translation>A &amp;látható csoport</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;All groups</source>
        <translation>Minden &amp;csoport</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Format:</source>
        <translation>&amp;Formátum:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CSV, commas</source>
        <translation>CSV, vesszővel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV, semicolons</source>
        <translation>CSV, pontosvesszővel</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::ImportPreviewDialog</name>
    <message>
        <location line="+219"/>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>First address line</source>
        <translation>Első címsor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Marks</source>
        <translation>Jelzések</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>&amp;Into:</source>
        <translation>&amp;Hová:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>into the groups the file names</source>
        <translation>a fájlban megnevezett csoportokba</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1 (new)</source>
        <translation>%1 (új)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>duplicate</source>
        <translation>már megvan</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>shortened</source>
        <translation>rövidítve</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>characters replaced</source>
        <translation>karakterek cserélve</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 entries, %2 checked, %3 duplicates, %4 shortened, %5 with characters replaced, %6 skipped</source>
        <translation>%1 cím, %2 kijelölve, %3 már megvan, %4 rövidítve, %5 karaktercserével, %6 kihagyva</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Entries imported: %1.</source>
        <translation>Importált címek: %1.</translation>
    </message>
</context>
</TS>
