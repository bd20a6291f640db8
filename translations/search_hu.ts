<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::Form10</name>
    <message>
        <location filename="../src/search/search_dialog.cpp" line="+86"/>
        <source>Search address</source>
        <translation>Cím keresése</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter word(s) for search:</source>
        <translation>Kérem a keresendő szót (szavakat):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search only in name section (not in all address)</source>
        <translation>Keresés csak a nevek között (nem az egész címben)</translation>
    </message>
</context>
</TS>
