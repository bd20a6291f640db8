<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>DataFolderOpener</name>
    <message>
        <location filename="../src/commandline/open_data_folder.cpp" line="+39"/>
        <source>%1 is not a folder.</source>
        <translation>A(z) %1 nem mappa.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The folder %1 does not exist.
Do you want to create it?</source>
        <translation>A(z) %1 mappa nem létezik.
Létre akarja hozni?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The folder %1 could not be created.</source>
        <translation>A(z) %1 mappát nem lehet létrehozni.</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+16"/>
        <source>The folder %1 could not be opened.</source>
        <translation>A(z) %1 mappát nem lehet megnyitni.</translation>
    </message>
</context>
<context>
    <name>LocalizedMessages</name>
    <message>
        <location filename="../src/common/localized_messages.cpp" line="+8"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Mégsem</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error</source>
        <translation>Hiba</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Can&apos;t write to disk.</source>
        <translation>Nem lehet írni a lemezre.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Too many groups !</source>
        <translation>Túl sok csoport létezik !</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Maximum number of groups is 9999.</source>
        <translation>Maximum 9999 csoportot lehet kialakítani.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want delete group  </source>
        <translation>Igazán ki akarod törölni a(z)  </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  ?</source>
        <comment>after the group name</comment>
        <translation>  nevű csoportot ?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deleting group...</source>
        <translation>Csoport törlése...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want delete address of  </source>
        <translation>Igazán ki akarod törölni  </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  ?</source>
        <comment>after the name of the entry</comment>
        <translation>  címét ?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deleting address...</source>
        <translation>Cím törlése...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Word(s) not found !</source>
        <translation>Nincs találat !</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search</source>
        <translation>Keresés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file was changed outside the program. It has been read again: please make your change again.</source>
        <translation>A fájlt a programon kívül megváltoztatták. A program újra beolvasta: kérem, végezze el ismét a változtatást.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Karteko is already running on this folder. Changes made in one copy may have to be made again in the other.</source>
        <translation>A Karteko már fut ebben a mappában. Az egyik példányban végzett változtatásokat lehet, hogy a másikban újra el kell végezni.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file is too large to be opened. It is shown empty and will not be changed.</source>
        <translation>A fájl túl nagy, nem lehet megnyitni. Üresen jelenik meg, és nem változik meg.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The settings could not be saved.</source>
        <translation>A beállításokat nem lehet menteni.</translation>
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
        <translation>&amp;Igen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;No</source>
        <translation>&amp;Nem</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open</source>
        <translation>Megnyitás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Help</source>
        <translation>Súgó</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apply</source>
        <translation>Alkalmaz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abort</source>
        <translation>Megszakítás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Retry</source>
        <translation>Újra</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ignore</source>
        <translation>Mellőzés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Discard</source>
        <translation>Eldobás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reset</source>
        <translation>Visszaállítás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore Defaults</source>
        <translation>Alapértelmezések visszaállítása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yes to &amp;All</source>
        <translation>Igen, &amp;mindre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>N&amp;o to All</source>
        <translation>Nem, min&amp;dre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save All</source>
        <translation>Összes mentése</translation>
    </message>
</context>
<context>
    <name>SaveWaitDialog</name>
    <message>
        <location filename="../src/common/save_wait_dialog.cpp" line="+30"/>
        <source>Saving</source>
        <translation>Mentés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Another copy of Karteko is saving in this folder. Waiting until it is done…</source>
        <translation>A Karteko egy másik példánya ebbe a mappába ment. Várakozás, amíg befejezi…</translation>
    </message>
</context>
<context>
    <name>karteko::Form1</name>
    <message>
        <location filename="../src/mainwindow/main_window.cpp" line="+423"/>
        <source>&amp;File</source>
        <translation>Á&amp;llomány</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Edit</source>
        <translation>&amp;Szerkesztés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Search</source>
        <translation>&amp;Keresés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Groups</source>
        <translation>&amp;Csoportok</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Language</source>
        <translation>&amp;Nyelv</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Informations</source>
        <translation>&amp;Információk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;New group</source>
        <translation>Új &amp;csoport létrehozása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rename group</source>
        <translation>Csoport átne&amp;vezése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete group</source>
        <translation>Csoport &amp;törlése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Print address</source>
        <translation>Cím ki&amp;nyomtatása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export…</source>
        <translation>Címek &amp;exportálása…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Import…</source>
        <translation>Címek &amp;importálása…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Print address</source>
        <translation>Cím kinyomtása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Quit</source>
        <translation>&amp;Kilépés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Add new address</source>
        <translation>Új &amp;cím hozzáadása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Modify address</source>
        <translation>Cím &amp;változtatása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Delete address</source>
        <translation>Cím &amp;törlése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Copy this address to clipboard</source>
        <translation>&amp;Cím másolása a clipboardba</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Copy this address to clipboard</source>
        <translation>Cím másolása a clipboardba</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search in database</source>
        <translation>Keresés az adatbázisban</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Find first word</source>
        <translation>&amp;Első szó megkeresése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find first word</source>
        <translation>Első szó megkeresése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find &amp;next word</source>
        <translation>&amp;Következő szó keresése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find next word</source>
        <translation>Következő szó keresése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;My karteko</source>
        <translation>&amp;Saját címeim</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;English</source>
        <translation>&amp;Angol</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hungarian</source>
        <translation>&amp;Magyar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Slovak</source>
        <translation>&amp;Szlovák</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Warning !!!</source>
        <translation>&amp;Figyelmeztetés !!!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About Karteko</source>
        <translation>&amp;A programról</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;bbreviations</source>
        <translation>&amp;Rövidítések</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List of names</source>
        <translation>Nevek listája</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Selected address</source>
        <translation>Kiválasztott cím</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>My karteko</source>
        <translation>Saját címeim</translation>
    </message>
</context>
<context>
    <name>karteko::OutputFile</name>
    <message>
        <location filename="../src/storage/output_file.cpp" line="+246"/>
        <source>%1 is one of the program&apos;s own files (its data, settings or locks); nothing was written.</source>
        <translation>%1 a program egyik saját fájlja (adat, beállítás vagy zár); semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a folder, not a file; nothing was written.</source>
        <translation>%1 mappa, nem fájl; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a device, not a regular file; nothing was written.</source>
        <translation>%1 eszköz, nem közönséges fájl; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a named pipe (FIFO), not a regular file; nothing was written.</source>
        <translation>%1 nevesített cső (FIFO), nem közönséges fájl; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a socket, not a regular file; nothing was written.</source>
        <translation>%1 foglalat (socket), nem közönséges fájl; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be reached: its links lead round in a circle; nothing was written.</source>
        <translation>%1 nem érhető el: a hivatkozásai körbe vezetnek; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot be written: its folder does not exist or cannot be entered; nothing was written.</source>
        <translation>%1 nem írható: a mappája nem létezik vagy nem nyitható meg; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location filename="../src/storage/output_groups.cpp" line="+50"/>
        <source>it is larger than the program reads</source>
        <translation>nagyobb annál, amit a program beolvas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it is not a regular file of the data folder</source>
        <translation>nem az adatmappa közönséges fájlja</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it cannot be read</source>
        <translation>nem olvasható</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The list of groups (%1) cannot be used: %2; nothing was written.</source>
        <translation>A csoportok listája (%1) nem használható: %2; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The built-in group (%1) cannot be used: %2; nothing was written.</source>
        <translation>A beépített csoport (%1) nem használható: %2; semmi sem íródott ki.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The group &quot;%1&quot; (%2) cannot be used: %3; nothing was written.</source>
        <translation>A(z) „%1” csoport (%2) nem használható: %3; semmi sem íródott ki.</translation>
    </message>
</context>
<context>
    <name>karteko::StoredLineEdit</name>
    <message>
        <location filename="../src/common/line_box.cpp" line="+221"/>
        <source>This character cannot be stored in the address files.</source>
        <translation>Ez a karakter nem tárolható a címfájlokban.</translation>
    </message>
</context>
</TS>
