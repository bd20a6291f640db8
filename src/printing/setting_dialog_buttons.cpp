/*
 * Makes the O.K. and Cancel pair, gives both the same look and size, and places them in a centred
 * row.
 */
#include "printing/setting_dialog_buttons.h"

#include "common/dialog_buttons.h"
#include "common/dialog_look.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace karteko {

OkCancelRow makeOkCancelRow(QDialog *dialog)
{
    const OkCancelButtons pair = makeOkCancelButtons(dialog);
    // The row is made without a parent: the caller must add it to the dialog's layout, which then
    // owns it.
    OkCancelRow buttons{pair.ok, pair.cancel, new QHBoxLayout};
    for (QPushButton *button : {buttons.ok, buttons.cancel}) {
        button->setFont(programFont());
        button->setFixedSize(100, 25);
    }
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    buttons.row->addStretch(1);
    noDefaultButton({buttons.ok, buttons.cancel});
    return buttons;
}

} // namespace karteko
