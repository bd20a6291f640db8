// A dialog that changes the address book through the window it opens over:
// the program's look and fixed frame, modal, and an O.K. and Cancel row.
#pragma once

#include <QDialog>

class QBoxLayout;
class QPushButton;

namespace karteko {

class AddressBook;
class StateViews;
struct AppState;

class OkCancelDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OkCancelDialog(StateViews &window);

    QPushButton *Command1 = nullptr; // O.K.
    QPushButton *Command2 = nullptr; // Cancel

protected:
    AppState &state() const;
    // The address book the dialog changes, through its intents.
    AddressBook &book() const;

    // O.K. ("&O.K.") and Cancel ("&Cancel") side by side, O.K. on the left,
    // centred at the bottom of `layout`. Neither is a default button.
    void addButtons(QBoxLayout *layout);

    // Fixed size, then centred on the screen.
    void finishAndCentre();

    StateViews &m_window;
};

} // namespace karteko
