// Label sheets on any grid, lines and font metrics: the page plan places
// every entry once, on a label of the sheet, in order; the fitting rule picks
// a size from 12 pt down to 6 pt in half points and what it draws always
// fits the label inside its insets, unless even a lone "…" is too wide.
#include "printing/bulk_print.h"
#include "printing/label_sheet.h"

#include <cmath>
#include <cstdlib>

using namespace karteko;

namespace {

// A monospace surface whose character width and line height (at 12 pt) come
// from the input, both in proportion to the size.
class MonospaceSurface : public PrintSurface
{
public:
    double charWidth = 1;
    double lineHeight = 1;
    double size = 12;
    void setFont(const QString &, double pointSize, bool) override { size = pointSize; }
    double textWidth(const QString &text) override { return charWidth * size / 12 * double(text.size()); }
    double textHeight(const QString &) override { return lineHeight * size / 12; }
    void drawText(double, double, const QString &) override {}
    void drawLine(double, double, double, double) override {}
    void drawRectangle(const MillimetreRect &, std::optional<RgbColour>) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    if (size < 10)
        return 0;
    LabelGrid grid;
    grid.columns = data[0] % 8;
    grid.rows = data[1] % 16;
    grid.labelWidth = data[2];
    grid.labelHeight = data[3] / 2.0;
    grid.pitchX = grid.labelWidth + data[4] % 8;
    grid.pitchY = grid.labelHeight + data[5] % 8;
    grid.top = data[6] % 32;
    grid.left = data[6] / 32;
    MonospaceSurface surface;
    surface.charWidth = data[7] / 32.0;
    surface.lineHeight = data[8] / 16.0;
    const int entries = data[9] % 64;

    const int perSheet = grid.labelsPerSheet();
    const int first = int(data[4]);
    const QList<PlacedEntry> plan = planPages(BulkLayout::Labels, entries, grid, first);
    if (plan.size() != entries)
        std::abort();
    for (int e = 0; e < plan.size(); ++e) {
        if (plan[e].entry != e || plan[e].label < 0 || (perSheet > 0 && plan[e].label >= perSheet))
            std::abort();
        if (e > 0 && (plan[e].page < plan[e - 1].page ||
                      (plan[e].page == plan[e - 1].page && plan[e].label <= plan[e - 1].label)))
            std::abort();
    }

    if (!isUsableLabelGrid(grid))
        return 0;
    for (int label = 0; label < perSheet; ++label) {
        const MillimetreRect r = labelRect(grid, label);
        if (r.left < 0 || r.top < 0 || r.right > SheetWidth + 1e-6 || r.bottom > SheetHeight + 1e-6)
            std::abort();
    }

    const QByteArray rest(reinterpret_cast<const char *>(data + 10), qsizetype(size - 10));
    QList<QString> lines;
    for (const QByteArray &part : rest.split('\0'))
        if (lines.size() < LinesPerEntry)
            lines.append(QString::fromLatin1(part.left(200)));
    const LabelText text =
        fitLabelText(surface, QStringLiteral("Courier New"), lines, grid.labelWidth, grid.labelHeight);
    if (text.pointSize < 6 || text.pointSize > 12 || std::fmod(text.pointSize * 2, 1.0) != 0)
        std::abort();
    if (text.lines.size() + text.droppedLines != lines.size())
        std::abort();
    if (text.shortened() && text.pointSize != 6)
        std::abort();
    const double width = grid.labelWidth - 2 * LabelInset, height = grid.labelHeight - 2 * LabelInset;
    double block = 0;
    for (const QString &line : text.lines) {
        surface.setFont({}, text.pointSize, false);
        if (surface.textWidth(line) > width + 1e-6 && line != Ellipsis)
            std::abort();
        block += surface.textHeight(line);
    }
    if (block > height + 1e-6)
        std::abort();
    return 0;
}
