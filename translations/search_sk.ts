<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::Form10</name>
    <message>
        <source>Search address</source>
        <translation>Hľadanie adresy</translation>
    </message>
    <message>
        <source>Enter word(s) for search:</source>
        <translation>Zadajte hľadané slovo (slová):</translation>
    </message>
    <message>
        <source>Search only in name section (not in all address)</source>
        <translation>Hľadanie len medzi menami (nie v celej adrese)</translation>
    </message>
</context>
</TS>