<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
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
        <translation>A kiszolgáló tanúsítványa nem olyan, amelyben a rendszer megbízik.

Tulajdonos: %1
Kibocsátó: %2
Érvényes: %3 – %4
SHA-256 ujjlenyomat: %5

Megbízik ebben az egy tanúsítványban ennél a kapcsolatnál?</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+13"/>
        <location line="+51"/>
        <location line="+243"/>
        <location line="+42"/>
        <location filename="../src/sync/sync_window_commands.cpp" line="+186"/>
        <source>Contacts server</source>
        <translation>Névjegy-kiszolgáló</translation>
    </message>
    <message>
        <location line="-319"/>
        <source>This group is linked with the address book %1.</source>
        <translation>Ez a csoport a(z) %1 címjegyzékkel van összekapcsolva.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This group is linked with the address book %1 as %2.</source>
        <translation>Ez a csoport a(z) %1 címjegyzékkel van összekapcsolva, %2 felhasználóként.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ending the link keeps the entries here and the cards on the server.</source>
        <translation>A kapcsolat megszüntetése után a bejegyzések itt, a névjegyek a kiszolgálón maradnak.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;End the link</source>
        <translation>A kapcsolat &amp;megszüntetése</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+94"/>
        <source>Clo&amp;se</source>
        <translation>&amp;Bezárás</translation>
    </message>
    <message>
        <location line="-80"/>
        <source>The link cannot be ended: the sync state cannot be written.</source>
        <translation>A kapcsolat nem szüntethető meg: a szinkronizálás állapota nem írható.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Server &amp;address:</source>
        <translation>Kiszolgáló &amp;címe:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;User name:</source>
        <translation>&amp;Felhasználónév:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Password:</source>
        <translation>&amp;Jelszó:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Remember the password</source>
        <translation>A jelszó megj&amp;egyzése</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No keyring can be reached: the password is kept for this session only.</source>
        <translation>Nem érhető el kulcstartó: a jelszót csak erre a munkamenetre őrzi meg a program.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Find address books</source>
        <translation>Címjegyzékek &amp;keresése</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Progress</source>
        <translation>Előrehaladás</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Address &amp;books:</source>
        <translation>Címje&amp;gyzékek:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>O.K.</source>
        <translation>O.K.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Synchronize &amp;on its own</source>
        <translation>&amp;Automatikus szinkronizálás</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>At start, every 15 minutes and shortly after a change to a linked group.</source>
        <translation>Induláskor, 15 percenként és röviddel egy összekapcsolt csoport módosítása után.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>This is not the address of a server (https://…).</source>
        <translation>Ez nem egy kiszolgáló címe (https://…).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Plain http is used only to this computer (127.0.0.1, ::1, localhost): the password and the contacts would cross the network unprotected. Use an https address.</source>
        <translation>Titkosítatlan http csak ehhez a számítógéphez használható (127.0.0.1, ::1, localhost): a jelszó és a névjegyek védelem nélkül mennének át a hálózaton. Adjon meg https címet.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Looking for the account&apos;s address books…</source>
        <translation>A fiók címjegyzékeinek keresése…</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+10"/>
        <source>Stopped.</source>
        <translation>Leállítva.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The server&apos;s certificate is not trusted.</source>
        <translation>A kiszolgáló tanúsítványa nem megbízható.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The server refused the user name or password.</source>
        <translation>A kiszolgáló elutasította a felhasználónevet vagy a jelszót.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No address books were found: %1</source>
        <translation>Nem található címjegyzék: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A new address book named after the group</source>
        <translation>Új címjegyzék a csoport nevével</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Address books found on the account: %1.</source>
        <translation>A fiókban talált címjegyzékek: %1.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The group is linked, but the first synchronization did not finish: %1 &quot;Synchronize now&quot; finishes it.</source>
        <translation>A csoport össze van kapcsolva, de az első szinkronizálás nem fejeződött be: %1 A „Szinkronizálás most” befejezi.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The group could not be linked: %1</source>
        <translation>A csoport nem kapcsolható össze: %1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Synchronizing %1…</source>
        <translation>%1 szinkronizálása…</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+99"/>
        <source>Changed on both sides</source>
        <translation>Mindkét oldalon módosult</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>These contacts were changed here and on the server since the last synchronization. Choose which version to keep; the marked lines differ.</source>
        <translation>Ezek a névjegyek itt és a kiszolgálón is módosultak a legutóbbi szinkronizálás óta. Válassza ki, melyik változat maradjon; a megjelölt sorok eltérnek.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>C&amp;ontacts:</source>
        <translation>&amp;Névjegyek:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This &amp;computer&apos;s version:</source>
        <translation>Ennek a &amp;gépnek a változata:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The ser&amp;ver&apos;s version:</source>
        <translation>A kiszolgáló &amp;változata:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Keep &amp;this computer&apos;s</source>
        <translation>A gép változatát &amp;tartom meg</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep the &amp;server&apos;s</source>
        <translation>A kiszolgálóét tartom m&amp;eg</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep &amp;both</source>
        <translation>&amp;Mindkettőt megtartom</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Later</source>
        <translation>Ké&amp;sőbb</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>differs</source>
        <translation>eltér</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The choice cannot be written: the sync state cannot be saved.</source>
        <translation>A választás nem írható: a szinkronizálás állapota nem menthető.</translation>
    </message>
    <message>
        <location filename="../src/sync/sync_window_commands.cpp" line="-98"/>
        <source>&amp;Contacts server…</source>
        <translation>Névjegy-kiszol&amp;gáló…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S&amp;ynchronize now</source>
        <translation>Szinkronizálás &amp;most</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synchronization</source>
        <translation>Szinkronizálás</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Synchronizing with the contacts server…</source>
        <translation>Szinkronizálás a névjegy-kiszolgálóval…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The contacts server refused the password; &quot;Synchronize now&quot; asks for it.</source>
        <translation>A névjegy-kiszolgáló elutasította a jelszót; a „Szinkronizálás most” újra megkérdezi.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The contacts server could not be reached; the next try is at %1.</source>
        <translation>A névjegy-kiszolgáló nem érhető el; a következő próbálkozás: %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The contacts server could not be reached.</source>
        <translation>A névjegy-kiszolgáló nem érhető el.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last synchronized at %1.</source>
        <translation>Legutóbb szinkronizálva: %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Linked with a contacts server; not synchronized yet in this session.</source>
        <translation>Névjegy-kiszolgálóval összekapcsolva; ebben a munkamenetben még nem volt szinkronizálás.</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>The server refused the user name or password. The password of %1:</source>
        <translation>A kiszolgáló elutasította a felhasználónevet vagy a jelszót. %1 jelszava:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The synchronization of %1 did not finish: %2</source>
        <translation>%1 szinkronizálása nem fejeződött be: %2</translation>
    </message>
</context>
</TS>
