<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>InfoTexts</name>
    <message>
        <location filename="../src/info/info_texts.cpp" line="+27"/>
        <source>Programmed:</source>
        <translation>Programozta:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the Karteko developers</source>
        <translation>a Karteko fejlesztői</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Thanks to:</source>
        <translation>Köszönöm a segítséget:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>~~~~~~~~~</source>
        <comment>underline of the thanks heading</comment>
        <translation>~~~~~~~~~~~~~~~~~~</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the Karteko translators</source>
        <comment>first thanked; Hungarian in the dative</comment>
        <translation>a Karteko fordítóinak</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the Karteko testers</source>
        <comment>second thanked; Hungarian in the dative</comment>
        <translation>a Karteko tesztelőinek</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>If you want new version</source>
        <translation>Ha szeretnél új verziót</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>~~~~~~~~~~~~~~~~~~</source>
        <comment>underline of the new-version heading</comment>
        <translation>~~~~~~~~~~~~~~~~~</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send a formatted 3.5 inch diskette and an envelope with your own address to the address below, together with the postage for the reply (3 USD, 600 HUF or 100 SKK), and you will get the newest version of Karteko with more addresses.</source>
        <translation>Küldj egy formázott 3,5 colos hajlékonylemezt és egy saját címeddel ellátott borítékot az alábbi címre, mellé a válasz postaköltségét (3 USD, 600 HUF vagy 100 SKK), és megkapod a Karteko legújabb változatát még több címmel.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>My address is:</source>
        <translation>Az én címem:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>~~~~~~~~~~~</source>
        <comment>underline of the address heading</comment>
        <translation>~~~~~~~~~~~</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Slovakia</source>
        <translation>Szlovákia</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Warning !</source>
        <translation>Figyelmeztetés !</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>These addresses are not gauranteed to work, but have worked at one time !</source>
        <translation>Ezek címek nem garantáltak, hogy elérhetők, de valamikor elérhetők voltak !</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>If you know of any address listed here that do not work or have a working address, please let me know !</source>
        <translation>Ha tudod, hogy valamelyik cím a listából nem működik, vagy tudsz új címeket, kérlek tudasd ezt velem !</translation>
    </message>
</context>
<context>
    <name>karteko::Form11</name>
    <message>
        <location filename="../src/info/abbreviations_box.cpp" line="+54"/>
        <source>Informations</source>
        <translation>Információk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abbreviations</source>
        <translation>Rövidítések</translation>
    </message>
</context>
<context>
    <name>karteko::Form8</name>
    <message>
        <location filename="../src/info/about_box.cpp" line="+64"/>
        <source>Information</source>
        <translation>Információk</translation>
    </message>
</context>
<context>
    <name>karteko::Form9</name>
    <message>
        <location filename="../src/info/warning_box.cpp" line="+54"/>
        <source>Information</source>
        <translation>Információk</translation>
    </message>
</context>
</TS>
