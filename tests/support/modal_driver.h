// Answers a modal dialog or message box that a test's next call will open.
#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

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

namespace detail {
// The widget type a callback takes: `Form10 *` in `[](Form10 *dialog) {...}`.
template <typename F> struct ModalArgument : ModalArgument<decltype(&std::remove_cvref_t<F>::operator())>
{
};
template <typename C, typename R, typename A> struct ModalArgument<R (C::*)(A) const>
{
    using type = std::remove_pointer_t<A>;
};
template <typename C, typename R, typename A> struct ModalArgument<R (C::*)(A)>
{
    using type = std::remove_pointer_t<A>;
};
} // namespace detail

// Runs `open`, which opens a modal window (a dialog, a message box), and then
// `work` on that window once it takes the keyboard. The window must be of the
// type `work` takes, or the test fails. Whatever `work` leaves open is closed
// (see ModalDriver). True when the window opened and `work` ran on it.
template <typename Open, typename Work> bool driveModal(Open &&open, Work &&work)
{
    using Window = typename detail::ModalArgument<Work>::type;
    bool worked = false;
    const ModalDriver driver([&](QWidget *modal) {
        auto *window = qobject_cast<Window *>(modal);
        QVERIFY2(window, qPrintable(QStringLiteral("the modal window %1 is of another kind").arg(modal->objectName())));
        QVERIFY2(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, 5000),
                 qPrintable(QStringLiteral("the modal window %1 did not take the keyboard").arg(modal->objectName())));
        worked = true;
        work(window);
    });
    open();
    return driver.ran() && worked;
}

} // namespace karteko::test
