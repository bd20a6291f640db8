<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>karteko::frmprint</name>
    <message>
        <location filename="../src/printing/print_dialog.cpp" line="+84"/>
        <source>Printing address</source>
        <translation>Cím kinyomtatása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Addressee</source>
        <translation>Cí&amp;mzett</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>P&amp;rint</source>
        <translation>&amp;Nyomtasd</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Sender</source>
        <translation>&amp;Feladó</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Page setup</source>
        <translation>O&amp;ldal beállítása</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>The printer could not start the print job.</source>
        <translation>A nyomtató nem tudta elkezdeni a nyomtatást.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The print job could not be finished.</source>
        <translation>A nyomtatást nem lehetett befejezni.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No default printer is installed.</source>
        <translation>Nincs alapértelmezett nyomtató telepítve.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Do you want to save the page as a PDF file?</source>
        <translation>Akarja a lapot PDF-állományba menteni?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the page as a PDF file</source>
        <translation>A lap mentése PDF-állományba</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-állományok (*.pdf)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The page could not be saved as a PDF file.</source>
        <translation>A lapot nem lehetett PDF-állományba menteni.</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>Preview</source>
        <translation>Előnézet</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint2</name>
    <message>
        <location filename="../src/printing/addressee_dialog.cpp" line="+83"/>
        <source>Setup of addressee</source>
        <translation>Címzett beállítása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Witch lines you want to print ?</source>
        <translation>Melyik sorokat akarja kinyomtatni ?</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Addressee line %1</source>
        <translation>A címzett %1. sora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print line %1</source>
        <translation>%1. sor nyomtatása</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint3</name>
    <message>
        <location filename="../src/printing/sender_dialog.cpp" line="+70"/>
        <source>Setup of sender</source>
        <translation>Feladó címének beállítása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add / Modify address of sender:</source>
        <translation>Feladó címe:</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Sender line %1</source>
        <translation>A feladó %1. sora</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint4</name>
    <message>
        <location filename="../src/printing/page_setup_dialog.cpp" line="+61"/>
        <source>Page setup</source>
        <translation>Oldal beállítása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address with envelope border to page A4.</source>
        <translation>Nyomtasd ki a címet a borítékkal együtt A4-es lapra.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A5.</source>
        <translation>Nyomtasd ki a címet A5-ös borítékra.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A6 (left in A4 printer).</source>
        <translation>Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda bal szélén van).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A6 (center in A4 printer).</source>
        <translation>Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda közepén van).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print address to envelope A6 (right in A4 printer).</source>
        <translation>Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda jobb szélén van).</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint5</name>
    <message>
        <location filename="../src/printing/bulk_print_dialog.cpp" line="+183"/>
        <source>Print se&amp;veral addresses…</source>
        <translation>Több cím kinyomtatá&amp;sa…</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Printing several addresses</source>
        <translation>Több cím kinyomtatása</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The &amp;shown group</source>
        <translation>A &amp;látható csoport</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All &amp;groups</source>
        <translation>Minden cso&amp;port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;All</source>
        <translation>M&amp;ind</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;None</source>
        <translation>E&amp;gyik sem</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Filter:</source>
        <translation>S&amp;zűrő:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Na&amp;mes only</source>
        <translation>Csak &amp;nevek</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Print &amp;on:</source>
        <translation>Nyomtatás e&amp;rre:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gr&amp;id…</source>
        <translation>Rá&amp;cs…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>First &amp;label:</source>
        <translation>Első címk&amp;e:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>O&amp;utlines of the labels</source>
        <translation>Címkék körvonal&amp;a</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Previous</source>
        <translation>El&amp;őző</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ne&amp;xt</source>
        <translation>&amp;Következő</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>P&amp;rint</source>
        <translation>N&amp;yomtasd</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Addresses to print</source>
        <translation>Nyomtatandó címek</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filter</source>
        <translation>Szűrő</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Zoom:</source>
        <translation>Nagyí&amp;tás:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview of the page</source>
        <translation>Az oldal előnézete</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Whole page</source>
        <translation>Teljes oldal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Envelopes in the stored layout</source>
        <translation>Borítékok a beállított elrendezésben</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Labels %1 × %2 (%3 mm)</source>
        <translation>Címkék %1 × %2 (%3 mm)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Labels of my own grid</source>
        <translation>Címkék saját rácsban</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No page</source>
        <translation>Nincs oldal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page %1 of %2</source>
        <translation>%1. oldal / %2</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1 of %2 checked</source>
        <translation>%1 / %2 kijelölve</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>“%1” is left out</source>
        <translation>„%1” kimarad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1” is cut to “%2”</source>
        <translation>„%1” rövidítve: „%2”</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>and %1 more</source>
        <translation>és még %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>These addresses do not fit their labels and will be printed shortened:</source>
        <translation>Ezek a címek nem férnek el a címkéjükön, rövidítve lesznek kinyomtatva:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to print them anyway?</source>
        <translation>Mégis ki akarja nyomtatni őket?</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Printing…</source>
        <translation>Nyomtatás…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Printing page %1 of %2…</source>
        <translation>%1. oldal nyomtatása (összesen %2)…</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>The printer could not start the print job.</source>
        <translation>A nyomtató nem tudta elkezdeni a nyomtatást.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The print job could not be finished.</source>
        <translation>A nyomtatást nem lehetett befejezni.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No default printer is installed.</source>
        <translation>Nincs alapértelmezett nyomtató telepítve.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Do you want to save the pages as a PDF file?</source>
        <translation>Akarja a lapokat PDF-állományba menteni?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the pages as a PDF file</source>
        <translation>A lapok mentése PDF-állományba</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-állományok (*.pdf)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The pages could not be saved as a PDF file.</source>
        <translation>A lapokat nem lehetett PDF-állományba menteni.</translation>
    </message>
</context>
<context>
    <name>karteko::frmprint6</name>
    <message>
        <location filename="../src/printing/label_grid_dialog.cpp" line="+85"/>
        <source>Labels of my own grid</source>
        <translation>Címkék saját rácsban</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Col&amp;umns:</source>
        <translation>Oszlo&amp;pok:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rows:</source>
        <translation>&amp;Sorok:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label &amp;width:</source>
        <translation>Címke s&amp;zélessége:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label &amp;height:</source>
        <translation>Címke ma&amp;gassága:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hori&amp;zontal pitch:</source>
        <translation>&amp;Vízszintes osztás:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Vertical pitch:</source>
        <translation>&amp;Függőleges osztás:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Top margin:</source>
        <translation>Fe&amp;lső margó:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Left margin:</source>
        <translation>&amp;Bal margó:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>These labels do not fit on an A4 sheet, overlap, or are too small to hold text.</source>
        <translation>Ezek a címkék nem férnek el egy A4-es lapon, átfedik egymást, vagy túl kicsik a szöveghez.</translation>
    </message>
</context>
</TS>
