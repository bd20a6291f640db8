#include "printing/print_commands.h"

#include "mainwindow/app_state.h"
#include "mainwindow/main_window.h"
#include "printing/bulk_print_dialog.h"
#include "printing/print_dialog.h"

#include <optional>

namespace karteko {

void runPrintAddress(Form1 &window)
{
    AppState &state = window.state();
    const int position = window.selectedPosition();
    std::optional<AddressRecord> entry;
    if (position >= 0 && position < state.current.count())
        entry = state.current.record(position);
    frmprint dialog(state, entry ? &*entry : nullptr, &window);
    dialog.exec();
}

QString printSeveralAddressesCaption() { return frmprint5::menuCaption(); }

void runPrintSeveralAddresses(Form1 &window)
{
    frmprint5 dialog(window.state(), &window);
    dialog.exec();
}

} // namespace karteko
