<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::Form2</name>
    <message>
        <source>New group</source>
        <translation>Új csoport létrehozása</translation>
    </message>
    <message>
        <source>Please enter new group name:</source>
        <translation>Kérem az új csoport nevét:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Form3</name>
    <message>
        <source>Delete group</source>
        <translation>Csoport törlése</translation>
    </message>
    <message>
        <source>Delete group:</source>
        <translation>Törlendő csoport neve:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Form4</name>
    <message>
        <source>Rename group</source>
        <translation>Csoport átnevezése</translation>
    </message>
    <message>
        <source>Rename group:</source>
        <translation>Átnevezendő csoport:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>A csoport új neve:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
</TS>