#include "printing/print_commands.h"

#include "mainwindow/app_state.h"
#include "mainwindow/main_window.h"
#include "printing/bulk_print_dialog.h"
#include "printing/print_dialog.h"

namespace karteko {

void runPrintAddress(Form1 &window)
{
    AppState &state = window.state();
    const int position = window.selectedPosition();
    const AddressRecord *selected =
        position >= 0 && position < state.current.count() ? &state.current.records[position] : nullptr;
    frmprint dialog(state, selected, &window);
    dialog.exec();
}

QString printSeveralAddressesCaption() { return frmprint5::menuCaption(); }

void runPrintSeveralAddresses(Form1 &window)
{
    frmprint5 dialog(window.state(), &window);
    dialog.exec();
}

} // namespace karteko
