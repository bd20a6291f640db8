// Form10: the search dialog. Asks for the search words and whether to look in
// the names only; O.K. runs the find-first walk while the dialog is shown.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace karteko {

class StateViews;

class Form10 : public QDialog
{
    Q_OBJECT
public:
    explicit Form10(StateViews &window);

    // The captions in the chosen language (as designed while none is chosen),
    // and where the check box and the label stand in it.
    void ApplyLanguage();

protected:
    // Cancel and Esc give "Find next word" back the state it had at opening;
    // the title-bar close box leaves it as it is.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Text1_Change();
    void Command1_Click();
    void centreLabel();

    StateViews &m_window;
    bool m_findNextWasEnabled = false;
    bool m_closing = false;

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
