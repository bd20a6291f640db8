<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::frmprint</name>
    <message>
        <source>Printing address</source>
        <translation>Vytlačenie adresy</translation>
    </message>
    <message>
        <source>&amp;Addressee</source>
        <translation>&amp;Adresát</translation>
    </message>
    <message>
        <source>P&amp;rint</source>
        <translation>&amp;Vytlač</translation>
    </message>
    <message>
        <source>&amp;Sender</source>
        <translation>O&amp;dosielateľ</translation>
    </message>
    <message>
        <source>&amp;Page setup</source>
        <translation>&amp;Nastavenie strany</translation>
    </message>
    <message>
        <source>The printer could not start the print job.</source>
        <translation>Tlačiareň nemohla začať tlač.</translation>
    </message>
    <message>
        <source>The print job could not be finished.</source>
        <translation>Tlač sa nepodarilo dokončiť.</translation>
    </message>
    <message>
        <source>No default printer is installed.</source>
        <translation>Nie je nainštalovaná žiadna predvolená tlačiareň.</translation>
    </message>
    <message>
        <source>Do you want to save the page as a PDF file?</source>
        <translation>Chcete uložiť stranu ako súbor PDF?</translation>
    </message>
    <message>
        <source>Save the page as a PDF file</source>
        <translation>Uloženie strany ako súboru PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Súbory PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The page could not be saved as a PDF file.</source>
        <translation>Stranu sa nepodarilo uložiť ako súbor PDF.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Ukážka</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint2</name>
    <message>
        <source>Setup of addressee</source>
        <translation>Nastavenie adresáta</translation>
    </message>
    <message>
        <source>Witch lines you want to print ?</source>
        <translation>Ktoré riadky chcete vytlačiť ?</translation>
    </message>
    <message>
        <source>Addressee line %1</source>
        <translation>Riadok adresáta %1</translation>
    </message>
    <message>
        <source>Print line %1</source>
        <translation>Tlačiť riadok %1</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint3</name>
    <message>
        <source>Setup of sender</source>
        <translation>Nastavenie adresy odosielateľa</translation>
    </message>
    <message>
        <source>Add / Modify address of sender:</source>
        <translation>Adresa odosielateľa:</translation>
    </message>
    <message>
        <source>Sender line %1</source>
        <translation>Riadok odosielateľa %1</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint4</name>
    <message>
        <source>Page setup</source>
        <translation>Nastavenie strany</translation>
    </message>
    <message>
        <source>Print address with envelope border to page A4.</source>
        <translation>Vytlač adresu spolu s obálkou na stranu A4.</translation>
    </message>
    <message>
        <source>Print address to envelope A5.</source>
        <translation>Vytlač adresu na obálku A5.</translation>
    </message>
    <message>
        <source>Print address to envelope A6 (left in A4 printer).</source>
        <translation>Vytlač adresu na obálku A6 (ktorý je na ľavej strane tlačiarne A4).</translation>
    </message>
    <message>
        <source>Print address to envelope A6 (center in A4 printer).</source>
        <translation>Vytlač adresu na obálku A6 (ktorý je na prostriedku tlačiarne A4).</translation>
    </message>
    <message>
        <source>Print address to envelope A6 (right in A4 printer).</source>
        <translation>Vytlač adresu na obálku A6 (ktorý je na pravej strane tlačiarne A4).</translation>
    </message>
</context>
</TS>