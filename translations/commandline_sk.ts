<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>DataFolderOpener</name>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 nie je priečinok.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.
Do you want to create it?</source>
        <translation>Priečinok %1 neexistuje.
Chcete ho vytvoriť?</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Priečinok %1 sa nedá vytvoriť.</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>Priečinok %1 sa nedá otvoriť.</translation>
    </message>
</context>
<context>
    <name>LocalizedMessages</name>
    <message>
        <source>The settings could not be saved.</source>
        <translation>Nastavenia sa nedajú uložiť.</translation>
    </message>
</context>
</TS>
