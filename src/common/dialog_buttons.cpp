/*
 * Builds a dialog's button pair and replaces Qt's default-button handling with a key filter on
 * each button. Clicking Cancel is wired to reject here, while the O.K. click is left for the
 * caller to connect.
 */
#include "common/dialog_buttons.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace karteko {
namespace {

// Enter on a focused button presses it; nowhere else does Enter press one.
class PressOnEnter : public QObject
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
        // Consumed even if nothing was clicked, so the Enter does not travel on to the dialog.
        return true;
    }
};

} // namespace

OkCancelButtons makeOkCancelButtons(QDialog *dialog)
{
    OkCancelButtons buttons{new QPushButton(QStringLiteral("&O.K."), dialog),
                            new QPushButton(QStringLiteral("&Cancel"), dialog)};
    buttons.ok->setObjectName(QStringLiteral("Command1"));
    buttons.cancel->setObjectName(QStringLiteral("Command2"));
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void noDefaultButton(const QList<QPushButton *> &buttons)
{
    for (QPushButton *button : buttons) {
        // The property marks a button already handled, so a repeated call adds no second filter.
        if (button->property("karteko_pressOnEnter").toBool())
            continue;
        button->setProperty("karteko_pressOnEnter", true);
        button->setAutoDefault(false);
        button->setDefault(false);
        // The button owns its filter, which goes when the button does.
        button->installEventFilter(new PressOnEnter(button));
    }
}

} // namespace karteko
