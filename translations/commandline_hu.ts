<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>DataFolderOpener</name>
    <message>
        <source>%1 is not a folder.</source>
        <translation>A(z) %1 nem mappa.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.
Do you want to create it?</source>
        <translation>A(z) %1 mappa nem létezik.
Létre akarja hozni?</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>A(z) %1 mappát nem lehet létrehozni.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>A(z) %1 mappát nem lehet megnyitni.</translation>
    </message>
</context>
<context>
    <name>LocalizedMessages</name>
    <message>
        <source>The settings could not be saved.</source>
        <translation>A beállításokat nem lehet menteni.</translation>
    </message>
</context>
</TS>
