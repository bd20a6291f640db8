// A drawing surface that remembers what was drawn on it, with text measured
// by a model of the font (by default the published metrics of a Courier
// New-compatible monospace), so that page geometry can be checked exactly.
#pragma once

#include "printing/page_layout.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace karteko::test {

struct FontState
{
    QString name;
    double pointSize = 0;
    bool bold = false;
};

struct DrawnItem
{
    enum class Kind { Text, Line, Rectangle };
    Kind kind = Kind::Text;
    FontState font;        // for text
    QString text;          // for text
    double x1 = 0, y1 = 0; // text: its top-left corner
    double x2 = 0, y2 = 0;
    std::optional<RgbColour> colour; // rectangles
};

// Millimetres per point.
inline constexpr double MillimetresPerPoint = 25.4 / 72.0;
// Courier New and its metric twins: every glyph advances 1229/2048 em; a
// line is 2320/2048 em high (ascent 1705 plus descent 615).
inline constexpr double CourierAdvance = 1229.0 / 2048.0;
inline constexpr double CourierHeight = 2320.0 / 2048.0;
inline constexpr double CourierAscent = 1705.0 / 2048.0;

inline double courierWidth(const FontState &font, const QString &text)
{
    return text.size() * CourierAdvance * font.pointSize * MillimetresPerPoint;
}
inline double courierHeight(const FontState &font, const QString &)
{
    return CourierHeight * font.pointSize * MillimetresPerPoint;
}

class RecordingSurface : public PrintSurface
{
public:
    using Measure = std::function<double(const FontState &, const QString &)>;

    Measure widthOf = courierWidth;
    Measure heightOf = courierHeight;
    double scale = 1.0;
    FontState font;
    QList<DrawnItem> items;

    double fontScale() const override { return scale; }
    void setFont(const QString &name, double pointSize, bool bold) override { font = {name, pointSize, bold}; }
    double textWidth(const QString &text) override { return widthOf(font, text); }
    double textHeight(const QString &text) override { return heightOf(font, text); }
    void drawText(double left, double top, const QString &text) override
    {
        items.append({DrawnItem::Kind::Text, font, text, left, top, 0, 0, std::nullopt});
    }
    void drawLine(double x1, double y1, double x2, double y2) override
    {
        items.append({DrawnItem::Kind::Line, {}, {}, x1, y1, x2, y2, std::nullopt});
    }
    void drawRectangle(const MillimetreRect &r, std::optional<RgbColour> colour) override
    {
        items.append({DrawnItem::Kind::Rectangle, {}, {}, r.left, r.top, r.right, r.bottom, colour});
    }

    QList<DrawnItem> ofKind(DrawnItem::Kind kind) const
    {
        QList<DrawnItem> found;
        for (const DrawnItem &item : items)
            if (item.kind == kind)
                found.append(item);
        return found;
    }
    QList<DrawnItem> texts() const { return ofKind(DrawnItem::Kind::Text); }
};

} // namespace karteko::test
