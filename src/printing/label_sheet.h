// Sheets of address labels: the grids of labels on an A4 sheet, where each
// label lies, and how an entry's lines are fitted into a label.
#pragma once

#include "printing/page_layout.h"

#include <QList>
#include <QString>

#include <optional>

namespace karteko {

class SettingsStore;

// A grid of labels on a portrait A4 sheet, in millimetres from the sheet's
// top-left corner; labels are counted row by row from the top left.
struct LabelGrid
{
    QString name; // "3x7", "3x8", "2x7", "2x4", or UserLabelGridName
    int columns = 0;
    int rows = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    double pitchX = 0; // from one label's left edge to the next one's
    double pitchY = 0; // from one label's top edge to the next one's
    double top = 0;    // the first row's top edge
    double left = 0;   // the first column's left edge
    int labelsPerSheet() const { return columns * rows; }
    bool operator==(const LabelGrid &) const = default;
};

inline constexpr double SheetWidth = 210;
inline constexpr double SheetHeight = 297;
inline const QString UserLabelGridName = QStringLiteral("user");

// The four ready-made grids, in the order they are offered.
const QList<LabelGrid> &standardLabelGrids();
// A ready-made grid by its name ("3x7" ...); none for any other name.
std::optional<LabelGrid> standardLabelGrid(const QString &name);

// Whether a grid can be printed: at least one label, each label larger than
// its 3 mm insets, labels that do not overlap, and all of them on the sheet.
bool isUsableLabelGrid(const LabelGrid &grid);

// Label `label` (0 = top left, row by row) of the grid, from the sheet's
// corner.
MillimetreRect labelRect(const LabelGrid &grid, int label);

// The user's own grid, kept in the settings; the 3x7 grid until one is saved
// (and where the stored one cannot be printed).
LabelGrid loadUserLabelGrid(const SettingsStore &store);
void saveUserLabelGrid(SettingsStore &store, const LabelGrid &grid);

// The text of one label: the entry's default addressee lines, the name bold,
// at the largest size from 12 pt down to 6 pt in half points at which every
// line fits the label's width less 6 mm and the block its height less 6 mm.
// What does not fit even at 6 pt is shortened: a line too wide is cut and
// ends in "…", lines below the height are left out.
inline constexpr double LabelInset = 3;
inline constexpr double LargestLabelPointSize = 12;
inline constexpr double SmallestLabelPointSize = 6;
inline constexpr double LabelPointStep = 0.5;
inline const QString Ellipsis = QStringLiteral("\u2026");

struct LabelText
{
    double pointSize = LargestLabelPointSize;
    QList<QString> lines; // as drawn; line 0 is the name when `hasName`
    bool hasName = false; // the first line is the entry's name (bold)
    int cutLines = 0;     // lines that end in "…"
    int droppedLines = 0; // lines left out for want of height
    bool shortened() const { return cutLines > 0 || droppedLines > 0; }
};

// A line of an entry that its label does not hold whole: cut to the label's
// width (`printed` is its beginning and "…"), or left out for want of height
// (`printed` is empty).
struct ShortenedLine
{
    QString whole;
    QString printed;
    bool leftOut() const { return printed.isEmpty(); }
    bool operator==(const ShortenedLine &) const = default;
};

// The lines of `lines` that the fitted `text` of them does not print whole,
// in their order.
QList<ShortenedLine> shortenedLines(const QList<QString> &lines, const LabelText &text);

// The lines DrawLayout prints by default: from the name up to the first
// empty line.
QList<QString> defaultAddresseeLines(const AddressRecord &entry);

// Fits the lines into a label of that size, measured on `measure` at the
// printed size (its font scale is not applied).
LabelText fitLabelText(PrintSurface &measure, const QString &fontName, const QList<QString> &lines, double labelWidth,
                       double labelHeight);

// Draws the fitted text with the block's top-left corner at (left, top), one
// line height apart, the sizes multiplied by `scale`.
void drawLabelText(PrintSurface &surface, double scale, const QString &fontName, const LabelText &text, double left,
                   double top);

} // namespace karteko
