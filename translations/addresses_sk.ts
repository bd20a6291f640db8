<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::Form5</name>
    <message>
        <location filename="../src/addresses/add_address_dialog.cpp" line="+71"/>
        <source>Add new address</source>
        <translation>Pridanie novej adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Name:</source>
        <translation>Meno:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Address:</source>
        <translation>Adresa:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Into group: %1</source>
        <translation>Do skupiny: %1</translation>
    </message>
</context>
<context>
    <name>karteko::Form6</name>
    <message>
        <location filename="../src/addresses/modify_address_dialog.cpp" line="+65"/>
        <source>Modify address</source>
        <translation>Zmenenie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modify name/address:</source>
        <translation>Meno/adresa na zmenenie:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New name:</source>
        <translation>Nové meno:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New address:</source>
        <translation>Nová adresa:</translation>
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
        <translation>Zmazanie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete name/address:</source>
        <translation>Zmazať meno/adresu:</translation>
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
        <translation>Riadok adresy %1</translation>
    </message>
</context>
</TS>
