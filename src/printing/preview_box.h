// Picture1: the print dialog's preview, a white box that keeps what was drawn
// on it and shows the whole A4 sheet, (-5, -5) to (205, 292) millimetres.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace karteko {

class PrintSurface;

class PreviewBox : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewBox(QWidget *parent = nullptr);

    // Wipes the box white.
    void clear();
    // Runs `draw` on the box's surface and shows the result.
    void draw(const std::function<void(PrintSurface &)> &draw);

    // What the box shows, in the screen's device pixels.
    const QImage &image() const { return m_image; }
    // How often the box has been drawn on since it was made.
    int drawCount() const { return m_drawCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    int m_drawCount = 0;
};

} // namespace karteko
