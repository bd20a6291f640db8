// Image1: the main window's background, an envelope lying at a slant on a
// wooden surface, drawn in code. It takes the focus, so that the panel's
// pop-up opens from the keyboard too (the Menu key, Shift+F10).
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
    // A right press, or the pop-up asked for from the keyboard.
    void rightButtonPressed(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public:
    // Where the panel's text begins, in pixels from the left.
    void setTextLeft(int x);

private:
    QPixmap m_picture;
    int m_textLeft = -1;
};

// The picture itself, at any size. Its rules, boxes and stamp lie left of
// `textLeft` (pixels; by default EnvelopeTextLeft, a share of the width),
// where the panel shows no text.
inline constexpr qreal EnvelopeTextLeft = 0.62;
QPixmap drawEnvelopePicture(QSize size, qreal devicePixelRatio = 1.0, qreal textLeft = -1);

} // namespace karteko
