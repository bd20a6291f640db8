<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::Form1</name>
    <message>
        <source>&amp;Export…</source>
        <translation>Címek &amp;exportálása…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>Címek &amp;importálása…</translation>
    </message>
</context>
<context>
    <name>karteko::ExportDialog</name>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>What to export:</source>
        <translation>Mit exportáljon:</translation>
    </message>
    <message>
        <source>The selected &amp;entry</source>
        <translation>A &amp;kiválasztott cím</translation>
    </message>
    <message>
        <source>The &amp;shown group</source>
        <translation>A &amp;látható csoport</translation>
    </message>
    <message>
        <source>&amp;All groups</source>
        <translation>Minden &amp;csoport</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Formátum:</translation>
    </message>
    <message>
        <source>CSV, commas</source>
        <translation>CSV, vesszővel</translation>
    </message>
    <message>
        <source>CSV, semicolons</source>
        <translation>CSV, pontosvesszővel</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::ColumnMapDialog</name>
    <message>
        <source>Columns</source>
        <translation>Oszlopok</translation>
    </message>
    <message>
        <source>The file's columns are of no known layout. What does each hold?</source>
        <translation>A fájl oszlopai ismeretlen elrendezésűek. Mit tartalmaz az egyes oszlop?</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(semmi)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>%1. sor</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::ImportPreviewDialog</name>
    <message>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Név</translation>
    </message>
    <message>
        <source>First address line</source>
        <translation>Első címsor</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Csoport</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Jelzések</translation>
    </message>
    <message>
        <source>&amp;Into:</source>
        <translation>&amp;Hová:</translation>
    </message>
    <message>
        <source>into the groups the file names</source>
        <translation>a fájlban megnevezett csoportokba</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <source>%1 (new)</source>
        <translation>%1 (új)</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>már megvan</translation>
    </message>
    <message>
        <source>shortened</source>
        <translation>rövidítve</translation>
    </message>
    <message>
        <source>characters replaced</source>
        <translation>karakterek cserélve</translation>
    </message>
    <message>
        <source>%1 entries, %2 checked, %3 duplicates, %4 shortened, %5 with characters replaced, %6 skipped</source>
        <translation>%1 cím, %2 kijelölve, %3 már megvan, %4 rövidítve, %5 karaktercserével, %6 kihagyva</translation>
    </message>
    <message>
        <source>%1 entries imported.</source>
        <translation>%1 cím importálva.</translation>
    </message>
</context>
<context>
    <name>karteko::ExchangeWindow</name>
    <message>
        <source>Export</source>
        <translation>Exportálás</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importálás</translation>
    </message>
    <message>
        <source>%1 entries written to %2.</source>
        <translation>%1 cím kiírva ide: %2.</translation>
    </message>
    <message>
        <source>This is one of the program's own data files; choose another name.</source>
        <translation>Ez a program egyik saját adatfájlja; válasszon másik nevet.</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Minden fájl (*)</translation>
    </message>
</context>
<context>
    <name>karteko::Exchange</name>
    <message>
        <source>%1: there is no such file.</source>
        <translation>%1: nincs ilyen fájl.</translation>
    </message>
    <message>
        <source>%1: the file cannot be read.</source>
        <translation>%1: a fájl nem olvasható.</translation>
    </message>
    <message>
        <source>%1: the file is larger than 1 GiB; no address book file is that large.</source>
        <translation>%1: a fájl nagyobb 1 GiB-nál; címjegyzékfájl nem ekkora.</translation>
    </message>
    <message>
        <source>%1: the file is empty.</source>
        <translation>%1: a fájl üres.</translation>
    </message>
    <message>
        <source>%1: the file is not text; it is neither vCard nor CSV.</source>
        <translation>%1: a fájl nem szöveg; sem vCard, sem CSV.</translation>
    </message>
    <message>
        <source>%1: the file holds no vCard (no BEGIN:VCARD line).</source>
        <translation>%1: a fájlban nincs vCard (nincs BEGIN:VCARD sor).</translation>
    </message>
    <message>
        <source>%1: the card that begins on line %2 has no END:VCARD; the %3 cards before it were whole, but nothing was imported.</source>
        <translation>%1: a %2. sorban kezdődő kártyának nincs END:VCARD sora; az előtte álló %3 kártya ép volt, de semmi sem lett importálva.</translation>
    </message>
    <message>
        <source>%1: the quoted field that begins on line %2 is never closed.</source>
        <translation>%1: a %2. sorban kezdődő idézőjeles mező nincs lezárva.</translation>
    </message>
    <message>
        <source>%1: the CSV header is of no known layout; say which column holds what.</source>
        <translation>%1: a CSV fejléce ismeretlen elrendezésű; adja meg, melyik oszlop mit tartalmaz.</translation>
    </message>
    <message>
        <source>%1: the column map names neither the name nor a line.</source>
        <translation>%1: az oszlopkiosztás sem nevet, sem sort nem jelöl meg.</translation>
    </message>
    <message>
        <source>%1: neither vCard nor CSV.</source>
        <translation>%1: sem vCard, sem CSV.</translation>
    </message>
    <message>
        <source>%1: there is no such folder.</source>
        <translation>%1: nincs ilyen mappa.</translation>
    </message>
</context>
</TS>
