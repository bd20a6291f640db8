// Form4: the Rename group dialog. The user picks a user group and types its
// new name; the catalogue is sorted again and the renamed group is shown.
#pragma once

#include "groups/group_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace karteko {

class Form4 : public GroupDialog
{
    Q_OBJECT
public:
    explicit Form4(StateViews &window);

    // Every caption in the chosen language (as designed while none is chosen).
    void ApplyLanguage();

private:
    void updateOk(); // Combo1_Click and Text1_Change
    void Command1_Click();

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
};

} // namespace karteko
