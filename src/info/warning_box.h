// Form9: the Warning box. The addresses the program lists may be out of date;
// corrections are welcome.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace karteko {

struct AppState;

class Form9 : public QDialog
{
    Q_OBJECT
public:
    Form9(AppState &state, QWidget *parent);

    // The captions in the chosen language (as designed while none is chosen)
    // and the warning texts, which stay empty while none is chosen.
    void ApplyLanguage();

private:
    AppState &m_state;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace karteko
