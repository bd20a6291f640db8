#include "printing/preview_box.h"

#include "mainwindow/window_position.h"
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.setDotsPerMeterX(DotsPerMetre);
    m_image.setDotsPerMeterY(DotsPerMetre);
    m_image.fill(Qt::white);
}

void PreviewBox::clear()
{
    m_image.fill(Qt::white);
    update();
}

void PreviewBox::draw(const std::function<void(PrintSurface &)> &draw)
{
    {
        QPainter painter(&m_image);
        PainterSurface surface(painter, &m_image, PainterSurface::previewMapping(m_image.width(), m_image.height()));
        draw(surface);
    }
    ++m_drawCount;
    update();
}

void PreviewBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

} // namespace karteko
