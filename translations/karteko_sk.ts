<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>DataFolderOpener</name>
    <message>
        <location filename="../src/commandline/open_data_folder.cpp" line="+39"/>
        <source>%1 is not a folder.</source>
        <translation>%1 nie je priečinok.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The folder %1 does not exist.
Do you want to create it?</source>
        <translation>Priečinok %1 neexistuje.
Chcete ho vytvoriť?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The folder %1 could not be created.</source>
        <translation>Priečinok %1 sa nedá vytvoriť.</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+16"/>
        <source>The folder %1 could not be opened.</source>
        <translation>Priečinok %1 sa nedá otvoriť.</translation>
    </message>
</context>
<context>
    <name>LocalizedMessages</name>
    <message>
        <location filename="../src/common/localized_messages.cpp" line="+8"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Zruš</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Can&apos;t write to disk.</source>
        <translation>Nedá sa písať na disk.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Too many groups !</source>
        <translation>Príliš veľa skupín existuje !</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Maximum number of groups is 9999.</source>
        <translation>Maximálne môžete vytvoriť 9999 skupín.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want delete group  </source>
        <translation>Naozaj chceš vymazať skupinu  </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  ?</source>
        <comment>after the group name</comment>
        <translation>  ?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deleting group...</source>
        <translation>Zmazanie skupiny...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want delete address of  </source>
        <translation>Naozaj chceš vymazať adresu  </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  ?</source>
        <comment>after the name of the entry</comment>
        <translation>  ?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deleting address...</source>
        <translation>Zmazanie adresy...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Word(s) not found !</source>
        <translation>Neexistuje hľadané slovo !</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search</source>
        <translation>Hľadanie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file was changed outside the program. It has been read again: please make your change again.</source>
        <translation>Súbor bol zmenený mimo programu. Bol znova načítaný: urobte, prosím, svoju zmenu znova.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Karteko is already running on this folder. Changes made in one copy may have to be made again in the other.</source>
        <translation>Karteko už beží v tomto priečinku. Zmeny urobené v jednej kópii bude možno treba urobiť znova v druhej.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file is too large to be opened. It is shown empty and will not be changed.</source>
        <translation>Súbor je príliš veľký, nedá sa otvoriť. Zobrazí sa prázdny a nezmení sa.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The settings could not be saved.</source>
        <translation>Nastavenia sa nedajú uložiť.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <location filename="../src/common/language.cpp" line="+15"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Yes</source>
        <translation>Án&amp;o</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Help</source>
        <translation>Pomocník</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apply</source>
        <translation>Použiť</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abort</source>
        <translation>Prerušiť</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Retry</source>
        <translation>Skúsiť znova</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ignore</source>
        <translation>Ignorovať</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Discard</source>
        <translation>Zahodiť</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reset</source>
        <translation>Nastaviť pôvodné</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore Defaults</source>
        <translation>Obnoviť štandardné</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yes to &amp;All</source>
        <translation>Áno pre &amp;všetko</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>N&amp;o to All</source>
        <translation>Nie pre všetk&amp;o</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save All</source>
        <translation>Uložiť všetko</translation>
    </message>
</context>
<context>
    <name>SaveWaitDialog</name>
    <message>
        <location filename="../src/common/save_wait_dialog.cpp" line="+30"/>
        <source>Saving</source>
        <translation>Ukladanie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Another copy of Karteko is saving in this folder. Waiting until it is done…</source>
        <translation>Iná kópia programu Karteko ukladá do tohto priečinka. Čaká sa, kým skončí…</translation>
    </message>
</context>
<context>
    <name>karteko::Form1</name>
    <message>
        <location filename="../src/mainwindow/main_window.cpp" line="+423"/>
        <source>&amp;File</source>
        <translation>&amp;Súbor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Search</source>
        <translation>&amp;Hľadanie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Groups</source>
        <translation>S&amp;kupiny</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Language</source>
        <translation>&amp;Jazyk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Informations</source>
        <translation>&amp;Informácie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;New group</source>
        <translation>Vytvorenie &amp;novej skupiny</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rename group</source>
        <translation>Pre&amp;menovanie skupiny</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete group</source>
        <translation>&amp;Zmazanie skupiny</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Print address</source>
        <translation>&amp;Vytlačenie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export…</source>
        <translation>&amp;Export adries…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Import…</source>
        <translation>&amp;Import adries…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Print address</source>
        <translation>Vytlačenie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Quit</source>
        <translation>&amp;Koniec</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Add new address</source>
        <translation>Pridanie &amp;novej adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Modify address</source>
        <translation>Z&amp;menenie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete address</source>
        <translation>&amp;Zmazanie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Copy this address to clipboard</source>
        <translation>&amp;Kopírovanie adresy do clipboardu</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Copy this address to clipboard</source>
        <translation>Kopírovanie adresy do clipboardu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search in database</source>
        <translation>Hľadanie v databáze</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Find first word</source>
        <translation>&amp;Hľadanie prvého slova</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find first word</source>
        <translation>Hľadanie prvého slova</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find &amp;next word</source>
        <translation>Hľadanie ď&amp;aľšieho slova</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find next word</source>
        <translation>Hľadanie ďaľšieho slova</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;My karteko</source>
        <translation>&amp;Moje adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;English</source>
        <translation>&amp;Anglický</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hungarian</source>
        <translation>&amp;Maďarský</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Slovak</source>
        <translation>&amp;Slovenský</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Warning !!!</source>
        <translation>&amp;Upozornenie !!!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About Karteko</source>
        <translation>&amp;O programe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;bbreviations</source>
        <translation>&amp;Skratky</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List of names</source>
        <translation>Zoznam mien</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Selected address</source>
        <translation>Vybraná adresa</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>My karteko</source>
        <translation>Moje adresy</translation>
    </message>
</context>
<context>
    <name>karteko::OutputFile</name>
    <message>
        <location filename="../src/storage/output_file.cpp" line="+246"/>
        <source>%1 is one of the program&apos;s own files (its data, settings or locks); nothing was written.</source>
        <translation>%1 je jeden z vlastných súborov programu (údaje, nastavenia alebo zámky); nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a folder, not a file; nothing was written.</source>
        <translation>%1 je priečinok, nie súbor; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a device, not a regular file; nothing was written.</source>
        <translation>%1 je zariadenie, nie obyčajný súbor; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a named pipe (FIFO), not a regular file; nothing was written.</source>
        <translation>%1 je pomenovaná rúra (FIFO), nie obyčajný súbor; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a socket, not a regular file; nothing was written.</source>
        <translation>%1 je soket, nie obyčajný súbor; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be reached: its links lead round in a circle; nothing was written.</source>
        <translation>%1 je nedosiahnuteľný: jeho odkazy vedú do kruhu; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: its folder does not exist or cannot be entered; nothing was written.</source>
        <translation>%1 sa nedá zapísať: jeho priečinok neexistuje alebo sa nedá otvoriť; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location filename="../src/storage/output_groups.cpp" line="+50"/>
        <source>it is larger than the program reads</source>
        <translation>je väčší, než program načíta</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it is not a regular file of the data folder</source>
        <translation>nie je obyčajným súborom priečinka s údajmi</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it cannot be read</source>
        <translation>nedá sa prečítať</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The list of groups (%1) cannot be used: %2; nothing was written.</source>
        <translation>Zoznam skupín (%1) sa nedá použiť: %2; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The built-in group (%1) cannot be used: %2; nothing was written.</source>
        <translation>Vstavanú skupinu (%1) nemožno použiť: %2; nič sa nezapísalo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The group &quot;%1&quot; (%2) cannot be used: %3; nothing was written.</source>
        <translation>Skupinu „%1“ (%2) nemožno použiť: %3; nič sa nezapísalo.</translation>
    </message>
</context>
<context>
    <name>karteko::StoredLineEdit</name>
    <message>
        <location filename="../src/common/line_box.cpp" line="+221"/>
        <source>This character cannot be stored in the address files.</source>
        <translation>Tento znak nemožno uložiť do súborov adries.</translation>
    </message>
</context>
</TS>
