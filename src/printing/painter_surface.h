// DrawLayout's surface on a QPainter: the printer (millimetres from the
// printable origin, fonts in points, lines 2 device pixels wide) and the
// preview (the sheet mapped onto the box, fonts shrunk with it).
#pragma once

#include "printing/page_layout.h"

#include <QFont>
#include <QPointF>

class QPaintDevice;
class QPainter;

namespace karteko {

// The substitutes that let the print fonts resolve to a metric-compatible
// monospace where the named fonts are not installed. Safe to call often.
void preparePrintFonts();

// The font DrawLayout asks for.
QFont printFont(const QString &name, double pointSize, bool bold);

class PainterSurface : public PrintSurface
{
public:
    struct Mapping
    {
        double pixelsPerMillimetreX = 1; // device pixels (painter units) per millimetre
        double pixelsPerMillimetreY = 1;
        QPointF originMillimetres; // the millimetre point at the painter's (0, 0)
        double lineWidth = 0;      // in painter units; 0 is one pixel
        double fontScale = 1;
        // Text is set in a font this many times larger and drawn shrunk by as
        // much: a font's size in pixels is whole, and at the preview's few
        // pixels (or the printer's 10 pt at 1200 dpi) that rounding would
        // make text wider than on paper.
        double textMagnification = 1;
    };

    // The painter must be active; text is measured on `metrics`, the device
    // the painter draws on.
    PainterSurface(QPainter &painter, QPaintDevice *metrics, const Mapping &mapping);

    // The printer's mapping: its resolution, the printable origin, 2 pixels.
    static Mapping printerMapping(int resolution);
    // The preview's mapping: (-5, -5) to (205, 292) onto a box of that size.
    static Mapping previewMapping(double boxWidth, double boxHeight);

    double fontScale() const override { return m_mapping.fontScale; }
    void setFont(const QString &name, double pointSize, bool bold) override;
    double textWidth(const QString &text) override;
    double textHeight(const QString &text) override;
    void drawText(double left, double top, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRectangle(const MillimetreRect &rect, std::optional<RgbColour> colour) override;

private:
    QPointF toDevice(double x, double y) const;
    void usePen(std::optional<RgbColour> colour);

    QPainter &m_painter;
    QPaintDevice *m_metrics;
    Mapping m_mapping;
    QFont m_font; // magnified
};

} // namespace karteko
