<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::ColumnMapDialog</name>
    <message>
        <location filename="../src/exchange/exchange_dialogs.cpp" line="+244"/>
        <source>Columns</source>
        <translation>Stĺpce</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file&apos;s columns are of no known layout. What does each hold?</source>
        <translation>Stĺpce súboru majú neznáme rozloženie. Čo obsahuje každý stĺpec?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(nothing)</source>
        <translation>(nič)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name</source>
        <translation>Meno</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Line %1</source>
        <translation>%1. riadok</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Group</source>
        <translation>Skupina</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Column in the file</source>
        <translation>Stĺpec v súbore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Row %1</source>
        <translation>Riadok %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Holds</source>
        <translation>Obsahuje</translation>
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
        <translation>%1 nemožno zapísať: priečinok už neexistuje.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: the disk is full.</source>
        <translation>%1 nemožno zapísať: disk je plný.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: the disk is read-only.</source>
        <translation>%1 nemožno zapísať: disk je len na čítanie.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: its folder may not be written.</source>
        <translation>%1 nemožno zapísať: do priečinka sa nesmie zapisovať.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be written.</source>
        <translation>%1 nemožno zapísať.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Nothing was written.</source>
        <translation>Nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1: there is no such file.</source>
        <translation>%1: taký súbor neexistuje.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a regular file (a folder, a FIFO or a device); nothing is read from it.</source>
        <translation>%1 nie je obyčajný súbor (priečinok, FIFO alebo zariadenie); nič sa z neho nečíta.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file cannot be read.</source>
        <translation>%1: súbor sa nedá čítať.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file is larger than 1 GiB; no address book file is that large.</source>
        <translation>%1: súbor je väčší ako 1 GiB; žiadny súbor adresára nie je taký veľký.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file is empty.</source>
        <translation>%1: súbor je prázdny.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file is not text; it is neither vCard nor CSV.</source>
        <translation>%1: súbor nie je text; nie je to ani vCard, ani CSV.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file holds no vCard (no BEGIN:VCARD line).</source>
        <translation>%1: súbor neobsahuje vCard (chýba riadok BEGIN:VCARD).</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%1: the card that begins on line %2 has no END:VCARD; the %n cards before it were whole, but nothing was imported.</source>
        <translation>
            <numerusform>%1: karta, ktorá začína na riadku %2, nemá END:VCARD; %n karta pred ňou bola celá, ale nič sa neimportovalo.</numerusform>
            <numerusform>%1: karta, ktorá začína na riadku %2, nemá END:VCARD; %n karty pred ňou boli celé, ale nič sa neimportovalo.</numerusform>
            <numerusform>%1: karta, ktorá začína na riadku %2, nemá END:VCARD; %n kariet pred ňou bolo celých, ale nič sa neimportovalo.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: the quoted field that begins on line %2 is never closed.</source>
        <translation>%1: pole v úvodzovkách, ktoré začína na riadku %2, nie je uzavreté.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the CSV header is of no known layout; say which column holds what.</source>
        <translation>%1: hlavička CSV má neznáme rozloženie; určte, čo obsahuje ktorý stĺpec.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the column map names neither the name nor a line.</source>
        <translation>%1: priradenie stĺpcov neurčuje ani meno, ani riadok.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: neither vCard nor CSV.</source>
        <translation>%1: ani vCard, ani CSV.</translation>
    </message>
    <message>
        <location filename="../src/exchange/exchange_commands.cpp" line="+84"/>
        <source>%1: there is no such folder.</source>
        <translation>%1: taký priečinok neexistuje.</translation>
    </message>
    <message>
        <location filename="../src/exchange/exchange_operations.cpp" line="+422"/>
        <source>The group &quot;%1&quot; would hold more than the 4,000,000 lines the program loads from a group file; the import is refused.</source>
        <translation>Skupina „%1“ by mala viac ako 4 000 000 riadkov, ktoré program načíta zo súboru skupiny; import je odmietnutý.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group &quot;%1&quot; would be larger than the 64 MiB the program loads from a group file; the import is refused.</source>
        <translation>Skupina „%1“ by bola väčšia ako 64 MiB, ktoré program načíta zo súboru skupiny; import je odmietnutý.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group &quot;%1&quot; would pass the limit of 9999 groups; the import is refused.</source>
        <translation>Skupina „%1“ by prekročila limit 9999 skupín; import je odmietnutý.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The group &quot;%1&quot; would make the list of groups longer than the 40,000 lines the program loads; the import is refused.</source>
        <translation>Skupina „%1“ by predĺžila zoznam skupín nad 40 000 riadkov, ktoré program načíta; import je odmietnutý.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group &quot;%1&quot; would make the list of groups larger than the 64 MiB the program loads; the import is refused.</source>
        <translation>Skupina „%1“ by zväčšila zoznam skupín nad 64 MiB, ktoré program načíta; import je odmietnutý.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The import could not be finished. Another program changed some files meanwhile, and they were not written over.</source>
        <translation>Import sa nepodarilo dokončiť. Iný program medzitým zmenil niektoré súbory a tie neboli prepísané.</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>The groups %1 keep the entries imported into them.</source>
        <translation>
            <numerusform>Skupina %1 si ponecháva do nej importované položky.</numerusform>
            <numerusform>Skupiny %1 si ponechávajú do nich importované položky.</numerusform>
            <numerusform>Skupiny %1 si ponechávajú do nich importované položky.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>The new groups %1 stay in the list of groups, empty.</source>
        <translation>
            <numerusform>Nová skupina %1 zostáva v zozname skupín, prázdna.</numerusform>
            <numerusform>Nové skupiny %1 zostávajú v zozname skupín, prázdne.</numerusform>
            <numerusform>Nové skupiny %1 zostávajú v zozname skupín, prázdne.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing else was changed.</source>
        <translation>Nič iné sa nezmenilo.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The data folder</source>
        <translation>Priečinok s údajmi</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The list of groups (%1)</source>
        <translation>Zoznam skupín (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The group &quot;%1&quot; (%2)</source>
        <translation>Skupina &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing was imported.</source>
        <translation>Nič sa neimportovalo.</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n entries</source>
        <translation>
            <numerusform>%n adresa</numerusform>
            <numerusform>%n adresy</numerusform>
            <numerusform>%n adries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n checked</source>
        <translation>
            <numerusform>%n označená</numerusform>
            <numerusform>%n označené</numerusform>
            <numerusform>%n označených</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n duplicates</source>
        <translation>
            <numerusform>%n duplicitná</numerusform>
            <numerusform>%n duplicitné</numerusform>
            <numerusform>%n duplicitných</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n shortened</source>
        <translation>
            <numerusform>%n skrátená</numerusform>
            <numerusform>%n skrátené</numerusform>
            <numerusform>%n skrátených</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n with characters replaced</source>
        <translation>
            <numerusform>%n s nahradenými znakmi</numerusform>
            <numerusform>%n s nahradenými znakmi</numerusform>
            <numerusform>%n s nahradenými znakmi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n skipped</source>
        <translation>
            <numerusform>%n vynechaná</numerusform>
            <numerusform>%n vynechané</numerusform>
            <numerusform>%n vynechaných</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%n entries imported.</source>
        <translation>
            <numerusform>Importovaná %n adresa.</numerusform>
            <numerusform>Importované %n adresy.</numerusform>
            <numerusform>Importovaných %n adries.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>karteko::ExchangeWindow</name>
    <message>
        <location filename="../src/exchange/exchange_window_commands.cpp" line="+64"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n entries written to %1.</source>
        <translation>
            <numerusform>%n adresa zapísaná do %1.</numerusform>
            <numerusform>%n adresy zapísané do %1.</numerusform>
            <numerusform>%n adries zapísaných do %1.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>All files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading %1…</source>
        <translation>Čítam %1…</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Checking %n entries…</source>
        <translation>
            <numerusform>Kontrolujem %n adresu…</numerusform>
            <numerusform>Kontrolujem %n adresy…</numerusform>
            <numerusform>Kontrolujem %n adries…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>Saving %n entries…</source>
        <translation>
            <numerusform>Ukladám %n adresu…</numerusform>
            <numerusform>Ukladám %n adresy…</numerusform>
            <numerusform>Ukladám %n adries…</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is not enough memory to import this file; nothing was imported.</source>
        <translation>Na import tohto súboru nie je dosť pamäte; nič sa neimportovalo.</translation>
    </message>
</context>
<context>
    <name>karteko::ExportDialog</name>
    <message>
        <location filename="../src/exchange/exchange_dialogs.cpp" line="-156"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What to export:</source>
        <translation>Čo exportovať:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The selected &amp;entry</source>
        <translation>&amp;Vybranú adresu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The &amp;shown group</source>
        <translation>Zo&amp;brazenú skupinu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;All groups</source>
        <translation>Vš&amp;etky skupiny</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Format:</source>
        <translation>&amp;Formát:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CSV, commas</source>
        <translation>CSV, čiarky</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV, semicolons</source>
        <translation>CSV, bodkočiarky</translation>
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
        <translation>Import</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Entries in the file</source>
        <translation>Záznamy v súbore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lines of the current entry</source>
        <translation>Riadky aktuálneho záznamu</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(empty)</source>
        <translation>(prázdne)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name</source>
        <translation>Meno</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>First address line</source>
        <translation>Prvý riadok adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Group</source>
        <translation>Skupina</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Marks</source>
        <translation>Značky</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>checked</source>
        <translation>začiarknuté</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>not checked</source>
        <translation>nezačiarknuté</translation>
    </message>
    <message>
        <location line="-121"/>
        <source>&amp;Into:</source>
        <translation>&amp;Kam:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>into the groups the file names</source>
        <translation>do skupín uvedených v súbore</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>%1 (new)</source>
        <translation>%1 (nová)</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>duplicate</source>
        <translation>duplicitná</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>shortened</source>
        <translation>skrátená</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>characters replaced</source>
        <translation>znaky nahradené</translation>
    </message>
</context>
</TS>
