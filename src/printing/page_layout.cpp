/*
 * Draws an envelope's addressee and sender lines on a PrintSurface, with positions in millimetres.
 * The print mode selects the reference points and either a template to fold or an outline for the
 * preview. DrawLayout goes over the addressee lines twice, first to measure the block and then to
 * draw it centred, because the position of the first line depends on the size of all. Heights and
 * line tops are kept as 16-bit whole millimetres through wholeMillimetres.
 */
#include "printing/page_layout.h"

#include <cmath>
#include <limits>

namespace karteko {
namespace {

constexpr double TwipsPerMillimetre = 1440.0 / 25.4;
constexpr double SheetHeightMillimetres = 297;
constexpr double BandHeight = 60;
constexpr int MinimumBlockWidth = 70;
constexpr int SpaceUnderName = 5;
constexpr int SpaceUnderLine = 2;

int spaceUnder(int line)
{
    return line == 0 ? SpaceUnderName : SpaceUnderLine;
}

// The fold at 152 divides the body, 35 to 267, into 117 mm above and 115 mm below. The side flaps
// join the lower part; the edge each flap shares with the body is already drawn by the rectangle.
void drawEnvelopeTemplate(PrintSurface &surface)
{
    surface.drawRectangle({20, 35, 180, 267}, std::nullopt); // the body
    surface.drawLine(20, 152, 180, 152);                     // the fold
    surface.drawLine(20, 35, 40, 15);                        // the top flap
    surface.drawLine(40, 15, 160, 15);
    surface.drawLine(160, 15, 180, 35);
    surface.drawLine(20, 152, 5, 167); // the left flap
    surface.drawLine(5, 167, 5, 252);
    surface.drawLine(5, 252, 20, 267);
    surface.drawLine(180, 152, 195, 167); // the right flap
    surface.drawLine(195, 167, 195, 252);
    surface.drawLine(195, 252, 180, 267);
}

} // namespace

LayoutReference layoutReference(std::uint8_t printMode)
{
    switch (printMode) {
    case 0:
        return {170, 81, 30, 45};
    case 1:
        return {180, 71, 5, 5};
    case 2:
        return {145, 41, 5, 5};
    case 3:
        return {170, 41, 30, 5};
    case 4:
        return {195, 41, 55, 5};
    // An unknown mode also has no outline, but DrawLayout still draws its text, from these default
    // values.
    default:
        return {};
    }
}

std::optional<MillimetreRect> envelopeOutline(std::uint8_t printMode)
{
    switch (printMode) {
    case 1:
        return MillimetreRect{-5, -5, 204, 161};
    case 2:
        return MillimetreRect{-5, -5, 155, 110};
    case 3:
        return MillimetreRect{20, -5, 180, 110};
    case 4:
        return MillimetreRect{45, -5, 204, 110};
    // Mode 0 ends here as well; DrawLayout draws the template for it instead.
    default:
        return std::nullopt;
    }
}

double previewFontScale(double boxHeightTwips)
{
    // The ratio of the box to an A4 sheet's height of about 16838 twips: a box 8419 twips high
    // gives about 0.5.
    return boxHeightTwips / (SheetHeightMillimetres * TwipsPerMillimetre);
}

QString printFontName(const QString &languageCode)
{
    return languageCode == u"E" ? QStringLiteral("Courier New") : QStringLiteral("Courier New CE");
}

std::int16_t wholeMillimetres(double value)
{
    if (std::isnan(value))
        return 0;
    double whole = std::floor(value);
    const double fraction = value - whole;
    // A half goes to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2. The
    // test is for != 0 because fmod gives -1 for a negative odd number.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    // Clamped before the cast, since converting a double outside the 16-bit range is undefined.
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    if (whole < lowest)
        return std::numeric_limits<std::int16_t>::min();
    if (whole > highest)
        return std::numeric_limits<std::int16_t>::max();
    return std::int16_t(whole);
}

void DrawLayout(PrintSurface &surface, bool forPrinter, const PrintSettings &print, const QString &languageCode)
{
    // The surface's own font scale applies to the preview alone; print uses the true point sizes.
    const double scale = forPrinter ? 1.0 : surface.fontScale();
    const QString fontName = printFontName(languageCode);
    const LayoutReference reference = layoutReference(print.printMode);

    if (print.printMode == 0)
        drawEnvelopeTemplate(surface);
    else if (!forPrinter)
        if (const auto outline = envelopeOutline(print.printMode))
            surface.drawRectangle(*outline, EnvelopeOutlineColour);

    // The addressee block's width and height in whole millimetres.
    std::int16_t width = 0;
    std::int16_t height = 0;
    for (int i = 0; i < AddresseeLineCount; ++i) {
        if (!print.addresseePrint[size_t(i)])
            continue;
        const QString &line = print.addresseeLines[size_t(i)];
        surface.setFont(fontName, AddresseePointSize * scale, i == 0);
        const double lineWidth = surface.textWidth(line);
        if (lineWidth > width)
            width = wholeMillimetres(lineWidth);
        // Rounded after the line height and again after the gap, as in the drawing loop below. Two
        // lines of 4.3 mm give 4 + 5 = 9, then 13 + 2 = 15; the gap under the last line counts
        // too.
        height = wholeMillimetres(wholeMillimetres(height + surface.textHeight(line)) + spaceUnder(i));
    }
    // Blocks up to 70 mm wide thus share one axis, 35 mm left of addresseeRight.
    if (width < MinimumBlockWidth)
        width = MinimumBlockWidth;

    // Line by line, the addressee line first, then the sender line of the
    // same index.
    const double axis = reference.addresseeRight - width / 2.0;
    // Centres the block in the 60 mm band: a height of 15 and a bandTop of 41 give 22.5 + 41 =
    // 63.5, rounded to 64. A block higher than the band starts above it.
    std::int16_t top = wholeMillimetres((BandHeight - height) / 2.0 + reference.bandTop);
    std::int16_t senderTop = std::int16_t(reference.senderTop);
    for (int i = 0; i < AddresseeLineCount; ++i) {
        if (print.addresseePrint[size_t(i)]) {
            const QString &line = print.addresseeLines[size_t(i)];
            surface.setFont(fontName, AddresseePointSize * scale, i == 0);
            surface.drawText(axis - surface.textWidth(line) / 2.0, top, line);
            top = wholeMillimetres(wholeMillimetres(top + surface.textHeight(line)) + spaceUnder(i));
        }
        // Sender lines do not depend on addresseePrint, and an empty one still moves senderTop
        // down by its measured height.
        if (i < SenderLineCount) {
            const QString &line = print.senderLines[size_t(i)];
            surface.setFont(fontName, SenderPointSize * scale, false);
            surface.drawText(reference.senderLeft, senderTop, line);
            senderTop = wholeMillimetres(senderTop + surface.textHeight(line));
        }
    }
}

} // namespace karteko
