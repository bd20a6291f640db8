// Image1: the main window's background, an envelope lying at a slant on a
// wooden surface, drawn in code.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace karteko {

class EnvelopeBackground : public QWidget
{
    Q_OBJECT
public:
    explicit EnvelopeBackground(QWidget *parent = nullptr);

signals:
    void rightButtonPressed(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_picture;
};

// The picture itself, at any size.
QPixmap drawEnvelopePicture(QSize size, qreal devicePixelRatio = 1.0);

} // namespace karteko
