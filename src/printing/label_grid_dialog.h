// frmprint6: the user's own grid of labels for printing several addresses.
#pragma once

#include <QDialog>

#include <array>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace karteko {

struct AppState;

// The user's own grid of labels: columns, rows, label size, pitches and
// margins; kept in the settings on O.K. when it can be printed.
class frmprint6 : public QDialog
{
    Q_OBJECT
public:
    frmprint6(AppState &state, QWidget *parent = nullptr);
    void ApplyLanguage();

private:
    void Command1_Click();

    AppState &m_state;
    QSpinBox *spnColumns = nullptr;
    QSpinBox *spnRows = nullptr;
    std::array<QDoubleSpinBox *, 6> m_sizes{}; // width, height, pitches, top, left
    std::array<QLabel *, 8> m_labels{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace karteko
