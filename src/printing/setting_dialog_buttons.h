// The O.K. and Cancel row that the three setting dialogs of printing share.
#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace karteko {

struct OkCancelRow
{
    QPushButton *ok;     // Command1 "&O.K."
    QPushButton *cancel; // Command2 "&Cancel"; rejects the dialog
    QHBoxLayout *row;    // both, side by side and centred
};

// Neither is a default button: Enter presses only the one that has the focus.
OkCancelRow makeOkCancelRow(QDialog *dialog);

} // namespace karteko
