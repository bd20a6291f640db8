/*
 * Gives derived dialogs a common look, a button row and access to the state and address book of
 * the window they open over. That window is kept by reference and must outlive the dialog. The
 * dialog's layout has to be set before finishAndCentre, which uses it unchecked.
 */
#include "common/ok_cancel_dialog.h"

#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/state_views.h"
#include "common/window_placement.h"

#include <QBoxLayout>
#include <QPushButton>

namespace karteko {

OkCancelDialog::OkCancelDialog(StateViews &window) : QDialog(&window.widget()), m_window(window)
{
    applyDialogLook(this);
    setFixedDialogFrame(this);
    setModal(true);
}

AppState &OkCancelDialog::state() const
{
    return m_window.state();
}

AddressBook &OkCancelDialog::book() const
{
    return m_window.book();
}

void OkCancelDialog::addButtons(QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    const OkCancelButtons buttons = makeOkCancelButtons(this);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    noDefaultButton({Command1, Command2});
    // A minimum, so longer captions can still widen a button: at 7 pixels a character it is 98
    // pixels.
    for (QPushButton *button : {Command1, Command2})
        button->setMinimumWidth(button->fontMetrics().averageCharWidth() * 14);
    row->addStretch(1);
    row->addWidget(Command1);
    row->addSpacing(fontMetrics().averageCharWidth() * 2);
    row->addWidget(Command2);
    row->addStretch(1);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(row);
}

void OkCancelDialog::finishAndCentre()
{
    // The size is settled first, because centring depends on it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    centreOnScreen(this);
}

} // namespace karteko
