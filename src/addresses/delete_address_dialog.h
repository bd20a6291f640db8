// Form7: the Delete address dialog. Shows the picked entry and deletes it
// after a Yes to the question.
#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace karteko {

class StateViews;

class Form7 : public QDialog
{
    Q_OBJECT
public:
    explicit Form7(StateViews &window);

    // The captions in the chosen language; as designed while none is chosen.
    void ApplyLanguage();

private:
    void Combo1_Click();
    void Command1_Click();
    void showPreview(int picked);

    StateViews &m_window;
    QLabel *Label3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QList<QLabel *> Label1; // the preview rows, lines 0 to 9
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
