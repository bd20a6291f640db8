<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::Form1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Súbor</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Hľadanie</translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <translation>S&amp;kupiny</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Jazyk</translation>
    </message>
    <message>
        <source>&amp;Informations</source>
        <translation>&amp;Informácie</translation>
    </message>
    <message>
        <source>&amp;New group</source>
        <translation>Vytvorenie &amp;novej skupiny</translation>
    </message>
    <message>
        <source>&amp;Rename group</source>
        <translation>Pre&amp;menovanie skupiny</translation>
    </message>
    <message>
        <source>&amp;Delete group</source>
        <translation>&amp;Zmazanie skupiny</translation>
    </message>
    <message>
        <source>&amp;Print address</source>
        <translation>&amp;Vytlačenie adresy</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Export adries…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Import adries…</translation>
    </message>
    <message>
        <source>Print address</source>
        <translation>Vytlačenie adresy</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Koniec</translation>
    </message>
    <message>
        <source>&amp;Add new address</source>
        <translation>Pridanie &amp;novej adresy</translation>
    </message>
    <message>
        <source>&amp;Modify address</source>
        <translation>Z&amp;menenie adresy</translation>
    </message>
    <message>
        <source>&amp;Delete address</source>
        <translation>&amp;Zmazanie adresy</translation>
    </message>
    <message>
        <source>&amp;Copy this address to clipboard</source>
        <translation>&amp;Kopírovanie adresy do clipboardu</translation>
    </message>
    <message>
        <source>Copy this address to clipboard</source>
        <translation>Kopírovanie adresy do clipboardu</translation>
    </message>
    <message>
        <source>Search in database</source>
        <translation>Hľadanie v databáze</translation>
    </message>
    <message>
        <source>&amp;Find first word</source>
        <translation>&amp;Hľadanie prvého slova</translation>
    </message>
    <message>
        <source>Find first word</source>
        <translation>Hľadanie prvého slova</translation>
    </message>
    <message>
        <source>Find &amp;next word</source>
        <translation>Hľadanie ď&amp;aľšieho slova</translation>
    </message>
    <message>
        <source>Find next word</source>
        <translation>Hľadanie ďaľšieho slova</translation>
    </message>
    <message>
        <source>&amp;My karteko</source>
        <translation>&amp;Moje adresy</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;Anglický</translation>
    </message>
    <message>
        <source>&amp;Hungarian</source>
        <translation>&amp;Maďarský</translation>
    </message>
    <message>
        <source>&amp;Slovak</source>
        <translation>&amp;Slovenský</translation>
    </message>
    <message>
        <source>&amp;Warning !!!</source>
        <translation>&amp;Upozornenie !!!</translation>
    </message>
    <message>
        <source>&amp;About Karteko</source>
        <translation>&amp;O programe</translation>
    </message>
    <message>
        <source>A&amp;bbreviations</source>
        <translation>&amp;Skratky</translation>
    </message>
    <message>
        <source>List of names</source>
        <translation>Zoznam mien</translation>
    </message>
    <message>
        <source>Selected address</source>
        <translation>Vybraná adresa</translation>
    </message>
</context>
<context>
    <name>LocalizedMessages</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Zruš</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Can't write to disk.</source>
        <translation>Nedá sa písať na disk.</translation>
    </message>
    <message>
        <source>Too many groups !</source>
        <translation>Príliš veľa skupín existuje !</translation>
    </message>
    <message>
        <source>Maximum number of groups is 9999.</source>
        <translation>Maximálne môžete vytvoriť 9999 skupín.</translation>
    </message>
    <message>
        <source>Do you want delete group  </source>
        <translation>Naozaj chceš vymazať skupinu  </translation>
    </message>
    <message>
        <source>  ?</source>
        <comment>after the group name</comment>
        <translation>  ?</translation>
    </message>
    <message>
        <source>Deleting group...</source>
        <translation>Zmazanie skupiny...</translation>
    </message>
    <message>
        <source>Do you want delete address of  </source>
        <translation>Naozaj chceš vymazať adresu  </translation>
    </message>
    <message>
        <source>  ?</source>
        <comment>after the name of the entry</comment>
        <translation>  ?</translation>
    </message>
    <message>
        <source>Deleting address...</source>
        <translation>Zmazanie adresy...</translation>
    </message>
    <message>
        <source>Word(s) not found !</source>
        <translation>Neexistuje hľadané slovo !</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Hľadanie</translation>
    </message>
    <message>
        <source>The file was changed outside the program. It has been read again: please make your change again.</source>
        <translation>Súbor bol zmenený mimo programu. Bol znova načítaný: urobte, prosím, svoju zmenu znova.</translation>
    </message>
    <message>
        <source>Karteko is already running on this folder. Changes made in one copy may have to be made again in the other.</source>
        <translation>Karteko už beží v tomto priečinku. Zmeny urobené v jednej kópii bude možno treba urobiť znova v druhej.</translation>
    </message>
    <message>
        <source>The file is too large to be opened. It is shown empty and will not be changed.</source>
        <translation>Súbor je príliš veľký, nedá sa otvoriť. Zobrazí sa prázdny a nezmení sa.</translation>
    </message>
    <message>
        <source>The settings could not be saved.</source>
        <translation>Nastavenia sa nedajú uložiť.</translation>
    </message>
</context>
<context>
    <name>karteko::StoredLineEdit</name>
    <message>
        <source>This character cannot be stored in the address files.</source>
        <translation>Tento znak nemožno uložiť do súborov adries.</translation>
    </message>
</context>
<context>
    <name>DataFolderOpener</name>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 nie je priečinok.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.
Do you want to create it?</source>
        <translation>Priečinok %1 neexistuje.
Chcete ho vytvoriť?</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Priečinok %1 sa nedá vytvoriť.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>Priečinok %1 sa nedá otvoriť.</translation>
    </message>
</context>
<!-- The standard buttons' texts where the system's Qt translation has none. -->
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>Án&amp;o</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomocník</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Použiť</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Prerušiť</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Skúsiť znova</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorovať</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodiť</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Nastaviť pôvodné</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Obnoviť štandardné</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Áno pre &amp;všetko</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Nie pre všetk&amp;o</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Uložiť všetko</translation>
    </message>
</context>
</TS>