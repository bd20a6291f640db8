// Form3: the Delete group dialog. The user picks a user group; after a Yes to
// the question the group leaves the catalogue and its data file is deleted.
#pragma once

#include "groups/group_dialog.h"

class QComboBox;
class QLabel;

namespace karteko {

class Form3 : public GroupDialog
{
    Q_OBJECT
public:
    explicit Form3(StateViews &window);

    // Every caption in the chosen language (as designed while none is chosen).
    void ApplyLanguage();

private:
    void Combo1_Click();
    void Command1_Click();

    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;
};

} // namespace karteko
