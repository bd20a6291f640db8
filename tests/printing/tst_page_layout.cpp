// The printed page's geometry on a recording surface: the layouts, the
// addressee and sender blocks, rounding, fonts, and the settings a print
// starts from.
#include "common/settings_store.h"
#include "printing/page_layout.h"
#include "printing/print_settings.h"
#include "printing/recording_surface.h"
#include "support/test_fixture.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace karteko;
using test::DrawnItem;
using test::RecordingSurface;

namespace {

// Builds the settings of one print from plain lists. Each addressee line given is also switched
// on, even an empty one, unlike in loadPrintSettings, where the flags stop at the first empty
// line. The lists are indexed straight into the settings' arrays, so pass at most ten addressee
// lines and six sender lines.
PrintSettings settingsWith(std::uint8_t mode, const QStringList &addressee, const QStringList &sender = {})
{
    PrintSettings print;
    print.printMode = mode;
    for (int i = 0; i < addressee.size(); ++i) {
        print.addresseeLines[size_t(i)] = addressee[i];
        print.addresseePrint[size_t(i)] = true;
    }
    for (int i = 0; i < sender.size(); ++i)
        print.senderLines[size_t(i)] = sender[i];
    return print;
}

// One size for every font and text lets expected positions be worked out by hand; 4.8, for
// instance, counts as 5 mm once rounded. The lambda holds the number by value because it outlives
// this call.
RecordingSurface::Measure fixed(double millimetres)
{
    return [millimetres](const test::FontState &, const QString &) { return millimetres; };
}

// One millimetre per character: a line's width is its length.
double oneMillimetrePerCharacter(const test::FontState &, const QString &text)
{
    return text.size();
}

// Tells addressee lines from sender lines by size alone, 12 pt against 10 pt. The comparison is
// exact and includes the surface's scale, yet a printer run draws at plain 12 pt whatever that
// scale is, so for such a run the surface's scale has to be 1.
QList<DrawnItem> addresseeTexts(const RecordingSurface &surface)
{
    QList<DrawnItem> found;
    for (const DrawnItem &item : surface.texts())
        if (item.font.pointSize == 12 * surface.scale)
            found.append(item);
    return found;
}

// Keeps the drawing order. Empty sender lines are drawn as well, so a page yields six items here,
// not just the filled ones.
QList<DrawnItem> senderTexts(const RecordingSurface &surface)
{
    QList<DrawnItem> found;
    for (const DrawnItem &item : surface.texts())
        if (item.font.pointSize == 10 * surface.scale)
            found.append(item);
    return found;
}

AddressRecord record(const QStringList &lines)
{
    AddressRecord r;
    for (int i = 0; i < lines.size(); ++i)
        r.lines[size_t(i)] = lines[i];
    return r;
}

using Flags = QList<bool>;
Flags printFlags(const PrintSettings &print)
{
    return Flags(print.addresseePrint.begin(), print.addresseePrint.end());
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot it is named after, which then runs once per row. With the
// Q_OBJECT class in a .cpp file, the .moc file has to be included at the end.
class TestPageLayout : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each row of a table, so that a layout or sender line stored by one
    // cannot reach the next.
    void init() { test::clearSettings(); }

    void workedExample();
    void nameAndOneLineRoundsTheHalfToEven();
    void wholeMillimetres_data();
    void wholeMillimetres();
    void blockAxis_data();
    void blockAxis();
    void overlongLineStopsAtSixteenBits();
    void nameSwitchedOffLeavesTheNextLineRegular();
    void emptySenderLinesKeepTheirPlaces();
    void emptyNamePrintsOnlyTheSender();
    void addresseeAndSenderLineOfAnIndexInOnePass();
    void layouts_data();
    void layouts();
    void envelopeTemplateStrokes();
    void fontByLanguage_data();
    void fontByLanguage();
    void previewFontsAreScaled();

    void storedPrintMode_data();
    void storedPrintMode();
    void addresseePrintUpToTheFirstEmptyLine_data();
    void addresseePrintUpToTheFirstEmptyLine();
    void loadReadsTheStore();
};

void TestPageLayout::workedExample()
{
    RecordingSurface surface;
    surface.heightOf = fixed(4.8);
    DrawLayout(surface, true, settingsWith(0, {"Name", "Line one", "Line two"}), "E");
    const auto lines = addresseeTexts(surface);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].y1, 99.0);
    QCOMPARE(lines[1].y1, 109.0);
    QCOMPARE(lines[2].y1, 116.0);
    QVERIFY(lines[0].font.bold);
    QVERIFY(!lines[1].font.bold);
}

void TestPageLayout::nameAndOneLineRoundsTheHalfToEven()
{
    // H = 5 + 5 = 10, then 15 + 2 = 17: the top is (60 - 17) / 2 + 81 = 102.5,
    // which goes to the even 102.
    RecordingSurface surface;
    surface.heightOf = fixed(4.8);
    DrawLayout(surface, true, settingsWith(0, {"Name", "Line one"}), "E");
    const auto lines = addresseeTexts(surface);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].y1, 102.0);
    QCOMPARE(lines[1].y1, 112.0);
}

// Halves go to the even neighbour, so 0.5 and 2.5 fall while 1.5 and 103.5 rise. Results are held
// within -32768 to 32767 rather than wrapping round, and a value that is not a number gives 0.
void TestPageLayout::wholeMillimetres_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("whole");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("102.5") << 102.5 << 102;
    QTest::newRow("103.5") << 103.5 << 104;
    QTest::newRow("4.8") << 4.8 << 5;
    QTest::newRow("70.49") << 70.49 << 70;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.6") << -2.6 << -3;
    QTest::newRow("above 16 bits") << 40000.0 << 32767;
    QTest::newRow("below 16 bits") << -40000.0 << -32768;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestPageLayout::wholeMillimetres()
{
    QFETCH(double, value);
    QFETCH(int, whole);
    // The karteko:: prefix is needed, as the plain name would find this test slot instead of the
    // function.
    QCOMPARE(int(karteko::wholeMillimetres(value)), whole);
}

// The block is as wide as its widest line in whole millimetres, but at least 70, and its right
// edge lies at 170; the axis is its middle. Lines of 30, 50 and 69 mm give 170 - 70 / 2 = 135, one
// of 90 mm gives 170 - 90 / 2 = 125.
void TestPageLayout::blockAxis_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("perCharacter"); // millimetres
    QTest::addColumn<double>("axis");
    QTest::newRow("short lines") << QStringList{QString(30, 'a'), QString(50, 'b'), QString(69, 'c')} << 1.0 << 135.0;
    QTest::newRow("one 90 mm line") << QStringList{QString(30, 'a'), QString(90, 'b'), QString(10, 'c')} << 1.0
                                    << 125.0;
    // 70.5 rounds to 70 (half to even), 71.5 to 72.
    QTest::newRow("70.5 mm") << QStringList{QString(141, 'a')} << 0.5 << 135.0;
    QTest::newRow("71.5 mm") << QStringList{QString(143, 'a')} << 0.5 << 134.0;
}

void TestPageLayout::blockAxis()
{
    QFETCH(QStringList, lines);
    QFETCH(double, perCharacter);
    QFETCH(double, axis);
    RecordingSurface surface;
    surface.widthOf = [perCharacter](const test::FontState &, const QString &text) {
        return text.size() * perCharacter;
    };
    DrawLayout(surface, true, settingsWith(0, lines), "E");
    const auto drawn = addresseeTexts(surface);
    QCOMPARE(drawn.size(), lines.size());
    // Each line is centred on the shared axis by its own unrounded width, so the middle has to
    // come out the same for all of them.
    for (const DrawnItem &item : drawn)
        QCOMPARE(item.x1 + surface.widthOf(item.font, item.text) / 2, axis);
    if (lines.size() == 3 && lines[1].size() == 90)
        QCOMPARE(drawn[1].x1 + 90, 170.0); // the widest line ends at R
}

// The block's width is held at 32767, but the line is still centred by its full 40000 mm: the axis
// is 170 - 16383.5 = -16213.5, and the line starts 20000 to the left of it, at -36213.5.
void TestPageLayout::overlongLineStopsAtSixteenBits()
{
    RecordingSurface surface;
    surface.widthOf = oneMillimetrePerCharacter;
    DrawLayout(surface, true, settingsWith(0, {QString(40000, 'x')}), "E");
    const auto drawn = addresseeTexts(surface);
    QCOMPARE(drawn.size(), 1);
    QCOMPARE(drawn[0].x1, 170 - 32767 / 2.0 - 20000);
}

void TestPageLayout::nameSwitchedOffLeavesTheNextLineRegular()
{
    PrintSettings print = settingsWith(0, {"Name", "Line one", "Line two"});
    // The flag decides, not the text: the name stays in the settings but is not drawn, and the
    // next line takes over neither its bold font nor the 5 mm gap below it.
    print.addresseePrint[0] = false;
    RecordingSurface surface;
    surface.heightOf = fixed(4.8);
    DrawLayout(surface, true, print, "E");
    const auto lines = addresseeTexts(surface);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].text, QStringLiteral("Line one"));
    QVERIFY(!lines[0].font.bold);
    QVERIFY(!lines[1].font.bold);
    // H = 5 + 2 = 7, then 12 + 2 = 14: (60 - 14) / 2 + 81 = 104.
    QCOMPARE(lines[0].y1, 104.0);
    QCOMPARE(lines[1].y1, 111.0);
}

// All six sender lines are drawn, empty or not. The height of 3.996 rounds to 4, so the tops step
// by 4 from 45, and the fourth line stays at 45 + 3 * 4 = 57 although two lines before it are
// empty.
void TestPageLayout::emptySenderLinesKeepTheirPlaces()
{
    RecordingSurface surface; // a 10 pt line is 3.996 mm high
    DrawLayout(surface, true, settingsWith(0, {"Name"}, {"Sender", "", "", "Street 1"}), "E");
    const auto sender = senderTexts(surface);
    QCOMPARE(sender.size(), 6);
    const QList<double> tops{45, 49, 53, 57, 61, 65};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(sender[i].x1, 30.0);
        QCOMPARE(sender[i].y1, tops[i]);
        QVERIFY(!sender[i].font.bold);
    }
    QCOMPARE(sender[3].text, QStringLiteral("Street 1"));
    QCOMPARE(sender[5].text, QString());
}

void TestPageLayout::emptyNamePrintsOnlyTheSender()
{
    SettingsStore store;
    // The sender's lines are stored under "Receive address", so this text is the sender's first
    // line and not the addressee's.
    store.writeText("Receive address", "Line 0", "Sender");
    const AddressRecord entry = record({"", "Street 1", "Town"});
    RecordingSurface surface;
    DrawLayout(surface, true, loadPrintSettings(store, &entry), "E");
    QCOMPARE(addresseeTexts(surface).size(), 0);
    const auto sender = senderTexts(surface);
    QCOMPARE(sender.size(), 6);
    QCOMPARE(sender[0].text, QStringLiteral("Sender"));
}

void TestPageLayout::addresseeAndSenderLineOfAnIndexInOnePass()
{
    PrintSettings print = settingsWith(0, {"N", "A1", "A2"}, {"S0", "S1", "S2", "S3", "S4", "S5"});
    print.addresseeLines[7] = QStringLiteral("A7");
    print.addresseePrint[7] = true; // a later line switched on in the addressee dialog
    RecordingSurface surface;
    DrawLayout(surface, true, print, "E");
    QStringList order;
    for (const DrawnItem &item : surface.texts())
        order << item.text;
    QCOMPARE(order, (QStringList{"N", "S0", "A1", "S1", "A2", "S2", "S3", "S4", "S5", "A7"}));
}

void TestPageLayout::layouts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("forPrinter");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bandTop");
    QTest::addColumn<int>("senderLeft");
    QTest::addColumn<int>("senderTop");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<double>>("rectangle"); // empty: none
    QTest::addColumn<bool>("coloured");

    const QList<double> body{20, 35, 180, 267};
    // This list and the next are indexed by mode. Layout 0 has its row written out below, so the
    // loop from 1 to 4 leaves the first entry of each unread.
    const QList<QList<double>> outlines{
        {}, {-5, -5, 204, 161}, {-5, -5, 155, 110}, {20, -5, 180, 110}, {45, -5, 204, 110}};
    const QList<QList<int>> refs{
        {170, 81, 30, 45}, {180, 71, 5, 5}, {145, 41, 5, 5}, {170, 41, 30, 5}, {195, 41, 55, 5}};
    for (const bool forPrinter : {false, true}) {
        const char *where = forPrinter ? "printer" : "preview";
        QTest::addRow("0 %s", where) << 0 << forPrinter << 170 << 81 << 30 << 45 << 10 << body << false;
        // The outlines of layouts 1 to 4 belong to the preview: a coloured rectangle is expected
        // there and none on the printer, whereas layout 0 draws its template on both.
        for (int mode = 1; mode <= 4; ++mode)
            QTest::addRow("%d %s", mode, where)
                << mode << forPrinter << refs[mode][0] << refs[mode][1] << refs[mode][2] << refs[mode][3] << 0
                << (forPrinter ? QList<double>{} : outlines[mode]) << !forPrinter;
        // Numbers without a layout have a reference of zeros and no outline, but the text is still
        // drawn: the name's middle falls at 0 - 35 = -35 mm and the sender starts at 0, 0.
        for (const int other : {5, 9, 255})
            QTest::addRow("%d %s", other, where)
                << other << forPrinter << 0 << 0 << 0 << 0 << 0 << QList<double>{} << false;
    }
}

void TestPageLayout::layouts()
{
    QFETCH(int, mode);
    QFETCH(bool, forPrinter);
    QFETCH(int, right);
    QFETCH(int, bandTop);
    QFETCH(int, senderLeft);
    QFETCH(int, senderTop);
    QFETCH(int, lines);
    QFETCH(QList<double>, rectangle);
    QFETCH(bool, coloured);

    QCOMPARE(layoutReference(std::uint8_t(mode)), (LayoutReference{right, bandTop, senderLeft, senderTop}));

    RecordingSurface surface;
    surface.heightOf = fixed(4.8);
    DrawLayout(surface, forPrinter, settingsWith(std::uint8_t(mode), {"Name"}, {"Sender"}), "E");

    QCOMPARE(surface.ofKind(DrawnItem::Kind::Line).size(), lines);
    const auto rectangles = surface.ofKind(DrawnItem::Kind::Rectangle);
    QCOMPARE(rectangles.size(), rectangle.isEmpty() ? 0 : 1);
    if (!rectangle.isEmpty()) {
        const DrawnItem &r = rectangles[0];
        QCOMPARE((QList<double>{r.x1, r.y1, r.x2, r.y2}), rectangle);
        QCOMPARE(r.colour.has_value(), coloured);
        if (coloured)
            QCOMPARE(*r.colour, (RgbColour{100, 100, 150}));
    }
    // Outlines come before any text.
    if (!surface.items.isEmpty() && lines + rectangles.size() > 0)
        QVERIFY(surface.items.first().kind != DrawnItem::Kind::Text);

    // The name alone: H = 5 + 5 = 10, so its top is 25 below the band's top,
    // centred on R - 35; the sender's first line at (SX, SY).
    const auto name = addresseeTexts(surface);
    QCOMPARE(name.size(), 1);
    QCOMPARE(name[0].y1, 25.0 + bandTop);
    QCOMPARE(name[0].x1 + surface.widthOf(name[0].font, name[0].text) / 2, right - 35.0);
    const auto sender = senderTexts(surface);
    QCOMPARE(sender.size(), 6);
    QCOMPARE(sender[0].x1, double(senderLeft));
    QCOMPARE(sender[0].y1, double(senderTop));
}

void TestPageLayout::envelopeTemplateStrokes()
{
    RecordingSurface surface;
    DrawLayout(surface, false, settingsWith(0, {}), "E");
    QList<QList<double>> strokes;
    for (const DrawnItem &item : surface.items)
        if (item.kind != DrawnItem::Kind::Text)
            strokes << QList<double>{item.x1, item.y1, item.x2, item.y2};
    // One rectangle for the body, a line across it at y = 152, then three open shapes of three
    // lines each, above and on both sides: 1 + 1 + 9 = 11 strokes. The order counts, as whole
    // lists are compared.
    const QList<QList<double>> expected{
        {20, 35, 180, 267},   {20, 152, 180, 152},  {20, 35, 40, 15},     {40, 15, 160, 15},
        {160, 15, 180, 35},   {20, 152, 5, 167},    {5, 167, 5, 252},     {5, 252, 20, 267},
        {180, 152, 195, 167}, {195, 167, 195, 252}, {195, 252, 180, 267},
    };
    QCOMPARE(strokes, expected);
    QCOMPARE(surface.items[0].kind, DrawnItem::Kind::Rectangle);
    QVERIFY(!surface.items[0].colour.has_value()); // the foreground colour
}

// Of the codes tried, only the capital E selects Courier New; a small e or a blank gives the CE
// font just as H and S do.
void TestPageLayout::fontByLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("font");
    QTest::newRow("E") << "E"
                       << "Courier New";
    QTest::newRow("H") << "H"
                       << "Courier New CE";
    QTest::newRow("S") << "S"
                       << "Courier New CE";
    QTest::newRow("e") << "e"
                       << "Courier New CE";
    QTest::newRow("blank") << " "
                           << "Courier New CE";
}

void TestPageLayout::fontByLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, font);
    RecordingSurface surface;
    DrawLayout(surface, true, settingsWith(0, {"Name", "Line"}, {"Sender"}), code);
    for (const DrawnItem &item : surface.texts())
        QCOMPARE(item.font.name, font);
}

void TestPageLayout::previewFontsAreScaled()
{
    QVERIFY(std::abs(previewFontScale() - 0.2218) < 0.0001);
    RecordingSurface surface;
    surface.scale = previewFontScale();
    DrawLayout(surface, false, settingsWith(0, {"Name", "Line"}, {"Sender"}), "E");
    const auto texts = surface.texts();
    // Item 1 is the sender's first line, not the second addressee line, because the page is drawn
    // by line number. The sizes are about 12 * 0.2218 = 2.66 pt and 10 * 0.2218 = 2.22 pt.
    QCOMPARE(texts[0].font.pointSize, 12 * previewFontScale());
    QCOMPARE(texts[1].font.pointSize, 10 * previewFontScale());
    // On the printer the scale is 1 whatever the surface says.
    RecordingSurface printer;
    printer.scale = 0.5;
    DrawLayout(printer, true, settingsWith(0, {"Name"}), "E");
    QCOMPARE(printer.texts()[0].font.pointSize, 12.0);
}

// Whole numbers from 0 to 255 are kept even where no layout has that number, and blanks around
// them do not matter. A whole number outside that range, however long, becomes NoLayout; text that
// is not a whole number falls back to layout 0.
void TestPageLayout::storedPrintMode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("4") << "4" << 4;
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("255") << "255" << 255;
    QTest::newRow("blanks around") << " 3 " << 3;
    QTest::newRow("256") << "256" << int(NoLayout);
    QTest::newRow("-1") << "-1" << int(NoLayout);
    QTest::newRow("very long number") << "99999999999999999999999" << int(NoLayout);
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("fraction") << "2.5" << 0;
    QTest::newRow("word") << "three" << 0;
    QTest::newRow("digits and word") << "3x" << 0;
}

void TestPageLayout::storedPrintMode()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    QCOMPARE(int(printModeFromStored(stored)), mode);
}

// The flags are on from the name down to the first empty line and off from there, even for filled
// lines, so an empty name switches everything off. A line holding a single blank counts as filled.
void TestPageLayout::addresseePrintUpToTheFirstEmptyLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Flags>("printed");
    const bool T = true, F = false;
    QTest::newRow("line 3 empty, later lines filled")
        << QStringList{"Name", "L1", "L2", "", "L4", "L5", "L6", "L7", "L8", "L9"}
        << Flags{T, T, T, F, F, F, F, F, F, F};
    QTest::newRow("empty name") << QStringList{"", "L1", "L2"} << Flags{F, F, F, F, F, F, F, F, F, F};
    QTest::newRow("all ten") << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
                             << Flags{T, T, T, T, T, T, T, T, T, T};
    QTest::newRow("blank is not empty") << QStringList{"Name", " "} << Flags{T, T, F, F, F, F, F, F, F, F};
}

void TestPageLayout::addresseePrintUpToTheFirstEmptyLine()
{
    QFETCH(QStringList, lines);
    QFETCH(Flags, printed);
    SettingsStore store;
    const AddressRecord entry = record(lines);
    const PrintSettings print = loadPrintSettings(store, &entry);
    QCOMPARE(printFlags(print), printed);
    // The texts are copied in full whatever the flags say, so a line after the gap can still be
    // switched on in the addressee dialog.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(print.addresseeLines[size_t(i)], entry.lines[size_t(i)]);
}

void TestPageLayout::loadReadsTheStore()
{
    SettingsStore store;
    // A null record and an empty store are valid input: layout 0, no addressee line switched on
    // and empty texts throughout.
    PrintSettings print = loadPrintSettings(store, nullptr);
    QCOMPARE(print.printMode, std::uint8_t(0));
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(print.addresseeLines[size_t(i)], QString());
        QVERIFY(!print.addresseePrint[size_t(i)]);
    }
    for (const QString &line : print.senderLines)
        QCOMPARE(line, QString());

    store.writeText("Printmode", "prnmode", "3");
    store.writeText("Receive address", "Line 0", "Sender & Co");
    store.writeText("Receive address", "Line 5", QString::fromUtf8("Žilina, Ő"));
    // Both calls write under the same keys as the texts above, so 2 replaces the 3 stored before.
    // Settings loaded earlier do not follow; it takes a second load to pick the values up.
    savePrintMode(store, 2);
    saveSenderLine(store, 1, "Second");
    print = loadPrintSettings(store, nullptr);
    QCOMPARE(print.printMode, std::uint8_t(2));
    QCOMPARE(store.readText("Printmode", "prnmode"), QStringLiteral("2"));
    QCOMPARE(print.senderLines[0], QStringLiteral("Sender & Co"));
    QCOMPARE(print.senderLines[1], QStringLiteral("Second"));
    QCOMPARE(print.senderLines[5], QString::fromUtf8("Žilina, Ő"));
    QCOMPARE(store.readText("Receive address", "Line 1"), QStringLiteral("Second"));
}

KARTEKO_CORE_TEST_MAIN(TestPageLayout)
#include "tst_page_layout.moc"
