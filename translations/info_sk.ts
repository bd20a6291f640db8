<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::Form11</name>
    <message>
        <source>Informations</source>
        <translation>Informácie</translation>
    </message>
    <message>
        <source>Abbreviations</source>
        <translation>Skratky</translation>
    </message>
</context>
<context>
    <name>karteko::Form8</name>
    <message>
        <source>Information</source>
        <translation>Informácie</translation>
    </message>
</context>
<context>
    <name>karteko::Form9</name>
    <message>
        <source>Information</source>
        <translation>Informácie</translation>
    </message>
</context>
<context>
    <name>InfoTexts</name>
    <message>
        <source>Programmed:</source>
        <translation>Programoval:</translation>
    </message>
    <message>
        <source>the Karteko developers</source>
        <translation>vývojári programu Karteko</translation>
    </message>
    <message>
        <source>Thanks to:</source>
        <translation>Ďakujem za pomoc týmto ľuďom:</translation>
    </message>
    <message>
        <source>~~~~~~~~~</source>
        <comment>underline of the thanks heading</comment>
        <translation>~~~~~~~~~~~~~~~~~~~~~~~~</translation>
    </message>
    <message>
        <source>the Karteko translators</source>
        <comment>first thanked; Hungarian in the dative</comment>
        <translation>prekladatelia programu Karteko</translation>
    </message>
    <message>
        <source>the Karteko testers</source>
        <comment>second thanked; Hungarian in the dative</comment>
        <translation>testeri programu Karteko</translation>
    </message>
    <message>
        <source>If you want new version</source>
        <translation>Ak chceš novú verziu</translation>
    </message>
    <message>
        <source>~~~~~~~~~~~~~~~~~~</source>
        <comment>underline of the new-version heading</comment>
        <translation>~~~~~~~~~~~~~~~~~</translation>
    </message>
    <message>
        <source>Send a formatted 3.5 inch diskette and an envelope with your own address to the address below, together with the postage for the reply (3 USD, 600 HUF or 100 SKK), and you will get the newest version of Karteko with more addresses.</source>
        <translation>Pošli na adresu uvedenú nižšie naformátovanú 3,5-palcovú disketu a obálku so svojou adresou spolu s poštovným na odpoveď (3 USD, 600 HUF alebo 100 SKK) a dostaneš najnovšiu verziu programu Karteko s ďalšími adresami.</translation>
    </message>
    <message>
        <source>My address is:</source>
        <translation>Moja adresa:</translation>
    </message>
    <message>
        <source>~~~~~~~~~~~</source>
        <comment>underline of the address heading</comment>
        <translation>~~~~~~~~~~~</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>Slovensko</translation>
    </message>
    <message>
        <source>Warning !</source>
        <translation>Upozornenie !</translation>
    </message>
    <message>
        <source>These addresses are not gauranteed to work, but have worked at one time !</source>
        <translation>Tieto adresy nie sú garantované, že fungujú, ale fungovali niekedy !</translation>
    </message>
    <message>
        <source>If you know of any address listed here that do not work or have a working address, please let me know !</source>
        <translation>Ak vieš že niektorá adresa z tohto zoznamu nefunguje, alebo poznáš nové adresy, prosím Ťa oznám mi to !</translation>
    </message>
</context>
</TS>