// What the three group dialogs share: the main window they change, their
// O.K. and Cancel buttons, their look and frame, and the keys.
#pragma once

#include <QDialog>

class QBoxLayout;
class QPushButton;

namespace karteko {

class StateViews;
struct AppState;

class GroupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GroupDialog(StateViews &window);

protected:
    AppState &state() const;

    // O.K. ("&O.K.", disabled) and Cancel ("&Cancel") side by side, O.K. on the
    // left, at the bottom of `layout`. Neither is a default button.
    void addButtons(QBoxLayout *layout);

    // Fixed size, then centred on the screen.
    void finishAndCentre();

    StateViews &m_window;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
