<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::ColumnMapDialog</name>
    <message>
        <location filename="../src/exchange/exchange_dialogs.cpp" line="+244"/>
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
        <location line="+1"/>
        <source>Column in the file</source>
        <translation>Oszlop a fájlban</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Row %1</source>
        <translation>%1. sor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Holds</source>
        <translation>Tartalma</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Exchange</name>
    <message>
        <location filename="../src/exchange/exchange_files.cpp" line="+212"/>
        <source>%1 cannot be written: its folder no longer exists.</source>
        <translation>%1 nem írható: a mappája már nem létezik.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: the disk is full.</source>
        <translation>%1 nem írható: a lemez megtelt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: the disk is read-only.</source>
        <translation>%1 nem írható: a lemez csak olvasható.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: its folder may not be written.</source>
        <translation>%1 nem írható: a mappájába nem szabad írni.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be written.</source>
        <translation>%1 nem írható.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nothing was written.</source>
        <translation>Semmi sem lett kiírva.</translation>
    </message>
    <message>
        <location line="+20"/>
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
    <message numerus="yes">
        <location line="+5"/>
        <source>%1: the card that begins on line %2 has no END:VCARD; the %n cards before it were whole, but nothing was imported.</source>
        <translation>
            <numerusform>%1: a %2. sorban kezdődő kártyának nincs END:VCARD sora; az előtte álló %n kártya ép volt, de semmi sem lett importálva.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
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
        <location filename="../src/exchange/exchange_operations.cpp" line="+422"/>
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
    <message numerus="yes">
        <location line="+4"/>
        <source>The groups %1 keep the entries imported into them.</source>
        <translation>
            <numerusform>A(z) %1 csoportban megmaradnak az oda importált bejegyzések.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>The new groups %1 stay in the list of groups, empty.</source>
        <translation>
            <numerusform>A(z) %1 új csoport üresen a csoportok listájában marad.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing else was changed.</source>
        <translation>Más nem változott.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The data folder</source>
        <translation>Az adatmappa</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The list of groups (%1)</source>
        <translation>A csoportok listája (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The group &quot;%1&quot; (%2)</source>
        <translation>A(z) &quot;%1&quot; csoport (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing was imported.</source>
        <translation>Semmi sem lett importálva.</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n entries</source>
        <translation>
            <numerusform>%n cím</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n checked</source>
        <translation>
            <numerusform>%n kijelölve</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n duplicates</source>
        <translation>
            <numerusform>%n már megvan</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n shortened</source>
        <translation>
            <numerusform>%n rövidítve</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n with characters replaced</source>
        <translation>
            <numerusform>%n karaktercserével</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n skipped</source>
        <translation>
            <numerusform>%n kihagyva</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%n entries imported.</source>
        <translation>
            <numerusform>%n cím importálva.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karteko::ExchangeWindow</name>
    <message>
        <location filename="../src/exchange/exchange_window_commands.cpp" line="+64"/>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n entries written to %1.</source>
        <translation>
            <numerusform>%n cím kiírva ide: %1.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>All files (*)</source>
        <translation>Minden fájl (*)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading %1…</source>
        <translation>%1 olvasása…</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Checking %n entries…</source>
        <translation>
            <numerusform>%n cím ellenőrzése…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>Saving %n entries…</source>
        <translation>
            <numerusform>%n cím mentése…</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is not enough memory to import this file; nothing was imported.</source>
        <translation>Nincs elég memória a fájl importálásához; semmi sem lett importálva.</translation>
    </message>
</context>
<context>
    <name>karteko::ExportDialog</name>
    <message>
        <location filename="../src/exchange/exchange_dialogs.cpp" line="-156"/>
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
        <location line="+6"/>
        <source>CSV, commas</source>
        <translation>CSV, vesszővel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV, semicolons</source>
        <translation>CSV, pontosvesszővel</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::ImportPreviewDialog</name>
    <message>
        <location line="+300"/>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Entries in the file</source>
        <translation>A fájl bejegyzései</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lines of the current entry</source>
        <translation>Az aktuális bejegyzés sorai</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(empty)</source>
        <translation>(üres)</translation>
    </message>
    <message>
        <location line="+1"/>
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
        <location line="+112"/>
        <source>checked</source>
        <translation>bejelölve</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>not checked</source>
        <translation>nincs bejelölve</translation>
    </message>
    <message>
        <location line="-121"/>
        <source>&amp;Into:</source>
        <translation>&amp;Hová:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>into the groups the file names</source>
        <translation>a fájlban megnevezett csoportokba</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>%1 (new)</source>
        <translation>%1 (új)</translation>
    </message>
    <message>
        <location line="+35"/>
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
</context>
</TS>
