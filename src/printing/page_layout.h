// The printed page: the five layouts and DrawLayout, which draws the page
// onto any surface that can set a font, measure and draw text, lines and
// rectangles in millimetres. The preview and the printer both draw through
// it, so they agree to the tenth of a millimetre.
#pragma once

#include "printing/print_settings.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace karteko {

struct RgbColour
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const RgbColour &) const = default;
};

// The envelope outline that the preview of layouts 1 to 4 shows.
inline constexpr RgbColour EnvelopeOutlineColour{100, 100, 150};

// A rectangle in millimetres, corner to corner.
struct MillimetreRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const MillimetreRect &) const = default;
};

// Where a layout puts its blocks, in millimetres: the addressee block ends at
// `addresseeRight` and is centred in a 60 mm band from `bandTop`; the sender
// block starts at (`senderLeft`, `senderTop`). A number that is no layout
// has all four at 0.
struct LayoutReference
{
    int addresseeRight = 0;
    int bandTop = 0;
    int senderLeft = 0;
    int senderTop = 0;
    bool operator==(const LayoutReference &) const = default;
};

LayoutReference layoutReference(std::uint8_t printMode);

// The envelope rectangle of layouts 1 to 4 (preview only); none otherwise.
std::optional<MillimetreRect> envelopeOutline(std::uint8_t printMode);

// The designed size of the preview box, in twips (1/1440 inch).
inline constexpr double PreviewBoxWidthTwips = 2641;
inline constexpr double PreviewBoxHeightTwips = 3735;

// The factor that shrinks the fonts in a preview box of that height so that
// the text keeps its proportion to the 297 mm sheet.
double previewFontScale(double boxHeightTwips = PreviewBoxHeightTwips);

inline constexpr double AddresseePointSize = 12;
inline constexpr double SenderPointSize = 10;

// "Courier New" for English, "Courier New CE" for every other code.
QString printFontName(const QString &languageCode);

// To the nearest whole millimetre, a half to the even neighbour, held in
// 16 bits (a value beyond them stops at the nearest end).
std::int16_t wholeMillimetres(double value);

// What DrawLayout draws on. Coordinates are millimetres, x to the right and
// y downwards from the printable origin.
class PrintSurface
{
public:
    virtual ~PrintSurface() = default;

    // The factor for the font sizes when drawing the preview.
    virtual double fontScale() const { return 1.0; }

    virtual void setFont(const QString &name, double pointSize, bool bold) = 0;
    virtual double textWidth(const QString &text) = 0;  // in the current font
    virtual double textHeight(const QString &text) = 0; // one line, also for ""
    virtual void drawText(double left, double top, const QString &text) = 0;
    // Straight strokes in the surface's foreground colour.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // An outline, in the foreground colour when no colour is given.
    virtual void drawRectangle(const MillimetreRect &rect, std::optional<RgbColour> colour) = 0;
};

// Draws the page: the outline of the layout (the envelope template of
// layout 0 always, the envelope rectangle of layouts 1 to 4 only when not
// for the printer), then the addressee and sender lines. It never clears.
void DrawLayout(PrintSurface &surface, bool forPrinter, const PrintSettings &print, const QString &languageCode);

} // namespace karteko
