// frmprint2: which addressee lines this print uses, and their text.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace karteko {

struct AppState;

class frmprint2 : public QDialog
{
    Q_OBJECT
public:
    explicit frmprint2(AppState &state, QWidget *parent = nullptr);

    void ApplyLanguage();

private:
    void Command1_Click();

    AppState &m_state;
    QGroupBox *Frame1 = nullptr;
    std::array<QCheckBox *, 10> Check1{};
    std::array<QLineEdit *, 10> Text1{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
