// Form5: the Add address dialog. It leaves the main window usable and puts
// the new entry into the group that is shown when O.K. is pressed.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace karteko {

class StateViews;
class StoredLineEdit;

class Form5 : public QDialog
{
    Q_OBJECT
public:
    explicit Form5(StateViews &window);

    // The captions in the chosen language; as designed while none is chosen.
    void ApplyLanguage();

private:
    void Command1_Click();
    // The line that names the group O.K. adds to, kept current.
    void showTargetGroup();

    StateViews &m_window;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr; // the group the entry goes into
    QList<StoredLineEdit *> Text1;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
