<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::Form2</name>
    <message>
        <source>New group</source>
        <translation>Vytvorenie novej skupiny</translation>
    </message>
    <message>
        <source>Please enter new group name:</source>
        <translation>Zadajte názov novej skupiny:</translation>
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
        <translation>Zmazanie skupiny</translation>
    </message>
    <message>
        <source>Delete group:</source>
        <translation>Názov skupiny na zmazanie:</translation>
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
        <translation>Premenovanie skupiny</translation>
    </message>
    <message>
        <source>Rename group:</source>
        <translation>Premenovať skupinu:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Nové meno skupiny:</translation>
    </message>
    <message>
        <source>&amp;O.K.</source>
        <translation>&amp;O.K.</translation>
    </message>
</context>
</TS>