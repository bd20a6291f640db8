<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::Form5</name>
    <message>
        <location filename="../src/addresses/add_address_dialog.cpp" line="+71"/>
        <source>Add new address</source>
        <translation>Új cím hozzáadása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name:</source>
        <translation>Név:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Address:</source>
        <translation>Cím:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Into group: %1</source>
        <translation>Ebbe a csoportba: %1</translation>
    </message>
</context>
<context>
    <name>karteko::Form6</name>
    <message>
        <location filename="../src/addresses/modify_address_dialog.cpp" line="+65"/>
        <source>Modify address</source>
        <translation>Cím változtatása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modify name/address:</source>
        <translation>Változtatandó név/cím:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New name:</source>
        <translation>Új név:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New address:</source>
        <translation>Új cím:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::Form7</name>
    <message>
        <location filename="../src/addresses/delete_address_dialog.cpp" line="+72"/>
        <source>Delete address</source>
        <translation>Cím törlése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete name/address:</source>
        <translation>Törlendő név/cím:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
<context>
    <name>karteko::address_dialog</name>
    <message>
        <location filename="../src/addresses/address_dialog_parts.cpp" line="+159"/>
        <source>Address line %1</source>
        <translation>%1. címsor</translation>
    </message>
</context>
</TS>
