// frmprint: the print dialog. The preview of the page, the three setting
// dialogs, and printing to the system's default printer.
#pragma once

#include <QDialog>

class QPushButton;

namespace karteko {

struct AddressRecord;
struct AppState;
class PreviewBox;

class frmprint : public QDialog
{
    Q_OBJECT
public:
    // `selected` is the entry the main window shows, or none.
    frmprint(AppState &state, const AddressRecord *selected, QWidget *parent = nullptr);

    void ApplyLanguage();

    PreviewBox *preview() const { return Picture1; }

private:
    void Command1_Click(); // addressee
    void Command3_Click(); // sender
    void Command4_Click(); // page setup
    void Command2_Click(); // print
    void redrawPreview();
    bool saveAsPdf();

    AppState &m_state;
    PreviewBox *Picture1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command5 = nullptr;
};

} // namespace karteko
