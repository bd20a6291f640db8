#include "common/focus_return.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace karteko {
namespace {

// Watches every window of the program for a dialog that closes.
class FocusReturn : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->parentWidget())
            return false;
        const QPointer<QWidget> opener = dialog->parentWidget()->window();
        // Once the window manager has seen the dialog go, and once more a
        // moment later if no window of the program has the keyboard by then.
        QTimer::singleShot(0, opener, [opener] { activateOpener(opener); });
        QTimer::singleShot(150, opener, [opener] {
            if (!QApplication::activeWindow())
                activateOpener(opener);
        });
        return false;
    }
};

} // namespace

void returnFocusToOpeners()
{
    static QPointer<FocusReturn> installed;
    if (installed || !qApp)
        return;
    installed = new FocusReturn(qApp);
    qApp->installEventFilter(installed);
}

void activateOpener(QWidget *window)
{
    if (!window || !window->isVisible() || window->isMinimized() || QApplication::activePopupWidget())
        return;
    // A modal window still open keeps the keyboard: the program's own one
    // above the opener, if it lost it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window && modal->isVisible()) {
        if (!QApplication::activeWindow()) {
            modal->raise();
            modal->activateWindow();
        }
        return;
    }
    window->raise();
    window->activateWindow();
}

} // namespace karteko
