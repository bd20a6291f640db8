<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>InfoTexts</name>
    <message>
        <location filename="../src/info/info_texts.cpp" line="+27"/>
        <source>Programmed:</source>
        <translation>Programoval:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the Karteko developers</source>
        <translation>vývojári programu Karteko</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Thanks to:</source>
        <translation>Ďakujem za pomoc týmto ľuďom:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>~~~~~~~~~</source>
        <comment>underline of the thanks heading</comment>
        <translation>~~~~~~~~~~~~~~~~~~~~~~~~</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the Karteko translators</source>
        <comment>first thanked; Hungarian in the dative</comment>
        <translation>prekladatelia programu Karteko</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the Karteko testers</source>
        <comment>second thanked; Hungarian in the dative</comment>
        <translation>testeri programu Karteko</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>If you want new version</source>
        <translation>Ak chceš novú verziu</translation>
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
        <translation>Pošli na adresu uvedenú nižšie naformátovanú 3,5-palcovú disketu a obálku so svojou adresou spolu s poštovným na odpoveď (3 USD, 600 HUF alebo 100 SKK) a dostaneš najnovšiu verziu programu Karteko s ďalšími adresami.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>My address is:</source>
        <translation>Moja adresa:</translation>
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
        <translation>Slovensko</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Warning !</source>
        <translation>Upozornenie !</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>These addresses are not gauranteed to work, but have worked at one time !</source>
        <translation>Tieto adresy nie sú garantované, že fungujú, ale fungovali niekedy !</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>If you know of any address listed here that do not work or have a working address, please let me know !</source>
        <translation>Ak vieš že niektorá adresa z tohto zoznamu nefunguje, alebo poznáš nové adresy, prosím Ťa oznám mi to !</translation>
    </message>
</context>
<context>
    <name>karteko::Form11</name>
    <message>
        <location filename="../src/info/abbreviations_box.cpp" line="+54"/>
        <source>Informations</source>
        <translation>Informácie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Abbreviations</source>
        <translation>Skratky</translation>
    </message>
</context>
<context>
    <name>karteko::Form8</name>
    <message>
        <location filename="../src/info/about_box.cpp" line="+64"/>
        <source>Information</source>
        <translation>Informácie</translation>
    </message>
</context>
<context>
    <name>karteko::Form9</name>
    <message>
        <location filename="../src/info/warning_box.cpp" line="+54"/>
        <source>Information</source>
        <translation>Informácie</translation>
    </message>
</context>
</TS>
