/*
 * Lets the user edit the addressee lines held in the print state and tick which of them are
 * printed. The constructor builds one row per line, sets the captions, then copies the state into
 * the widgets. Only a click on Command1 copies them back, so leaving the dialog otherwise keeps
 * the state as it was. One index ties everything together: grid row i, Check1[i], Text1[i] and
 * entry i of both state arrays.
 */
#include "printing/addressee_dialog.h"

#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_look.h"
#include "common/line_box.h"
#include "common/window_placement.h"
#include "printing/print_settings.h"
#include "printing/setting_dialog_buttons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace karteko {

frmprint2::frmprint2(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmprint2"));
    setFixedDialogFrame(this, true);
    setFont(programFont(8.25, false));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(programFont());
    auto *rows = new QGridLayout(Frame1);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(4);
    QList<QLineEdit *> boxes;
    for (int i = 0; i < AddresseeLineCount; ++i) {
        // Counted from 1 for the user but from 0 in the object names: row 0 shows "1." and is
        // Check1_0.
        auto *check = new QCheckBox(QStringLiteral("%1.").arg(i + 1), Frame1);
        check->setObjectName(QStringLiteral("Check1_%1").arg(i));
        check->setProperty("index", i);
        check->setFont(programFont(8.25, false));
        auto *box = new LineBox(Frame1);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setProperty("index", i);
        box->setFont(programFont(8.25, false));
        // The limit also holds for text set by the program, so a longer stored line is cut when it
        // is loaded.
        box->setMaxLength(50);
        box->setFixedWidth(330);
        rows->addWidget(check, i, 0);
        rows->addWidget(box, i, 1);
        Check1[size_t(i)] = check;
        Text1[size_t(i)] = box;
        // Collected in row order, the order in which chainLineBoxes() receives them.
        boxes << box;
    }

    const OkCancelRow row = makeOkCancelRow(this);
    Command1 = row.ok;
    Command2 = row.cancel;
    QHBoxLayout *buttons = row.row;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // The dialog keeps to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmprint2::Command1_Click);
    chainLineBoxes(boxes, Command1);

    // Load: the captions, the place on the screen, this print's lines.
    ApplyLanguage();
    // The boxes have no caption of their own and the check boxes show just a number, so screen
    // readers get a full name.
    for (int i = 0; i < AddresseeLineCount; ++i) {
        Text1[size_t(i)]->setAccessibleName(tr("Addressee line %1").arg(i + 1));
        Check1[size_t(i)]->setAccessibleName(tr("Print line %1").arg(i + 1));
    }
    // Sized after the captions, whose length differs by language, and before centring, which needs
    // the final size.
    adjustSize();
    centreOnScreen(this);
    for (int i = 0; i < AddresseeLineCount; ++i) {
        Text1[size_t(i)]->setText(m_state.print.addresseeLines[size_t(i)]);
        Check1[size_t(i)]->setChecked(m_state.print.addresseePrint[size_t(i)]);
    }
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen).
void frmprint2::ApplyLanguage()
{
    // QT_TR_NOOP only marks the texts for extraction; the class name passed along is the context
    // they are filed under. Command2 points to a shared message instead.
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Setup of addressee"), CaptionPart::WindowTitle},
                      {Frame1, QT_TR_NOOP("Witch lines you want to print ?")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void frmprint2::Command1_Click()
{
    // Unticked lines are stored as well, so their text is there when the dialog is next built from
    // this state.
    for (int i = 0; i < AddresseeLineCount; ++i) {
        m_state.print.addresseePrint[size_t(i)] = Check1[size_t(i)]->isChecked();
        m_state.print.addresseeLines[size_t(i)] = Text1[size_t(i)]->text();
    }
    accept();
}

} // namespace karteko
