// Picture1: the print dialog's preview, a white box that keeps what was drawn
// on it and shows the whole A4 sheet, (-5, -5) to (205, 292) millimetres. Its
// size is the designed one unless set: a box set to another size draws again
// what it showed.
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
    // Gives the box another size; what was drawn since the last clear is
    // drawn again at that size.
    void setBoxSize(const QSize &size);

    // What the box shows, in the screen's device pixels.
    const QImage &image() const { return m_image; }
    // How often the box has been drawn on since it was made.
    int drawCount() const { return m_drawCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void newImage();
    void drawOnImage(const std::function<void(PrintSurface &)> &draw);

    QImage m_image;
    QList<std::function<void(PrintSurface &)>> m_drawings; // since the last clear
    int m_drawCount = 0;
};

} // namespace karteko
