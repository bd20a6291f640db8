#include "printing/button_keys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace karteko {
namespace {

class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (auto *button = qobject_cast<QPushButton *>(watched); button && button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void pressFocusedButtonOnEnter(QDialog *dialog)
{
    auto *filter = new EnterPressesButton(dialog);
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        // A button that is auto-default would be made the dialog's default
        // when it is shown; these buttons answer Enter themselves instead.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(filter);
    }
}

} // namespace karteko
