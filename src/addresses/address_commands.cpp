/*
 * Opens the three address dialogs from the main window. Adding runs beside the main window and is
 * limited to one dialog, while modifying and deleting run modally and need a group with at least
 * one entry.
 */
#include "addresses/address_commands.h"

#include "addresses/add_address_dialog.h"
#include "addresses/delete_address_dialog.h"
#include "addresses/modify_address_dialog.h"
#include "book/address_book.h"
#include "common/state_views.h"

#include <QWidget>

namespace karteko {
namespace {
// The key under which the window remembers the open dialog; lookup and registration must use the
// same one.
const QString AddDialogKind = QStringLiteral("add");
} // namespace

void runAddAddress(StateViews &window)
{
    // One Add address dialog at a time: a second command brings it forward.
    if (QWidget *open = window.openModeless(AddDialogKind)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    auto *dialog = new Form5(window);
    // Nothing here keeps the pointer after showing, so closing the dialog has to free it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    window.rememberModeless(AddDialogKind, dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void runModifyAddress(StateViews &window)
{
    if (window.book().shownTable().count() == 0)
        return;
    Form6 dialog(window);
    dialog.exec();
}

void runDeleteAddress(StateViews &window)
{
    if (window.book().shownTable().count() == 0)
        return;
    Form7 dialog(window);
    dialog.exec();
}

} // namespace karteko
