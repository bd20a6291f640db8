#include "printing/print_commands.h"

#include "common/app_state.h"
#include "common/state_views.h"
#include "printing/bulk_print_dialog.h"
#include "printing/print_dialog.h"

#include <optional>

namespace karteko {

void runPrintAddress(StateViews &window)
{
    AppState &state = window.state();
    const int position = window.selectedPosition();
    std::optional<AddressRecord> entry;
    if (position >= 0 && position < state.current.count())
        entry = state.current.record(position);
    frmprint dialog(state, entry ? &*entry : nullptr, &window.widget());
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
