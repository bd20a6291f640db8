#include "mainwindow/envelope_background.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace karteko {

QPixmap drawEnvelopePicture(QSize size, qreal devicePixelRatio, qreal textLeft)
{
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // Dark wood: a warm gradient with grain running across the boards.
    QLinearGradient wood(0, 0, 0, h);
    wood.setColorAt(0.0, QColor(92, 52, 24));
    wood.setColorAt(0.5, QColor(112, 66, 32));
    wood.setColorAt(1.0, QColor(78, 42, 18));
    p.fillRect(QRectF(0, 0, w, h), wood);
    for (int board = 1; board < 4; ++board) {
        p.setPen(QPen(QColor(50, 26, 10, 180), 1.5));
        p.drawLine(QPointF(0, h * board / 4.0), QPointF(w, h * board / 4.0 + 3));
    }
    for (int line = 0; line < 46; ++line) {
        const qreal y0 = line * h / 46.0;
        QPainterPath grain;
        grain.moveTo(0, y0);
        for (int x = 0; x <= int(w); x += 8)
            grain.lineTo(x, y0 + 1.8 * std::sin(x / 37.0 + line * 0.9) + 0.9 * std::sin(x / 11.0 + line));
        const int shade = line % 3 == 0 ? 60 : 40;
        p.setPen(QPen(QColor(shade, shade / 2, 8, 90), line % 5 == 0 ? 1.2 : 0.6));
        p.drawPath(grain);
    }

    // The envelope, turned a little, over the right-hand part of the window.
    // The panel's lines lie on its plain paper right of EnvelopeTextLeft; the
    // sender caption, the stamp and the postcode boxes stay left of it.
    const QRectF body(w * 0.375, h * 0.015, w * 0.62, h * 0.97);
    p.save();
    p.translate(body.center());
    p.rotate(-1.5);
    p.translate(-body.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRect(body.translated(3, 3));
    p.setBrush(QColor(252, 251, 246));
    p.setPen(QPen(QColor(200, 196, 186), 1));
    p.drawRect(body);

    const QColor red(196, 28, 32);
    const qreal left = body.left() + 12;
    const qreal textStart = textLeft >= 0 ? textLeft : w * EnvelopeTextLeft;
    const qreal room = std::max<qreal>(0, textStart - 10 - left); // the width left of the text
    if (room < 40) {                                              // a window so wide that no room is left: plain paper
        p.restore();
        return picture;
    }
    // Sender caption at the top left: a heading bar and three short lines.
    p.setPen(QPen(red, 2.2));
    const qreal sy = body.top() + 14;
    p.drawLine(QPointF(left, sy), QPointF(left + room * 0.45, sy));
    p.setPen(QPen(red, 1));
    for (int i = 1; i <= 3; ++i)
        p.drawLine(QPointF(left, sy + 9 * i), QPointF(left + room * 0.7, sy + 9 * i));
    // A stamp square below it.
    p.setPen(QPen(red, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(left + room - 34, body.top() + body.height() * 0.42, 30, 34));
    // Four postcode boxes at the bottom left.
    p.setPen(QPen(red, 1.1));
    const qreal boxTop = body.bottom() - 26;
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(left + i * 17, boxTop, 14, 17));
    p.restore();
    return picture;
}

EnvelopeBackground::EnvelopeBackground(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void EnvelopeBackground::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picture = QPixmap();
}

void EnvelopeBackground::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull() || m_picture.deviceIndependentSize().toSize() != size())
        m_picture = drawEnvelopePicture(size(), devicePixelRatioF(), m_textLeft);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    // With the keyboard's focus, a frame round the envelope, dashed black on
    // white so that it shows on the wood and on the paper alike.
    if (hasFocus()) {
        const QRectF frame(std::floor(width() * 0.375) - 3, 1, width() - std::floor(width() * 0.375) + 2, height() - 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter.drawRect(frame);
    }
}

void EnvelopeBackground::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

void EnvelopeBackground::setTextLeft(int x)
{
    m_textLeft = x;
    m_picture = QPixmap();
    update();
}

bool EnvelopeBackground::event(QEvent *event)
{
    // A panel line cut to fit shows whole as the tooltip.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QString whole = label->property("wholeText").toString();
            if (label->isVisible() && label->geometry().contains(help->pos()) && whole != label->text()) {
                QToolTip::showText(help->globalPos(), whole, this, label->geometry());
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void EnvelopeBackground::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        if (!QApplication::activePopupWidget())
            emit rightButtonPressed(mapToGlobal(QPoint(width() * 5 / 8, height() / 4)));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EnvelopeBackground::contextMenuEvent(QContextMenuEvent *event)
{
    // A mouse's pop-up opened on the press already.
    if (event->reason() == QContextMenuEvent::Keyboard && !QApplication::activePopupWidget())
        emit rightButtonPressed(mapToGlobal(QPoint(width() * 5 / 8, height() / 4)));
    event->accept();
}

} // namespace karteko
