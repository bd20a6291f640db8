// Form8: the About box. The program's name and version, who made it, a
// scrollable text with thanks, how to get a newer version and the postal
// address, and the maker's notice.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace karteko {

struct AppState;
class CentredTextBox;

class Form8 : public QDialog
{
    Q_OBJECT
public:
    Form8(AppState &state, QWidget *parent);

    // The captions in the chosen language (as designed while none is chosen)
    // and the text, which stays empty while none is chosen.
    void ApplyLanguage();

private:
    AppState &m_state;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label1 = nullptr;
    CentredTextBox *Text1 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label3 = nullptr;
};

} // namespace karteko
