// For start-up figures: the process ends as soon as its main window has
// drawn its first frame, so that a whole process from exec to exit is timed.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace karteko::bench {

class QuitAfterFirstFrame : public QObject
{
public:
    explicit QuitAfterFirstFrame(QWidget *window) : QObject(window)
    {
        window->winId(); // the native window exists now
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget window paints while it handles its first expose; the quit
        // is queued behind that.
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed() && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace karteko::bench
