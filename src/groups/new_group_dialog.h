// Form2: the New group dialog. The user names a new, empty user group; it is
// added to the catalogue and shown at once.
#pragma once

#include "groups/group_dialog.h"

class QLabel;
class QLineEdit;

namespace karteko {

class Form2 : public GroupDialog
{
    Q_OBJECT
public:
    static constexpr int NameLimit = 26;

    explicit Form2(StateViews &window);

    // Every caption in the chosen language (as designed while none is chosen).
    void ApplyLanguage();

private:
    void Text1_Change();
    void Command1_Click();

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
};

} // namespace karteko
