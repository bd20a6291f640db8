/*
 * Watches from a 10 ms timer for a visible modal widget, hands it to the callback and dismisses it
 * if it is still open afterwards. The timer fires inside the modal's own event loop, while the
 * code that opened it is blocked.
 */
#include "support/modal_driver.h"

#include <QApplication>
#include <QDialog>

namespace karteko::test {

ModalDriver::ModalDriver(Callback callback, int deadlineMs) : m_callback(std::move(callback)), m_remainingMs(deadlineMs)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    m_timer.start(10);
}

void ModalDriver::poll()
{
    m_remainingMs -= 10;
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        // With the default 5000 ms the driver gives up after 500 polls.
        if (m_remainingMs <= 0)
            m_timer.stop();
        return;
    }
    // Stopped before the callback, which may run the event loop itself (driveModal waits there)
    // and would otherwise re-enter poll().
    m_timer.stop();
    // The callback may delete the window; the guard then turns null.
    QPointer<QWidget> guard(modal);
    if (!m_ran) {
        m_ran = true;
        m_callback(modal);
    }
    if (guard && guard->isVisible()) {
        if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
            dialog->reject();
        else
            guard->close();
    }
}

} // namespace karteko::test
