#include "printing/print_commands.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/state_views.h"
#include "printing/bulk_print_dialog.h"
#include "printing/print_dialog.h"

#include <optional>

namespace karteko {

void runPrintAddress(StateViews &window)
{
    // The selected entry as the shown table holds it; when its file changed
    // on disk meanwhile, the list is read again and the user chooses again.
    AddressBook &book = window.book();
    if (book.selectedEntry() && !book.shownGroupAsRead()) {
        window.reportFailedSave(&window.widget(), SaveOutcome::ChangedOnDisk);
        return;
    }
    const std::optional<AddressRecord> entry = book.selectedEntry();
    frmprint dialog(window.state(), entry ? &*entry : nullptr, &window.widget());
    dialog.exec();
}

QString printSeveralAddressesCaption(const AppState &state)
{
    return frmprint5::menuCaption(state);
}

void runPrintSeveralAddresses(StateViews &window)
{
    frmprint5 dialog(window);
    dialog.exec();
}

} // namespace karteko
