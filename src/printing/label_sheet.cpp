/*
 * Describes sheets of labels in millimetres and fits an entry's lines into one label. Grids come
 * from the ready-made table or from the settings, and isUsableLabelGrid decides whether a stored
 * one is taken. For the text, defaultAddresseeLines picks the lines, fitLabelText chooses a size
 * and shortens what is left over, and drawLabelText draws the result. Fitting and drawing must set
 * the same fonts, the first line bold, or the measured widths would not hold on paper.
 */
#include "printing/label_sheet.h"

#include "common/settings_store.h"

#include <cmath>

namespace karteko {
namespace {

// Room for rounding in sums of millimetres.
constexpr double Slack = 1e-9;

double storedNumber(const SettingsStore &store, const SettingsKey &key, double fallback)
{
    bool ok = false;
    const double value = store.read(key).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

} // namespace

const QList<LabelGrid> &standardLabelGrids()
{
    // The numbers follow LabelGrid's member order: columns, rows, width, height, both pitches,
    // top, left. The first grid is also the fallback of loadUserLabelGrid.
    static const QList<LabelGrid> grids{
        {QStringLiteral("3x7"), 3, 7, 63.5, 38.1, 66.0, 38.1, 15.15, 7.25},
        {QStringLiteral("3x8"), 3, 8, 70, 37, 70, 37, 0.5, 0},
        {QStringLiteral("2x7"), 2, 7, 99.1, 38.1, 101.6, 38.1, 15.15, 4.65},
        {QStringLiteral("2x4"), 2, 4, 99.1, 67.7, 101.6, 67.7, 13.1, 4.65},
    };
    return grids;
}

std::optional<LabelGrid> standardLabelGrid(const QString &name)
{
    for (const LabelGrid &grid : standardLabelGrids())
        if (grid.name == name)
            return grid;
    return std::nullopt;
}

bool isUsableLabelGrid(const LabelGrid &grid)
{
    const double numbers[] = {grid.labelWidth, grid.labelHeight, grid.pitchX, grid.pitchY, grid.top, grid.left};
    for (double number : numbers)
        if (!std::isfinite(number))
            return false;
    if (grid.columns < 1 || grid.rows < 1 || grid.columns > 50 || grid.rows > 100)
        return false;
    if (grid.labelWidth <= 2 * LabelInset || grid.labelHeight <= 2 * LabelInset || grid.top < 0 || grid.left < 0)
        return false;
    // Labels may touch but not overlap. With a single column or row the pitch separates nothing,
    // so it is not compared.
    if ((grid.columns > 1 && grid.pitchX + Slack < grid.labelWidth) ||
        (grid.rows > 1 && grid.pitchY + Slack < grid.labelHeight))
        return false;
    // The far edges of the last column and row. For 3x8 the right edge is 0 + 2 * 70 + 70 = 210,
    // exactly the sheet's width, hence the small tolerance for rounding.
    const double right = grid.left + (grid.columns - 1) * grid.pitchX + grid.labelWidth;
    const double bottom = grid.top + (grid.rows - 1) * grid.pitchY + grid.labelHeight;
    return right <= SheetWidth + 1e-6 && bottom <= SheetHeight + 1e-6;
}

MillimetreRect labelRect(const LabelGrid &grid, int label)
{
    const int columns = std::max(grid.columns, 1);
    const double left = grid.left + (label % columns) * grid.pitchX;
    const double top = grid.top + (label / columns) * grid.pitchY;
    return {left, top, left + grid.labelWidth, top + grid.labelHeight};
}

LabelGrid loadUserLabelGrid(const SettingsStore &store)
{
    const LabelGrid fallback = standardLabelGrids().constFirst();
    LabelGrid grid;
    grid.name = UserLabelGridName;
    grid.columns = int(storedNumber(store, LabelColumnsKey, fallback.columns));
    grid.rows = int(storedNumber(store, LabelRowsKey, fallback.rows));
    grid.labelWidth = storedNumber(store, LabelWidthKey, fallback.labelWidth);
    grid.labelHeight = storedNumber(store, LabelHeightKey, fallback.labelHeight);
    grid.pitchX = storedNumber(store, LabelPitchXKey, fallback.pitchX);
    grid.pitchY = storedNumber(store, LabelPitchYKey, fallback.pitchY);
    grid.top = storedNumber(store, LabelTopKey, fallback.top);
    grid.left = storedNumber(store, LabelLeftKey, fallback.left);
    // Each value falls back on its own, so stored and fallback numbers can mix into a grid that
    // does not fit; then the whole grid is replaced, keeping the user's name.
    if (!isUsableLabelGrid(grid)) {
        grid = fallback;
        grid.name = UserLabelGridName;
    }
    return grid;
}

// Stores whatever it is given, so the caller checks the grid first. QString::number keeps six
// significant digits, enough for sizes up to 297 with two decimals.
void saveUserLabelGrid(SettingsStore &store, const LabelGrid &grid)
{
    store.write(LabelColumnsKey, QString::number(grid.columns));
    store.write(LabelRowsKey, QString::number(grid.rows));
    store.write(LabelWidthKey, QString::number(grid.labelWidth));
    store.write(LabelHeightKey, QString::number(grid.labelHeight));
    store.write(LabelPitchXKey, QString::number(grid.pitchX));
    store.write(LabelPitchYKey, QString::number(grid.pitchY));
    store.write(LabelTopKey, QString::number(grid.top));
    store.write(LabelLeftKey, QString::number(grid.left));
}

QList<QString> defaultAddresseeLines(const AddressRecord &entry)
{
    QList<QString> lines;
    for (const QString &line : entry.lines) {
        if (line.isEmpty())
            break;
        lines.append(line);
    }
    return lines;
}

LabelText fitLabelText(PrintSurface &measure, const QString &fontName, const QList<QString> &lines, double labelWidth,
                       double labelHeight)
{
    const double width = labelWidth - 2 * LabelInset;
    const double height = labelHeight - 2 * LabelInset;
    LabelText text;
    text.hasName = !lines.isEmpty();
    text.lines = lines;
    if (lines.isEmpty())
        return text;

    // 6 points in half steps make 12 steps, so 13 sizes are tried from 12 pt down. Counting whole
    // steps keeps rounding errors from adding up.
    const int steps = int(std::lround((LargestLabelPointSize - SmallestLabelPointSize) / LabelPointStep));
    for (int step = 0; step <= steps; ++step) {
        const double size = LargestLabelPointSize - step * LabelPointStep;
        double widest = 0, block = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            measure.setFont(fontName, size, i == 0);
            widest = std::max(widest, measure.textWidth(lines[i]));
            block += measure.textHeight(lines[i]);
        }
        if (widest <= width + Slack && block <= height + Slack) {
            text.pointSize = size;
            return text;
        }
    }

    // At the smallest size: lines cut to the width, and as many as the height
    // holds.
    text.pointSize = SmallestLabelPointSize;
    // Starts again from the original lines, this time keeping only what fits.
    text.lines.clear();
    double block = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        measure.setFont(fontName, SmallestLabelPointSize, i == 0);
        block += measure.textHeight(lines[i]);
        if (block > height + Slack) {
            // Line i is the first that does not fit, so it counts as dropped too: 5 lines with i
            // at 3 leave out 2.
            text.droppedLines = int(lines.size() - i);
            break;
        }
        QString line = lines[i];
        if (measure.textWidth(line) > width + Slack) {
            ++text.cutLines;
            // The longest beginning that fits with the ellipsis.
            qsizetype fits = 0, tooLong = line.size();
            // Halves the gap between a length that fits and one that does not. With 10 characters
            // of which 6 fit, it tries 5, 7 and 6, then stops at 6. If not even one character
            // fits, only the ellipsis remains.
            while (tooLong - fits > 1) {
                const qsizetype middle = fits + (tooLong - fits) / 2;
                if (measure.textWidth(line.left(middle) + Ellipsis) <= width + Slack)
                    fits = middle;
                else
                    tooLong = middle;
            }
            line = line.left(fits) + Ellipsis;
        }
        text.lines.append(line);
    }
    // A label too low for even the first line ends up with no lines, and so without a name.
    text.hasName = !text.lines.isEmpty();
    return text;
}

// Compares by position, which works because fitting keeps the order and drops lines only from the
// end.
QList<ShortenedLine> shortenedLines(const QList<QString> &lines, const LabelText &text)
{
    QList<ShortenedLine> shortened;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i >= text.lines.size())
            shortened.append({lines[i], QString()});
        else if (text.lines[i] != lines[i])
            shortened.append({lines[i], text.lines[i]});
    }
    return shortened;
}

// Adds no inset of its own, so the caller passes a corner already moved inside the label. Each
// line's height is measured in the font just set for it, since the bold first line may differ from
// the rest.
void drawLabelText(PrintSurface &surface, double scale, const QString &fontName, const LabelText &text, double left,
                   double top)
{
    double y = top;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        surface.setFont(fontName, text.pointSize * scale, i == 0 && text.hasName);
        surface.drawText(left, y, text.lines[i]);
        y += surface.textHeight(text.lines[i]);
    }
}

} // namespace karteko
