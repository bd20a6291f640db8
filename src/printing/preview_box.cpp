/*
 * Keeps an image of what was drawn together with the list of functions that drew it. Painting the
 * widget only copies the image, while a new size makes a new image and replays the list in order.
 */
#include "printing/preview_box.h"

#include "common/units.h"
#include "printing/page_layout.h"
#include "printing/painter_surface.h"

#include <QPaintEvent>
#include <QPainter>

namespace karteko {
namespace {

// The box's pixels are screen pixels of 15 twips, so that its fonts keep
// their size in points against the sheet.
constexpr int DotsPerMetre = 3780; // 96 per inch

} // namespace

PreviewBox::PreviewBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(twips(int(PreviewBoxWidthTwips)), twips(int(PreviewBoxHeightTwips)));
    // paintEvent covers the whole box with the image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    newImage();
}

void PreviewBox::newImage()
{
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2 a box of 300 by 400 gets 600 by 800 pixels, while painters on it still count
    // 300 by 400.
    m_image = QImage(size() * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.setDotsPerMeterX(DotsPerMetre);
    m_image.setDotsPerMeterY(DotsPerMetre);
    m_image.fill(Qt::white);
}

void PreviewBox::clear()
{
    m_drawings.clear();
    m_image.fill(Qt::white);
    update();
}

void PreviewBox::drawOnImage(const std::function<void(PrintSurface &)> &draw)
{
    QPainter painter(&m_image);
    PainterSurface surface(painter, &m_image, PainterSurface::previewMapping(width(), height()));
    draw(surface);
}

void PreviewBox::draw(const std::function<void(PrintSurface &)> &draw)
{
    drawOnImage(draw);
    // The function may run again at a later resize, so what it captures must stay alive until
    // clear().
    m_drawings.append(draw);
    ++m_drawCount;
    update();
}

void PreviewBox::setBoxSize(const QSize &boxSize)
{
    if (boxSize == size() && !boxSize.isEmpty())
        return;
    // At least one pixel each way, as a painter cannot begin on an empty image.
    setFixedSize(boxSize.expandedTo(QSize(1, 1)));
    newImage();
    for (const auto &drawing : std::as_const(m_drawings))
        drawOnImage(drawing);
    update();
}

void PreviewBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), m_image);
}

} // namespace karteko
