// frmprint3: the six lines of the sender block, kept between runs.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace karteko {

struct AppState;

class frmprint3 : public QDialog
{
    Q_OBJECT
public:
    explicit frmprint3(AppState &state, QWidget *parent = nullptr);

    void ApplyLanguage();

private:
    void Command1_Click();

    AppState &m_state;
    QLabel *Label1 = nullptr;
    std::array<QLineEdit *, 6> Text1{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
