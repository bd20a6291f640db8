<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::Form5</name>
    <message>
        <source>Add new address</source>
        <translation>Új cím hozzáadása</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Név:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Cím:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <source>Into group: %1</source>
        <translation>Ebbe a csoportba: %1</translation>
    </message>
</context>
<context>
    <name>karteko::Form6</name>
    <message>
        <source>Modify address</source>
        <translation>Cím változtatása</translation>
    </message>
    <message>
        <source>Modify name/address:</source>
        <translation>Változtatandó név/cím:</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Új név:</translation>
    </message>
    <message>
        <source>New address:</source>
        <translation>Új cím:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Form7</name>
    <message>
        <source>Delete address</source>
        <translation>Cím törlése</translation>
    </message>
    <message>
        <source>Delete name/address:</source>
        <translation>Törlendő név/cím:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::address_dialog</name>
    <message>
        <source>Address line %1</source>
        <translation>%1. címsor</translation>
    </message>
</context>
</TS>