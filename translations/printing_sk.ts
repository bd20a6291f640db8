<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>karteko::frmprint</name>
    <message>
        <location filename="../src/printing/print_dialog.cpp" line="+84"/>
        <source>Printing address</source>
        <translation>Vytlačenie adresy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Addressee</source>
        <translation>&amp;Adresát</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>P&amp;rint</source>
        <translation>&amp;Vytlač</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Sender</source>
        <translation>O&amp;dosielateľ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Page setup</source>
        <translation>&amp;Nastavenie strany</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>The printer could not start the print job.</source>
        <translation>Tlačiareň nemohla začať tlač.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The print job could not be finished.</source>
        <translation>Tlač sa nepodarilo dokončiť.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No default printer is installed.</source>
        <translation>Nie je nainštalovaná žiadna predvolená tlačiareň.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Do you want to save the page as a PDF file?</source>
        <translation>Chcete uložiť stranu ako súbor PDF?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the page as a PDF file</source>
        <translation>Uloženie strany ako súboru PDF</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF files (*.pdf)</source>
        <translation>Súbory PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The page could not be saved as a PDF file.</source>
        <translation>Stranu sa nepodarilo uložiť ako súbor PDF.</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>Preview</source>
        <translation>Ukážka</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint2</name>
    <message>
        <location filename="../src/printing/addressee_dialog.cpp" line="+83"/>
        <source>Setup of addressee</source>
        <translation>Nastavenie adresáta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Witch lines you want to print ?</source>
        <translation>Ktoré riadky chcete vytlačiť ?</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Addressee line %1</source>
        <translation>Riadok adresáta %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print line %1</source>
        <translation>Tlačiť riadok %1</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint3</name>
    <message>
        <location filename="../src/printing/sender_dialog.cpp" line="+70"/>
        <source>Setup of sender</source>
        <translation>Nastavenie adresy odosielateľa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add / Modify address of sender:</source>
        <translation>Adresa odosielateľa:</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Sender line %1</source>
        <translation>Riadok odosielateľa %1</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint4</name>
    <message>
        <location filename="../src/printing/page_setup_dialog.cpp" line="+61"/>
        <source>Page setup</source>
        <translation>Nastavenie strany</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address with envelope border to page A4.</source>
        <translation>Vytlač adresu spolu s obálkou na stranu A4.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A5.</source>
        <translation>Vytlač adresu na obálku A5.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A6 (left in A4 printer).</source>
        <translation>Vytlač adresu na obálku A6 (ktorý je na ľavej strane tlačiarne A4).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A6 (center in A4 printer).</source>
        <translation>Vytlač adresu na obálku A6 (ktorý je na prostriedku tlačiarne A4).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A6 (right in A4 printer).</source>
        <translation>Vytlač adresu na obálku A6 (ktorý je na pravej strane tlačiarne A4).</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint5</name>
    <message>
        <location filename="../src/printing/bulk_print_dialog.cpp" line="+183"/>
        <source>Print se&amp;veral addresses…</source>
        <translation>Vytlačenie viacerých &amp;adries…</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Printing several addresses</source>
        <translation>Vytlačenie viacerých adries</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The &amp;shown group</source>
        <translation>Zo&amp;brazená skupina</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All &amp;groups</source>
        <translation>&amp;Všetky skupiny</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;All</source>
        <translation>Všetk&amp;y</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;None</source>
        <translation>Žia&amp;dna</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Na&amp;mes only</source>
        <translation>Len &amp;mená</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print &amp;on:</source>
        <translation>Tlačiť &amp;na:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gr&amp;id…</source>
        <translation>Mr&amp;iežka…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First &amp;label:</source>
        <translation>Prvá &amp;etiketa:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>O&amp;utlines of the labels</source>
        <translation>&amp;Obrysy etikiet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Previous</source>
        <translation>&amp;Predchádzajúca</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ne&amp;xt</source>
        <translation>Na&amp;sledujúca</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>P&amp;rint</source>
        <translation>Vy&amp;tlač</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Addresses to print</source>
        <translation>Adresy na vytlačenie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Zoom:</source>
        <translation>Mie&amp;rka:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview of the page</source>
        <translation>Náhľad strany</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Whole page</source>
        <translation>Celá strana</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Envelopes in the stored layout</source>
        <translation>Obálky v nastavenom rozložení</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Labels %1 × %2 (%3 mm)</source>
        <translation>Etikety %1 × %2 (%3 mm)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Labels of my own grid</source>
        <translation>Etikety vo vlastnej mriežke</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No page</source>
        <translation>Žiadna strana</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page %1 of %2</source>
        <translation>Strana %1 z %2</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1 of %2 checked</source>
        <translation>Označené: %1 z %2</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>“%1” is left out</source>
        <translation>„%1“ sa vynechá</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1” is cut to “%2”</source>
        <translation>„%1“ sa skráti na „%2“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>and %1 more</source>
        <translation>a ďalších %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>These addresses do not fit their labels and will be printed shortened:</source>
        <translation>Tieto adresy sa nezmestia na svoje etikety a vytlačia sa skrátené:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to print them anyway?</source>
        <translation>Chcete ich napriek tomu vytlačiť?</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Printing…</source>
        <translation>Tlač…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Printing page %1 of %2…</source>
        <translation>Tlač strany %1 z %2…</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>The printer could not start the print job.</source>
        <translation>Tlačiareň nemohla začať tlač.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The print job could not be finished.</source>
        <translation>Tlač sa nepodarilo dokončiť.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No default printer is installed.</source>
        <translation>Nie je nainštalovaná žiadna predvolená tlačiareň.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Do you want to save the pages as a PDF file?</source>
        <translation>Chcete uložiť strany ako súbor PDF?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the pages as a PDF file</source>
        <translation>Uloženie strán ako súboru PDF</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF files (*.pdf)</source>
        <translation>Súbory PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The pages could not be saved as a PDF file.</source>
        <translation>Strany sa nepodarilo uložiť ako súbor PDF.</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint6</name>
    <message>
        <location filename="../src/printing/label_grid_dialog.cpp" line="+85"/>
        <source>Labels of my own grid</source>
        <translation>Etikety vo vlastnej mriežke</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Col&amp;umns:</source>
        <translation>&amp;Stĺpce:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rows:</source>
        <translation>&amp;Riadky:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label &amp;width:</source>
        <translation>Šír&amp;ka etikety:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label &amp;height:</source>
        <translation>&amp;Výška etikety:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hori&amp;zontal pitch:</source>
        <translation>Vo&amp;dorovný rozostup:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Vertical pitch:</source>
        <translation>Zv&amp;islý rozostup:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Top margin:</source>
        <translation>&amp;Horný okraj:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Left margin:</source>
        <translation>&amp;Ľavý okraj:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>These labels do not fit on an A4 sheet, overlap, or are too small to hold text.</source>
        <translation>Tieto etikety sa nezmestia na hárok A4, prekrývajú sa alebo sú príliš malé na text.</translation>
    </message>
</context>
</TS>
