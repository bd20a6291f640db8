/*
 * Sends key events through QTest, to the widget the caller names or else to the one keyTarget()
 * finds.
 */
#include "support/keyboard.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace karteko::test {

QWidget *keyTarget()
{
    QWidget *widget = QApplication::focusWidget();
    return widget ? widget : QApplication::activeWindow();
}

QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = keyTarget();
    if (!target) {
        QTest::qFail("no widget takes the keys", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // The target is looked up again for each letter, so when one letter moves the focus, the
        // next goes to the new widget.
        QWidget *target = widget ? widget : keyTarget();
        if (!target) {
            QTest::qFail("no widget takes the keys", __FILE__, __LINE__);
            return;
        }
        // keyClick takes a plain char, so only codes below 0x80 go that way; 'é' (0xE9) is sent as
        // text with an unknown key.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void type(const QString &text)
{
    type(nullptr, text);
}

bool becomesActive(QWidget *window, int timeoutMs)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, timeoutMs);
}

bool activate(QWidget *window, int timeoutMs)
{
    window->activateWindow();
    return becomesActive(window, timeoutMs);
}

} // namespace karteko::test
