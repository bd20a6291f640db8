// Printing many entries at once, in the core: the label grids, the page plan,
// the label text fitting rule, the filter's matching, the entries of all
// groups, and the pages drawn on a recording surface.
#include "common/settings_store.h"
#include "printing/bulk_print.h"
#include "printing/label_sheet.h"
#include "printing/page_layout.h"
#include "printing/recording_surface.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "support/storage_support.h"
#include "support/test_fixture.h"

#include <QTest>

#include <cmath>

using namespace karteko;
using test::DrawnItem;
using test::RecordingSurface;

namespace {

// Copies at most LinesPerEntry strings, so a longer list loses its tail and a shorter one leaves
// the remaining lines of the entry as they were constructed. Tests can therefore name just the
// lines that matter to them.
AddressRecord record(const QStringList &lines)
{
    AddressRecord entry;
    for (int i = 0; i < lines.size() && i < LinesPerEntry; ++i)
        entry.lines[size_t(i)] = lines[i];
    return entry;
}

// Puts each entry in group 0. The filter test needs no group numbers; the test of all groups
// builds its list from files instead.
QList<ListedEntry> listed(const QList<QStringList> &entries)
{
    QList<ListedEntry> all;
    for (const QStringList &lines : entries)
        all.append({0, record(lines)});
    return all;
}

using PagesAndLabels = QList<QPair<int, int>>;

// The result is dereferenced without a check, so the name must be one of the standard grids: 3x7,
// 3x8, 2x7 or 2x4.
LabelGrid grid(const char *name)
{
    return *standardLabelGrid(QLatin1String(name));
}

// The size the rule must choose for lines of these lengths in the Courier
// metrics: the largest half point at which the longest fits the width and
// all of them the height, found here by the closed formula.
double expectedCourierSize(const QList<int> &lengths, double width, double height)
{
    // The width rule depends on the longest line alone, because Courier gives every character the
    // same advance. One long line therefore shrinks the whole label.
    int longest = 0;
    for (int n : lengths)
        longest = std::max(longest, n);
    const double mmPerPoint = test::MillimetresPerPoint;
    // 12 points is the ceiling. The width and the height can only lower it from here.
    double size = 12;
    // The 6 mm are the insets, 3 mm on either side. For a longest line of 30 characters on a 3x7
    // label, 57.5 mm / (30 * 0.2117 mm) gives 9.05 points. The condition avoids a division by zero
    // when all the lines are empty.
    if (longest > 0)
        size = std::min(size, (width - 6) / (longest * test::CourierAdvance * mmPerPoint));
    // All lines share one size, so the height is divided by their number: four lines on a 3x7
    // label have 32.1 mm, which would allow about 20 points, and the width decides instead.
    size = std::min(size, (height - 6) / (lengths.size() * test::CourierHeight * mmPerPoint));
    // Rounds down to a half point: 9.05 becomes 18.1, then 18, then 9.0. The 1e-9 keeps a size
    // that is exactly a half point from dropping to the next lower one through rounding error. The
    // result is never under 6 points, even where the text does not fit at 6.
    return std::max(6.0, std::floor(size * 2 + 1e-9) / 2);
}

} // namespace

class TestBulkPrint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a grid, print mode or
    // sender line stored by one test is not there for the next.
    void init() { test::clearSettings(); }

    void standardGrids_data();
    void standardGrids();
    void usableGrids_data();
    void usableGrids();
    void userGridIsKeptInTheSettings();

    void pagePlan_data();
    void pagePlan();

    void labelTextFits_data();
    void labelTextFits();
    void labelTextAtItsLimits_data();
    void labelTextAtItsLimits();

    void filterMatchesAsTheSearchDoes_data();
    void filterMatchesAsTheSearchDoes();
    void allGroupsComeGroupByGroupInMenuOrder();

    void labelPagesPlaceEveryLineByTheRule_data();
    void labelPagesPlaceEveryLineByTheRule();
    void outlinesAreDrawnOnlyWhenAskedFor();
    void envelopePagesAreTheSinglePrint_data();
    void envelopePagesAreTheSinglePrint();
};

// The expected corners are written out as numbers, so that the grid's own arithmetic is not used
// to test itself. For 3x7 the pitches are 66 and 38.1 mm: 7.25 + 2 * 66 = 139.25 and 15.15 + 6 *
// 38.1 = 243.75.
void TestBulkPrint::standardGrids_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("labels");
    QTest::addColumn<MillimetreRect>("first");
    QTest::addColumn<MillimetreRect>("last");
    // The last label's corner: left + (columns - 1) * pitch, top + (rows - 1) * pitch.
    QTest::newRow("3x7") << "3x7" << 21 << MillimetreRect{7.25, 15.15, 70.75, 53.25}
                         << MillimetreRect{139.25, 243.75, 202.75, 281.85};
    // These labels touch each other: the pitch equals the label, 70 by 37 mm. The last one starts
    // at 2 * 70 = 140 and 0.5 + 7 * 37 = 259.5, and its right edge is the sheet's edge at 210.
    QTest::newRow("3x8") << "3x8" << 24 << MillimetreRect{0, 0.5, 70, 37.5} << MillimetreRect{140, 259.5, 210, 296.5};
    QTest::newRow("2x7") << "2x7" << 14 << MillimetreRect{4.65, 15.15, 103.75, 53.25}
                         << MillimetreRect{106.25, 243.75, 205.35, 281.85};
    // Two columns at a pitch of 101.6 mm and four rows at 67.7 mm: 4.65 + 101.6 = 106.25 and 13.1
    // + 3 * 67.7 = 216.2.
    QTest::newRow("2x4") << "2x4" << 8 << MillimetreRect{4.65, 13.1, 103.75, 80.8}
                         << MillimetreRect{106.25, 216.2, 205.35, 283.9};
}

void TestBulkPrint::standardGrids()
{
    QFETCH(QString, name);
    QFETCH(int, labels);
    QFETCH(MillimetreRect, first);
    QFETCH(MillimetreRect, last);
    const auto found = standardLabelGrid(name);
    // QVERIFY leaves the function when it fails, so the lines below may dereference the result.
    QVERIFY(found);
    QCOMPARE(found->labelsPerSheet(), labels);
    QVERIFY(isUsableLabelGrid(*found));
    // The corners come from sums of decimal fractions that binary numbers cannot hold exactly, so
    // they are compared within 1e-9 mm and not for equality.
    const auto near = [](const MillimetreRect &a, const MillimetreRect &b) {
        return std::abs(a.left - b.left) < 1e-9 && std::abs(a.top - b.top) < 1e-9 &&
               std::abs(a.right - b.right) < 1e-9 && std::abs(a.bottom - b.bottom) < 1e-9;
    };
    QVERIFY(near(labelRect(*found, 0), first));
    // Labels count from 0 here, so the last one is the number of labels less one: 20 on a 3x7
    // sheet.
    QVERIFY(near(labelRect(*found, labels - 1), last));
    // Row by row: the second label is right of the first.
    QCOMPARE(labelRect(*found, 1).top, first.top);
    QVERIFY(labelRect(*found, 1).left > first.left);
    // Turns "3x7" into "3X7" and then "3*7", a name no grid has. An unknown name must give an
    // empty result and not some default grid.
    QVERIFY(!standardLabelGrid(name.toUpper().replace(u'X', u'*')));
}

void TestBulkPrint::usableGrids_data()
{
    QTest::addColumn<LabelGrid>("grid");
    QTest::addColumn<bool>("usable");
    const LabelGrid a = grid("3x7");
    // Takes a fresh copy of the 3x7 grid for each row and changes it there, so a refused grid
    // differs from a usable one in just the point its row names.
    auto with = [a](auto change) {
        LabelGrid g = a;
        change(g);
        return g;
    };
    QTest::newRow("3x7 itself") << a << true;
    // Both pitches are 0, which is allowed with a single column and row: a pitch counts only
    // between two labels. The label fills the whole 210 by 297 mm sheet.
    QTest::newRow("one big label") << LabelGrid{"user", 1, 1, 210, 297, 0, 0, 0, 0} << true;
    QTest::newRow("no column") << with([](LabelGrid &g) { g.columns = 0; }) << false;
    QTest::newRow("no row") << with([](LabelGrid &g) { g.rows = 0; }) << false;
    // A height of 6 mm is used up by the insets, 3 mm above and 3 mm below. The pitch is lowered
    // with it, so the rows still meet without overlapping and the missing room is what makes the
    // grid unusable.
    QTest::newRow("no room inside the insets") << with([](LabelGrid &g) {
        g.labelHeight = 6;
        g.pitchY = 6;
    }) << false;
    // A pitch of 60 mm is less than the label's width of 63.5 mm. The row below does the same
    // downwards, 30 mm against a height of 38.1 mm.
    QTest::newRow("overlapping columns") << with([](LabelGrid &g) { g.pitchX = 60; }) << false;
    QTest::newRow("overlapping rows") << with([](LabelGrid &g) { g.pitchY = 30; }) << false;
    // 15 + 2 * 66 + 63.5 = 210.5 mm, half a millimetre over the sheet's 210.
    QTest::newRow("off the right edge") << with([](LabelGrid &g) { g.left = 15; }) << false;
    // Eight rows of 38.1 mm from 15.15 mm end at 319.95 mm, below the sheet's 297.
    QTest::newRow("off the bottom edge") << with([](LabelGrid &g) { g.rows = 8; }) << false;
    QTest::newRow("negative margin") << with([](LabelGrid &g) { g.top = -1; }) << false;
    // Every ordered comparison with NaN is false, so a check that only asks whether a value is too
    // small or too large would let it through.
    QTest::newRow("not a number") << with([](LabelGrid &g) { g.labelWidth = std::nan(""); }) << false;
}

void TestBulkPrint::usableGrids()
{
    QFETCH(LabelGrid, grid);
    QFETCH(bool, usable);
    QCOMPARE(isUsableLabelGrid(grid), usable);
}

void TestBulkPrint::userGridIsKeptInTheSettings()
{
    SettingsStore store;
    // With nothing stored, the user's grid has the measures of 3x7 but goes by the user grid's
    // name.
    LabelGrid fallback = grid("3x7");
    fallback.name = UserLabelGridName;
    QCOMPARE(loadUserLabelGrid(store), fallback);

    const LabelGrid own{UserLabelGridName, 2, 5, 90.5, 50.25, 95, 55, 10, 7.5};
    saveUserLabelGrid(store, own);
    // Reads through a new store, which shows that the value has left the object that wrote it. The
    // text has a decimal point and no needless zeros.
    QCOMPARE(SettingsStore().readText(LabelGridSection, QStringLiteral("Label width")), QStringLiteral("90.5"));
    QCOMPARE(loadUserLabelGrid(SettingsStore()), own);

    // A grid that cannot be printed is not taken back.
    store.writeText(LabelGridSection, QStringLiteral("Columns"), QStringLiteral("9"));
    // Nine columns at a pitch of 95 mm would need 8 * 95 = 760 mm before the last label even
    // begins. The whole grid is then replaced by the fallback, not just its number of columns.
    QCOMPARE(loadUserLabelGrid(store), fallback);
    store.writeText(LabelGridSection, QStringLiteral("Columns"), QStringLiteral("two"));
    // Text that is not a number must not end as 0 columns; the result has the fallback's 3.
    QCOMPARE(loadUserLabelGrid(store).columns, 3);
}

void TestBulkPrint::pagePlan_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("firstLabel");
    // Each pair is the page and the label on it, both from 0, while the first label in the column
    // before counts from 1. An envelope has no label, which the plan marks with -1.
    QTest::addColumn<PagesAndLabels>("pagesAndLabels"); // by entry
    QTest::addColumn<int>("pages");
    using P = PagesAndLabels;
    const int envelopes = int(BulkLayout::Envelopes), labels = int(BulkLayout::Labels);
    QTest::newRow("no entry") << labels << "3x7" << 0 << 1 << P{} << 0;
    // The first label is 5 here to show that envelopes take no notice of it: each entry still gets
    // a page of its own.
    QTest::newRow("envelopes, one a page") << envelopes << "3x7" << 3 << 5 << P{{0, -1}, {1, -1}, {2, -1}} << 3;
    QTest::newRow("labels from the top left") << labels << "2x4" << 3 << 1 << P{{0, 0}, {0, 1}, {0, 2}} << 1;
    QTest::newRow("a full sheet") << labels << "2x4" << 8 << 1
                                  << P{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}} << 1;
    QTest::newRow("one more than a sheet")
        << labels << "2x4" << 9 << 1 << P{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 0}} << 2;
    // Label 6 is index 5, so three entries take 5, 6 and 7, and the other two go on at the top
    // left of the next sheet. Labels are skipped on the first sheet only.
    QTest::newRow("first label 6 of 8") << labels << "2x4" << 5 << 6 << P{{0, 5}, {0, 6}, {0, 7}, {1, 0}, {1, 1}} << 2;
    QTest::newRow("the last label first") << labels << "3x7" << 2 << 21 << P{{0, 20}, {1, 0}} << 2;
    // A first label outside the sheet, 0 here and 9 of 8 in the next row, falls back to the top
    // left one, so no entry is lost or placed off the sheet.
    QTest::newRow("first label 0 counts as 1") << labels << "2x4" << 2 << 0 << P{{0, 0}, {0, 1}} << 1;
    QTest::newRow("first label past the sheet counts as 1") << labels << "2x4" << 2 << 9 << P{{0, 0}, {0, 1}} << 1;
    // The first sheet has only its last label free, the second takes 24 entries and the third the
    // one left over: 1 + 24 + 1 = 26.
    QTest::newRow("3x8, first label 24, 26 entries")
        << labels << "3x8" << 26 << 24
        << P{{0, 23}, {1, 0},  {1, 1},  {1, 2},  {1, 3},  {1, 4},  {1, 5},  {1, 6},  {1, 7},
             {1, 8},  {1, 9},  {1, 10}, {1, 11}, {1, 12}, {1, 13}, {1, 14}, {1, 15}, {1, 16},
             {1, 17}, {1, 18}, {1, 19}, {1, 20}, {1, 21}, {1, 22}, {1, 23}, {2, 0}}
        << 3;
}

void TestBulkPrint::pagePlan()
{
    QFETCH(int, layout);
    QFETCH(QString, gridName);
    QFETCH(int, entries);
    QFETCH(int, firstLabel);
    QFETCH(PagesAndLabels, pagesAndLabels);
    QFETCH(int, pages);
    const QList<PlacedEntry> plan = planPages(BulkLayout(layout), entries, grid(qPrintable(gridName)), firstLabel);
    // The sizes must agree before the loop uses the same index for both lists; a failed comparison
    // ends the test here.
    QCOMPARE(plan.size(), pagesAndLabels.size());
    for (int e = 0; e < plan.size(); ++e) {
        // The plan keeps the order of the entries: place e holds entry e, with none skipped or
        // repeated.
        QCOMPARE(plan[e].entry, e);
        QCOMPARE(plan[e].page, pagesAndLabels[e].first);
        QCOMPARE(plan[e].label, pagesAndLabels[e].second);
    }
    QCOMPARE(pageCountOf(plan), pages);
}

void TestBulkPrint::labelTextFits_data()
{
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QList<int>>("lengths");
    // Four grids with six sets of lines each. The sets run from text that fits at the full 12
    // points to ten lines of 50 characters, for which a 3x7 label is too narrow even at 6.
    for (const char *name : {"3x7", "3x8", "2x7", "2x4"}) {
        for (const QList<int> &lengths : QList<QList<int>>{{5},
                                                           {20, 20, 12},
                                                           {26, 30, 18, 9},
                                                           {40, 12},
                                                           {30, 30, 30, 30, 30, 30, 30},
                                                           {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}}) {
            QStringList shown;
            for (int n : lengths)
                shown << QString::number(n);
            QTest::addRow("%s, lines of %s", name, qPrintable(shown.join(u','))) << name << lengths;
        }
    }
}

// The chosen size on Courier metrics is the one the closed formula gives,
// and nothing is cut while that size is above the smallest.
void TestBulkPrint::labelTextFits()
{
    QFETCH(QString, gridName);
    QFETCH(QList<int>, lengths);
    const LabelGrid g = grid(qPrintable(gridName));
    QList<QString> lines;
    for (int n : lengths)
        lines << QString(n, u'W');
    RecordingSurface measure;
    const LabelText text = fitLabelText(measure, QStringLiteral("Courier New"), lines, g.labelWidth, g.labelHeight);
    const double expected = expectedCourierSize(lengths, g.labelWidth, g.labelHeight);
    QCOMPARE(text.pointSize, expected);
    // Shrinking comes first. Text may be cut or left out only when the size has already reached
    // its lower limit.
    if (text.shortened())
        QCOMPARE(text.pointSize, 6.0);
    // Whatever is drawn fits the label less its insets.
    double height = 0;
    // The first line is the name and is set bold, so it has to be measured bold as well.
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const test::FontState font{QStringLiteral("Courier New"), text.pointSize, i == 0};
        QVERIFY2(test::courierWidth(font, text.lines[i]) <= g.labelWidth - 6 + 1e-9, qPrintable(text.lines[i]));
        height += test::courierHeight(font, text.lines[i]);
    }
    QVERIFY(height <= g.labelHeight - 6 + 1e-9);
    // A shortened line still counts among the drawn ones, so drawn and dropped lines together must
    // make up the input. A line that vanished without being counted would show here.
    QCOMPARE(text.lines.size() + text.droppedLines, lines.size());
}

void TestBulkPrint::labelTextAtItsLimits_data()
{
    QTest::addColumn<LabelGrid>("labelGrid");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<int>("drawnLines");
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("dropped");
    // Ten lines, from 50 times A to 50 times J. As no two are alike, a line drawn in the wrong
    // place is noticed.
    const QStringList tenLines = [] {
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QString(50, QChar(u'A' + i));
        return lines;
    }();
    // 50 characters at 6 pt are 63.51 mm: inside 3x8's 64 mm, not 3x7's 57.5 mm.
    QTest::newRow("ten 50-character lines, 3x8") << grid("3x8") << tenLines << 6.0 << 10 << 0 << 0;
    // The same ten lines on a narrower label: each is cut, but none dropped, because ten lines of
    // 2.398 mm need 24 mm and the label offers 32.1.
    QTest::newRow("ten 50-character lines, 3x7") << grid("3x7") << tenLines << 6.0 << 10 << 10 << 0;
    // 22 mm less 6 holds six lines of 2.398 mm, not seven.
    QTest::newRow("ten 50-character lines, 22 mm high")
        << LabelGrid{UserLabelGridName, 2, 10, 99, 22, 100, 25, 0, 0} << tenLines << 6.0 << 6 << 0 << 4;
    QTest::newRow("a name alone, 3x8") << grid("3x8") << QStringList{"Smith"} << 12.0 << 1 << 0 << 0;
    // The height would allow 12 points for a single line, but 50 characters in 64 mm allow only
    // 6.05, which rounds down to 6. It fits there without a cut.
    QTest::newRow("a 50-character name alone, 3x8") << grid("3x8") << QStringList{tenLines[0]} << 6.0 << 1 << 0 << 0;
    // No lines at all is valid input: the size stays at its upper limit and nothing is drawn, cut
    // or dropped.
    QTest::newRow("no name") << grid("3x8") << QStringList{} << 12.0 << 0 << 0 << 0;
}

void TestBulkPrint::labelTextAtItsLimits()
{
    QFETCH(LabelGrid, labelGrid);
    QFETCH(QStringList, lines);
    QFETCH(double, pointSize);
    QFETCH(int, drawnLines);
    QFETCH(int, cut);
    QFETCH(int, dropped);
    RecordingSurface measure;
    const QString font = QStringLiteral("Courier New CE");
    const LabelText text = fitLabelText(measure, font, lines, labelGrid.labelWidth, labelGrid.labelHeight);
    QCOMPARE(text.pointSize, pointSize);
    QCOMPARE(text.lines.size(), drawnLines);
    QCOMPARE(text.cutLines, cut);
    QCOMPARE(text.droppedLines, dropped);
    QCOMPARE(text.shortened(), cut + dropped > 0);
    const double width = labelGrid.labelWidth - 6;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString &line = text.lines[i];
        const test::FontState state{font, pointSize, i == 0};
        QVERIFY(test::courierWidth(state, line) <= width + 1e-9);
        // The ellipsis marks a cut line and takes the place of one character in the count. On a
        // 3x7 label 45 characters of 1.27 mm fit into 57.5 mm, so 44 letters stay in front of it.
        if (line.endsWith(Ellipsis)) {
            // The longest beginning of the line that fits with the ellipsis.
            const QString kept = line.chopped(1);
            QVERIFY(lines[i].startsWith(kept));
            // Takes one more letter of the original line and adds the ellipsis again. That must be
            // too wide, or the rule has cut more than it had to.
            QVERIFY(test::courierWidth(state, lines[i].left(kept.size() + 1) + Ellipsis) > width);
        } else {
            QCOMPARE(line, lines[i]);
        }
    }

    // Drawn: the name bold, the block 3 mm in, one line height apart.
    RecordingSurface page;
    // The text's corner is given, not the label's: 13 and 23 mm stand for a label at 10 and 20 mm.
    // At 6 points the second line then begins at 23 + 2.398 mm.
    drawLabelText(page, 1, font, text, 13, 23);
    const QList<DrawnItem> drawn = page.texts();
    QCOMPARE(drawn.size(), drawnLines);
    for (int i = 0; i < drawn.size(); ++i) {
        QCOMPARE(drawn[i].font.bold, i == 0);
        QCOMPARE(drawn[i].font.pointSize, pointSize);
        QCOMPARE(drawn[i].font.name, font);
        QCOMPARE(drawn[i].x1, 13.0);
        QVERIFY(std::abs(drawn[i].y1 - (23 + i * test::CourierHeight * pointSize * test::MillimetresPerPoint)) < 1e-9);
    }
}

void TestBulkPrint::filterMatchesAsTheSearchDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nameOnly");
    QTest::addColumn<QList<bool>>("matches");
    // Adams (London), Smith (Springfield, Main Street), Tóth (Budapest, Fő utca).
    QTest::newRow("no word") << "   " << false << QList<bool>{false, false, false};
    QTest::newRow("a name, small letters") << "smith" << false << QList<bool>{false, true, false};
    QTest::newRow("a part of a line") << "spring" << false << QList<bool>{false, true, false};
    QTest::newRow("two words in different lines") << "smith main" << false << QList<bool>{false, true, false};
    // Both words are found, but in different entries: Smith in the second, London in the first.
    // The words must come together in one entry.
    QTest::newRow("every word must be there") << "smith london" << false << QList<bool>{false, false, false};
    QTest::newRow("names only leaves the address out") << "london" << true << QList<bool>{false, false, false};
    QTest::newRow("names only, in the name") << "ADA" << true << QList<bool>{true, false, false};
    // Only the letters a to z match in either case. The capital Ó therefore does not find the ó in
    // Tóth, while the next row writes ó small and matches although T and H are capitals.
    QTest::newRow("accented capitals are not folded") << "TÓTH" << false << QList<bool>{false, false, false};
    QTest::newRow("a to z are folded") << "tóTH" << false << QList<bool>{false, false, true};
    QTest::newRow("a digit") << "1011" << false << QList<bool>{false, false, true};
    QTest::newRow("a word no file can hold") << "Ж" << false << QList<bool>{false, false, false};
    QTest::newRow("in every entry") << "e" << false << QList<bool>{true, true, true};
}

void TestBulkPrint::filterMatchesAsTheSearchDoes()
{
    QFETCH(QString, text);
    QFETCH(bool, nameOnly);
    QFETCH(QList<bool>, matches);
    const QList<ListedEntry> entries = listed({{"Adams Anne", "Kings Road 25", "London SW1"},
                                               {"Smith John", "Main Street 1", "Springfield"},
                                               {"Tóth Éva", "Fő utca 12.", "1011 Budapest", "", "Hungary"}});
    QCOMPARE(matchingEntries(entries, text, nameOnly), matches);
}

// Walks from the files to the list: the catalogue gives the groups and their order, the group
// files the entries. Group 0 is the built-in one, and the catalogue's groups follow from 1.
void TestBulkPrint::allGroupsComeGroupByGroupInMenuOrder()
{
    test::WorkFolder folder;
    folder.write(BuiltInGroupFileName, test::storedBytes({"Built In", "", "", "", "", "", "", "", "", ""}));
    // The catalogue in menu order: Bees (addr0002.dat), then Ants (addr0001.dat).
    folder.write(QStringLiteral("address.dat"),
                 test::storedBytes({"Bees", "addr0002.dat", "Ants", "addr0001.dat", "Lost", "../addr0003.dat"}));
    QStringList ants, bees;
    // Each name is followed by nine empty lines. An entry takes ten lines in the file, so the
    // second ant would otherwise be read as a line of the first.
    for (const char *name : {"Ant One", "Ant Two"})
        ants << QString::fromUtf8(name) << ""
             << ""
             << ""
             << ""
             << ""
             << ""
             << ""
             << ""
             << "";
    // This file ends after two of its ten lines. The entry must still be read, with the lines it
    // has.
    bees << "Bee"
         << "Hive 1";
    folder.write(QStringLiteral("addr0001.dat"), test::storedBytes(ants));
    folder.write(QStringLiteral("addr0002.dat"), test::storedBytes(bees));
    folder.write(QStringLiteral("addr0003.dat"), test::storedBytes({"Never read"}));
    Disk disk;
    GroupCatalogue catalogue;
    catalogue.entries = readCatalogue(disk);
    QCOMPARE(catalogue.count(), 3);
    const QList<ListedEntry> all = entriesOfAllGroups(disk, catalogue);
    QStringList names;
    QList<int> groups;
    for (const ListedEntry &e : all) {
        names << e.entry.name();
        groups << e.group;
    }
    QCOMPARE(names, (QStringList{"Built In", "Bee", "Ant One", "Ant Two"}));
    // The numbers follow the catalogue, not the file names: Bees is group 1 although its file is
    // addr0002.dat, and both ants belong to group 2.
    QCOMPARE(groups, (QList<int>{0, 1, 2, 2}));
    QCOMPARE(all[1].entry.lines[1], QStringLiteral("Hive 1"));
    QCOMPARE(entriesOfGroup(disk, catalogue, 2).size(), 2);
    QVERIFY(entriesOfGroup(disk, catalogue, 3).isEmpty());
}

void TestBulkPrint::labelPagesPlaceEveryLineByTheRule_data()
{
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("firstLabel");
    QTest::addColumn<double>("originLeft");
    QTest::addColumn<double>("originTop");
    for (const LabelGrid &g : standardLabelGrids()) {
        QTest::addRow("%s from the sheet's corner", qPrintable(g.name)) << g.name << 1 << 0.0 << 0.0;
        // The second case moves both things that shift a label: the printable area's corner, and
        // the first label. A sign error in the origin would not show at 0, 0.
        QTest::addRow("%s, printable area 4.2 x 6.3 mm in, first label 2", qPrintable(g.name))
            << g.name << 2 << 4.2 << 6.3;
    }
}

void TestBulkPrint::labelPagesPlaceEveryLineByTheRule()
{
    QFETCH(QString, gridName);
    QFETCH(int, firstLabel);
    QFETCH(double, originLeft);
    QFETCH(double, originTop);
    BulkJob job;
    job.layout = BulkLayout::Labels;
    job.grid = grid(qPrintable(gridName));
    job.firstLabel = firstLabel;
    job.languageCode = QStringLiteral("H");
    const int perSheet = job.grid.labelsPerSheet();
    // Three entries more than a sheet holds, so that there are two pages from either first label:
    // on 3x7, 21 + 3 from label 1 and 20 + 4 from label 2. The empty third line ends the address,
    // and the line behind it must not appear.
    for (int e = 0; e < perSheet + 3; ++e)
        job.entries.append(record({QStringLiteral("Name %1").arg(e), "Street 1", "", "never printed"}));
    RecordingSurface measure;
    const BulkPages pages = layOutBulkJob(measure, job);
    QCOMPARE(pages.pageCount, 2);
    QVERIFY(pages.shortenedEntries().isEmpty());

    for (int page = 0; page < pages.pageCount; ++page) {
        RecordingSurface surface;
        drawBulkPage(surface, true, job, pages, page, {originLeft, originTop});
        QList<DrawnItem> texts = surface.texts();
        QVERIFY(surface.ofKind(DrawnItem::Kind::Rectangle).isEmpty());
        int at = 0;
        for (const PlacedEntry &placed : pages.plan) {
            if (placed.page != page)
                continue;
            const MillimetreRect r = labelRect(job.grid, placed.label);
            // The distance from the name to the next line at 12 points, about 4.8 mm. Two short
            // lines fit each of these labels at the full size, so the pitch needs no fitting here.
            const double pitch = test::CourierHeight * 12 * test::MillimetresPerPoint;
            QVERIFY(at + 1 < texts.size());
            QCOMPARE(texts[at].text, QStringLiteral("Name %1").arg(placed.entry));
            QCOMPARE(texts[at].font.name, QStringLiteral("Courier New CE"));
            QVERIFY(texts[at].font.bold);
            // The surface measures from the corner of the printable area and the grid from the
            // corner of the sheet. For the second 3x7 label that is 73.25 + 3 - 4.2 = 72.05 mm.
            QVERIFY(std::abs(texts[at].x1 - (r.left + 3 - originLeft)) < 1e-9);
            QVERIFY(std::abs(texts[at].y1 - (r.top + 3 - originTop)) < 1e-9);
            QCOMPARE(texts[at + 1].text, QStringLiteral("Street 1"));
            QVERIFY(!texts[at + 1].font.bold);
            QVERIFY(std::abs(texts[at + 1].y1 - (r.top + 3 - originTop + pitch)) < 1e-9);
            at += 2;
        }
        // Each placed entry used up two texts. If the page holds more, something was drawn that
        // should not be, such as the line after the empty one.
        QCOMPARE(at, texts.size());
    }
}

void TestBulkPrint::outlinesAreDrawnOnlyWhenAskedFor()
{
    BulkJob job;
    job.layout = BulkLayout::Labels;
    job.grid = grid("2x4");
    job.entries = {record({"One"})};
    RecordingSurface measure;
    const BulkPages pages = layOutBulkJob(measure, job);
    RecordingSurface plain;
    drawBulkPage(plain, true, job, pages, 0, {5, 5});
    QVERIFY(plain.ofKind(DrawnItem::Kind::Rectangle).isEmpty());

    // The outlines are switched on after the layout was made, and the same pages are used again:
    // they matter to the drawing alone.
    job.outlines = true;
    RecordingSurface outlined;
    drawBulkPage(outlined, true, job, pages, 0, {5, 5});
    const QList<DrawnItem> rects = outlined.ofKind(DrawnItem::Kind::Rectangle);
    // One entry, but eight outlines: the whole sheet's grid is drawn, with the empty labels too.
    // The last one ends at 283.9 mm on the sheet, which is 278.9 from the printable area's corner.
    QCOMPARE(rects.size(), 8);
    QCOMPARE(rects[7].x1, 106.25 - 5);
    QCOMPARE(rects[7].y2, 283.9 - 5);
    QVERIFY(!rects[0].colour);
}

void TestBulkPrint::envelopePagesAreTheSinglePrint_data()
{
    QTest::addColumn<int>("printMode");
    QTest::addColumn<bool>("forPrinter");
    for (int mode : {0, 1, 2, 3, 4, 7})
        for (bool forPrinter : {true, false})
            QTest::addRow("layout %d, %s", mode, forPrinter ? "printer" : "preview") << mode << forPrinter;
}

// Each entry's page is exactly what the print dialog prints for it alone:
// the stored layout, the sender lines, the lines up to the first empty one.
void TestBulkPrint::envelopePagesAreTheSinglePrint()
{
    QFETCH(int, printMode);
    QFETCH(bool, forPrinter);
    // The single print reads the mode and the sender from the settings, the bulk job carries its
    // own copy. Both must be given the same values, or the comparison below means nothing.
    SettingsStore store;
    savePrintMode(store, std::uint8_t(printMode));
    const QStringList sender{"Sender & Co", "Main Street 1", "", "Springfield", "", "Europe"};
    for (int i = 0; i < SenderLineCount; ++i)
        saveSenderLine(store, i, sender[i]);

    BulkJob job;
    job.layout = BulkLayout::Envelopes;
    job.printMode = std::uint8_t(printMode);
    for (int i = 0; i < SenderLineCount; ++i)
        job.senderLines[size_t(i)] = sender[i];
    // A complete address, one with a line behind an empty one, and one without a name. The last
    // still gets its page.
    job.entries = {record({"Adams Anne", "Kings Road 25", "London SW1"}),
                   record({"Smith John", "Main Street 1", "", "not by default"}), record({"", "no name"})};
    RecordingSurface measure;
    const BulkPages pages = layOutBulkJob(measure, job);
    QCOMPARE(pages.pageCount, 3);
    for (int page = 0; page < 3; ++page) {
        RecordingSurface bulk, single;
        // Both surfaces need the same scale, because the recorded positions are compared for
        // equality, without a tolerance.
        bulk.scale = single.scale = 0.25;
        drawBulkPage(bulk, forPrinter, job, pages, page, {5, 5});
        DrawLayout(single, forPrinter, loadPrintSettings(store, &job.entries[page]), QStringLiteral("E"));
        // Comparing the counts first makes it certain that item i exists on both sides. The items
        // must also come in the same order, since they are compared pair by pair.
        QCOMPARE(bulk.items.size(), single.items.size());
        for (int i = 0; i < bulk.items.size(); ++i) {
            QCOMPARE(bulk.items[i].text, single.items[i].text);
            QCOMPARE(bulk.items[i].x1, single.items[i].x1);
            QCOMPARE(bulk.items[i].y1, single.items[i].y1);
            QCOMPARE(bulk.items[i].x2, single.items[i].x2);
            QCOMPARE(bulk.items[i].font.pointSize, single.items[i].font.pointSize);
            QCOMPARE(bulk.items[i].font.bold, single.items[i].font.bold);
        }
    }
    RecordingSurface beyond;
    // Pages count from 0, so 3 is the first one past the end. Asking for it draws nothing and does
    // not fail.
    drawBulkPage(beyond, true, job, pages, 3, {5, 5});
    QVERIFY(beyond.items.isEmpty());
}

KARTEKO_CORE_TEST_MAIN(TestBulkPrint)
#include "tst_bulk_print.moc"
