// Form6: the Modify address dialog. Any line of an entry can be changed; a
// changed name sorts the group again.
#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace karteko {

class StateViews;
class StoredLineEdit;

class Form6 : public QDialog
{
    Q_OBJECT
public:
    explicit Form6(StateViews &window);

    // The captions in the chosen language; as designed while none is chosen.
    void ApplyLanguage();

private:
    void Combo1_Click();
    void Command1_Click();

    StateViews &m_window;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QList<StoredLineEdit *> Text1;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
