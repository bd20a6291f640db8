<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::frmprint</name>
    <message>
        <source>Printing address</source>
        <translation>Cím kinyomtatása</translation>
    </message>
    <message>
        <source>&amp;Addressee</source>
        <translation>Cí&amp;mzett</translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation>&amp;Nyomtasd</translation>
    </message>
    <message>
        <source>&amp;Sender</source>
        <translation>&amp;Feladó</translation>
    </message>
    <message>
        <source>&amp;Page setup</source>
        <translation>O&amp;ldal beállítása</translation>
    </message>
    <message>
        <source>The printer could not start the print job.</source>
        <translation>A nyomtató nem tudta elkezdeni a nyomtatást.</translation>
    </message>
    <message>
        <source>The print job could not be finished.</source>
        <translation>A nyomtatást nem lehetett befejezni.</translation>
    </message>
    <message>
        <source>No default printer is installed.</source>
        <translation>Nincs alapértelmezett nyomtató telepítve.</translation>
    </message>
    <message>
        <source>Do you want to save the page as a PDF file?</source>
        <translation>Akarja a lapot PDF-állományba menteni?</translation>
    </message>
    <message>
        <source>Save the page as a PDF file</source>
        <translation>A lap mentése PDF-állományba</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-állományok (*.pdf)</translation>
    </message>
    <message>
        <source>The page could not be saved as a PDF file.</source>
        <translation>A lapot nem lehetett PDF-állományba menteni.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Előnézet</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint2</name>
    <message>
        <source>Setup of addressee</source>
        <translation>Címzett beállítása</translation>
    </message>
    <message>
        <source>Witch lines you want to print ?</source>
        <translation>Melyik sorokat akarja kinyomtatni ?</translation>
    </message>
    <message>
        <source>Addressee line %1</source>
        <translation>A címzett %1. sora</translation>
    </message>
    <message>
        <source>Print line %1</source>
        <translation>%1. sor nyomtatása</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint3</name>
    <message>
        <source>Setup of sender</source>
        <translation>Feladó címének beállítása</translation>
    </message>
    <message>
        <source>Add / Modify address of sender:</source>
        <translation>Feladó címe:</translation>
    </message>
    <message>
        <source>Sender line %1</source>
        <translation>A feladó %1. sora</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint4</name>
    <message>
        <source>Page setup</source>
        <translation>Oldal beállítása</translation>
    </message>
    <message>
        <source>Print address with envelope border to page A4.</source>
        <translation>Nyomtasd ki a címet a borítékkal együtt A4-es lapra.</translation>
    </message>
    <message>
        <source>Print address to envelope A5.</source>
        <translation>Nyomtasd ki a címet A5-ös borítékra.</translation>
    </message>
    <message>
        <source>Print address to envelope A6 (left in A4 printer).</source>
        <translation>Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda bal szélén van).</translation>
    </message>
    <message>
        <source>Print address to envelope A6 (center in A4 printer).</source>
        <translation>Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda közepén van).</translation>
    </message>
    <message>
        <source>Print address to envelope A6 (right in A4 printer).</source>
        <translation>Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda jobb szélén van).</translation>
    </message>
</context>
</TS>