// What the three group dialogs share: the main window they change, their
// O.K. and Cancel buttons (O.K. disabled until a name is given or chosen),
// their look and frame, and the keys.
#pragma once

#include "common/ok_cancel_dialog.h"

class QBoxLayout;

namespace karteko {

class GroupDialog : public OkCancelDialog
{
    Q_OBJECT
public:
    explicit GroupDialog(StateViews &window) : OkCancelDialog(window) {}

protected:
    // The O.K. and Cancel row, O.K. disabled.
    void addButtons(QBoxLayout *layout);
};

} // namespace karteko
