// Answers a modal dialog or message box that a test's next call will open.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace karteko::test {

// Created before the blocking call: polls for the active modal widget, runs
// the callback on it once, and closes it if the callback did not, so that a
// failing check never leaves a test hanging. `ran()` tells whether it ran.
class ModalDriver : public QObject
{
public:
    using Callback = std::function<void(QWidget *modal)>;
    explicit ModalDriver(Callback callback, int deadlineMs = 5000);
    bool ran() const { return m_ran; }

private:
    void poll();
    Callback m_callback;
    QTimer m_timer;
    int m_remainingMs;
    bool m_ran = false;
};

} // namespace karteko::test
