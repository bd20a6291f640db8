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

    // The captions and warning texts for the language code; nothing for an
    // unknown code (the two texts then stay empty).
    void ApplyLanguage();

private:
    AppState &m_state;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace karteko
