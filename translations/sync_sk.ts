<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::SyncWindow</name>
    <message>
        <location filename="../src/sync/sync_dialogs.cpp" line="+59"/>
        <source>The server&apos;s certificate is not one the system trusts.

Owner: %1
Issuer: %2
Valid from %3 to %4
SHA-256 fingerprint: %5

Trust this one certificate for this link?</source>
        <translation>Certifikát servera nie je taký, ktorému systém dôveruje.

Vlastník: %1
Vydavateľ: %2
Platný od %3 do %4
Odtlačok SHA-256: %5

Dôverovať tomuto jednému certifikátu pre toto prepojenie?</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+13"/>
        <location line="+51"/>
        <location line="+243"/>
        <location line="+42"/>
        <location filename="../src/sync/sync_window_commands.cpp" line="+186"/>
        <source>Contacts server</source>
        <translation>Server kontaktov</translation>
    </message>
    <message>
        <location line="-319"/>
        <source>This group is linked with the address book %1.</source>
        <translation>Táto skupina je prepojená s adresárom %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This group is linked with the address book %1 as %2.</source>
        <translation>Táto skupina je prepojená s adresárom %1 ako %2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ending the link keeps the entries here and the cards on the server.</source>
        <translation>Po ukončení prepojenia zostanú záznamy tu a kontakty na serveri.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;End the link</source>
        <translation>&amp;Ukončiť prepojenie</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+94"/>
        <source>Clo&amp;se</source>
        <translation>Za&amp;vrieť</translation>
    </message>
    <message>
        <location line="-80"/>
        <source>The link cannot be ended: the sync state cannot be written.</source>
        <translation>Prepojenie nemožno ukončiť: stav synchronizácie nemožno zapísať.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Server &amp;address:</source>
        <translation>&amp;Adresa servera:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;User name:</source>
        <translation>Po&amp;užívateľské meno:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Password:</source>
        <translation>&amp;Heslo:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Remember the password</source>
        <translation>Za&amp;pamätať si heslo</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No keyring can be reached: the password is kept for this session only.</source>
        <translation>Nie je dostupná žiadna kľúčenka: heslo sa uchová len počas tejto relácie.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Find address books</source>
        <translation>&amp;Nájsť adresáre</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Progress</source>
        <translation>Priebeh</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Address &amp;books:</source>
        <translation>Adresá&amp;re:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>O.K.</source>
        <translation>O.K.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Synchronize &amp;on its own</source>
        <translation>Synchronizovať &amp;samostatne</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>At start, every 15 minutes and shortly after a change to a linked group.</source>
        <translation>Pri spustení, každých 15 minút a krátko po zmene prepojenej skupiny.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>This is not the address of a server (https://…).</source>
        <translation>Toto nie je adresa servera (https://…).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Plain http is used only to this computer (127.0.0.1, ::1, localhost): the password and the contacts would cross the network unprotected. Use an https address.</source>
        <translation>Nešifrované http sa používa len k tomuto počítaču (127.0.0.1, ::1, localhost): heslo a kontakty by prešli sieťou nechránené. Použite adresu https.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Looking for the account&apos;s address books…</source>
        <translation>Hľadajú sa adresáre účtu…</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+10"/>
        <source>Stopped.</source>
        <translation>Zastavené.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The server&apos;s certificate is not trusted.</source>
        <translation>Certifikátu servera sa nedôveruje.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The server refused the user name or password.</source>
        <translation>Server odmietol používateľské meno alebo heslo.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No address books were found: %1</source>
        <translation>Nenašli sa žiadne adresáre: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A new address book named after the group</source>
        <translation>Nový adresár pomenovaný podľa skupiny</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Address books found on the account: %1.</source>
        <translation>Adresáre nájdené na účte: %1.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The group is linked, but the first synchronization did not finish: %1 &quot;Synchronize now&quot; finishes it.</source>
        <translation>Skupina je prepojená, ale prvá synchronizácia sa nedokončila: %1 Dokončí ju „Synchronizovať teraz“.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group could not be linked: %1</source>
        <translation>Skupinu nemožno prepojiť: %1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Synchronizing %1…</source>
        <translation>Synchronizuje sa %1…</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+99"/>
        <source>Changed on both sides</source>
        <translation>Zmenené na oboch stranách</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>These contacts were changed here and on the server since the last synchronization. Choose which version to keep; the marked lines differ.</source>
        <translation>Tieto kontakty sa od poslednej synchronizácie zmenili tu aj na serveri. Vyberte, ktorú verziu ponechať; označené riadky sa líšia.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>C&amp;ontacts:</source>
        <translation>&amp;Kontakty:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This &amp;computer&apos;s version:</source>
        <translation>Verzia tohto &amp;počítača:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The ser&amp;ver&apos;s version:</source>
        <translation>Verzia &amp;servera:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Keep &amp;this computer&apos;s</source>
        <translation>Ponechať verziu &amp;tohto počítača</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep the &amp;server&apos;s</source>
        <translation>Ponechať verziu s&amp;ervera</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep &amp;both</source>
        <translation>Ponechať &amp;obe</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Later</source>
        <translation>&amp;Neskôr</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>differs</source>
        <translation>líši sa</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The choice cannot be written: the sync state cannot be saved.</source>
        <translation>Voľbu nemožno zapísať: stav synchronizácie nemožno uložiť.</translation>
    </message>
    <message>
        <location filename="../src/sync/sync_window_commands.cpp" line="-98"/>
        <source>&amp;Contacts server…</source>
        <translation>Server kon&amp;taktov…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S&amp;ynchronize now</source>
        <translation>&amp;Synchronizovať teraz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synchronization</source>
        <translation>Synchronizácia</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Synchronizing with the contacts server…</source>
        <translation>Synchronizuje sa so serverom kontaktov…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The contacts server refused the password; &quot;Synchronize now&quot; asks for it.</source>
        <translation>Server kontaktov odmietol heslo; „Synchronizovať teraz“ sa naň opýta znova.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The contacts server could not be reached; the next try is at %1.</source>
        <translation>Server kontaktov nie je dostupný; ďalší pokus o %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The contacts server could not be reached.</source>
        <translation>Server kontaktov nie je dostupný.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last synchronized at %1.</source>
        <translation>Naposledy synchronizované o %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Linked with a contacts server; not synchronized yet in this session.</source>
        <translation>Prepojené so serverom kontaktov; v tejto relácii ešte nesynchronizované.</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>The server refused the user name or password. The password of %1:</source>
        <translation>Server odmietol používateľské meno alebo heslo. Heslo používateľa %1:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The synchronization of %1 did not finish: %2</source>
        <translation>Synchronizácia skupiny %1 sa nedokončila: %2</translation>
    </message>
</context>
</TS>
