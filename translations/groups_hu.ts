<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::Form2</name>
    <message>
        <location filename="../src/groups/new_group_dialog.cpp" line="+46"/>
        <source>New group</source>
        <translation>Új csoport létrehozása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Please enter new group name:</source>
        <translation>Kérem az új csoport nevét:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Form3</name>
    <message>
        <location filename="../src/groups/delete_group_dialog.cpp" line="+46"/>
        <source>Delete group</source>
        <translation>Csoport törlése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete group:</source>
        <translation>Törlendő csoport neve:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Form4</name>
    <message>
        <location filename="../src/groups/rename_group_dialog.cpp" line="+57"/>
        <source>Rename group</source>
        <translation>Csoport átnevezése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename group:</source>
        <translation>Átnevezendő csoport:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To:</source>
        <translation>A csoport új neve:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
</TS>
