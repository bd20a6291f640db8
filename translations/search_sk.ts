<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::Form10</name>
    <message>
        <location filename="../src/search/search_dialog.cpp" line="+86"/>
        <source>Search address</source>
        <translation>Hľadanie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter word(s) for search:</source>
        <translation>Zadajte hľadané slovo (slová):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search only in name section (not in all address)</source>
        <translation>Hľadanie len medzi menami (nie v celej adrese)</translation>
    </message>
</context>
</TS>
