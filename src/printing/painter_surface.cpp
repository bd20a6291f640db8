/*
 * Carries drawing in millimetres over to a QPainter that the caller owns and keeps active. A
 * Mapping holds all that differs between printer and preview, and each coordinate passes through
 * its origin and scale. Text is measured and drawn in an enlarged font whose factor is divided out
 * again, so setFont has to come before any text call.
 */
#include "printing/painter_surface.h"

#include "common/units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace karteko {

void preparePrintFonts()
{
    static const QStringList monospaces{QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS")};
    for (const char *family : {"Courier New", "Courier New CE"}) {
        const QString name = QLatin1String(family);
        // Substitutes already registered are skipped, so repeated calls do not make the list
        // longer.
        const QStringList present = QFont::substitutes(name);
        for (const QString &substitute : monospaces)
            if (!present.contains(substitute))
                QFont::insertSubstitution(name, substitute);
    }
}

QFont printFont(const QString &name, double pointSize, bool bold)
{
    QFont font(name);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

PainterSurface::PainterSurface(QPainter &painter, QPaintDevice *metrics, const Mapping &mapping)
    : m_painter(painter), m_metrics(metrics), m_mapping(mapping)
{
    preparePrintFonts();
    usePen(std::nullopt);
    m_painter.setBrush(Qt::NoBrush);
}

PainterSurface::Mapping PainterSurface::printerMapping(int resolution)
{
    Mapping mapping;
    // At 1200 dpi this is about 47.24 pixels per millimetre. The origin stays at (0, 0), since the
    // painter starts at the printable corner.
    mapping.pixelsPerMillimetreX = mapping.pixelsPerMillimetreY = resolution / 25.4;
    mapping.lineWidth = 2;
    mapping.textMagnification = 16;
    return mapping;
}

PainterSurface::Mapping PainterSurface::previewMapping(double boxWidth, double boxHeight)
{
    Mapping mapping;
    mapping.pixelsPerMillimetreX = boxWidth / 210.0;
    mapping.pixelsPerMillimetreY = boxHeight / 297.0;
    // Shifts the sheet's corner to the box's corner: x = -5 lands on 0, and x = 205 on (205 + 5) *
    // boxWidth / 210, the right edge.
    mapping.originMillimetres = QPointF(-5, -5);
    mapping.lineWidth = 0;
    mapping.fontScale = previewFontScale(boxHeight * TwipsPerPixel);
    mapping.textMagnification = 64;
    return mapping;
}

void PainterSurface::setFont(const QString &name, double pointSize, bool bold)
{
    // The mapping's fontScale is not applied here; the caller must already have worked it into
    // `pointSize`.
    m_font = printFont(name, pointSize * m_mapping.textMagnification, bold);
}

double PainterSurface::textWidth(const QString &text)
{
    const double width = QFontMetricsF(m_font, m_metrics).horizontalAdvance(text) / m_mapping.textMagnification;
    return width / m_mapping.pixelsPerMillimetreX;
}

double PainterSurface::textHeight(const QString &)
{
    const double height = QFontMetricsF(m_font, m_metrics).height() / m_mapping.textMagnification;
    return height / m_mapping.pixelsPerMillimetreY;
}

void PainterSurface::drawText(double left, double top, const QString &text)
{
    // QPainter places text by its baseline, while `top` is the upper edge, hence the step down by
    // the ascent. It is in magnified units because the painter is scaled by then: at 64 times, an
    // ascent of 640 moves the text 10 pixels.
    const double ascent = QFontMetricsF(m_font, m_metrics).ascent();
    m_painter.save();
    m_painter.translate(toDevice(left, top));
    m_painter.scale(1 / m_mapping.textMagnification, 1 / m_mapping.textMagnification);
    m_painter.setFont(m_font);
    m_painter.drawText(QPointF(0, ascent), text);
    m_painter.restore();
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    usePen(std::nullopt);
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void PainterSurface::drawRectangle(const MillimetreRect &rect, std::optional<RgbColour> colour)
{
    usePen(colour);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(toDevice(rect.left, rect.top), toDevice(rect.right, rect.bottom)));
    usePen(std::nullopt);
}

QPointF PainterSurface::toDevice(double x, double y) const
{
    return {(x - m_mapping.originMillimetres.x()) * m_mapping.pixelsPerMillimetreX,
            (y - m_mapping.originMillimetres.y()) * m_mapping.pixelsPerMillimetreY};
}

void PainterSurface::usePen(std::optional<RgbColour> colour)
{
    const QColor penColour = colour ? QColor(colour->red, colour->green, colour->blue) : QColor(Qt::black);
    QPen pen(penColour);
    pen.setWidthF(m_mapping.lineWidth);
    // Flat caps end a stroke exactly at its end points, and mitred joins keep the corners of
    // rectangles square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

} // namespace karteko
