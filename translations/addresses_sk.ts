<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::Form5</name>
    <message>
        <source>Add new address</source>
        <translation>Pridanie novej adresy</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Meno:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresa:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
    <message>
        <source>Into group: %1</source>
        <translation>Do skupiny: %1</translation>
    </message>
</context>
<context>
    <name>karteko::Form6</name>
    <message>
        <source>Modify address</source>
        <translation>Zmenenie adresy</translation>
    </message>
    <message>
        <source>Modify name/address:</source>
        <translation>Meno/adresa na zmenenie:</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nové meno:</translation>
    </message>
    <message>
        <source>New address:</source>
        <translation>Nová adresa:</translation>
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
        <translation>Zmazanie adresy</translation>
    </message>
    <message>
        <source>Delete name/address:</source>
        <translation>Zmazať meno/adresu:</translation>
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
        <translation>Riadok adresy %1</translation>
    </message>
</context>
</TS>