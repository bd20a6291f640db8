// frmprint4: the choice of the page layout, kept between runs.
#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;

namespace karteko {

struct AppState;

class frmprint4 : public QDialog
{
    Q_OBJECT
public:
    explicit frmprint4(AppState &state, QWidget *parent = nullptr);

    void ApplyLanguage();

private:
    void Command1_Click();

    AppState &m_state;
    std::array<QRadioButton *, 5> Option1{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
