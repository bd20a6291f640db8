// Form11: the Abbreviations box. The place abbreviations used in addresses.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace karteko {

struct AppState;
class CentredTextBox;

class Form11 : public QDialog
{
    Q_OBJECT
public:
    Form11(AppState &state, QWidget *parent);

    // The caption and title in the chosen language (as designed while none is
    // chosen). The list itself is the same in every language.
    void ApplyLanguage();

private:
    AppState &m_state;
    QLabel *Label1 = nullptr;
    CentredTextBox *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace karteko
