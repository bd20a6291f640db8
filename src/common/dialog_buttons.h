// The O.K. and Cancel pair of a dialog, and buttons that Enter presses only
// while they have the focus.
#pragma once

#include <QList>

class QDialog;
class QPushButton;

namespace karteko {

// The O.K. and Cancel pair of a dialog, created in this order (the tab order):
// Command1 "&O.K." and Command2 "&Cancel", which rejects the dialog. Where the
// two stand is the dialog's own.
struct OkCancelButtons
{
    QPushButton *ok;
    QPushButton *cancel;
};
OkCancelButtons makeOkCancelButtons(QDialog *dialog);

// No button is the default button, not even after the dialog is shown (a
// dialog would otherwise make its first auto-default button the default, and
// Enter in a drop-down list would press it); Enter presses a button only while
// it has the focus.
void noDefaultButton(const QList<QPushButton *> &buttons);

} // namespace karteko
