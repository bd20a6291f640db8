/*
 * Shows the sender lines in a column of boxes and carries them between the program's state and the
 * settings store. The constructor fills the boxes from the state; O.K. copies each box to the
 * state and from there to the store. Cancel writes to neither, so the earlier lines stay.
 */
#include "printing/sender_dialog.h"

#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_look.h"
#include "common/line_box.h"
#include "common/window_placement.h"
#include "printing/print_settings.h"
#include "printing/setting_dialog_buttons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace karteko {

frmprint3::frmprint3(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmprint3"));
    setFixedDialogFrame(this, true);
    setFont(programFont(8.25, false));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(programFont());
    Label1->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    QList<QLineEdit *> boxes;
    for (int i = 0; i < SenderLineCount; ++i) {
        auto *box = new LineBox(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setProperty("index", i);
        // The limit holds for text set by the program too: of a longer stored line only the first
        // 50 characters are shown, and O.K. then keeps just those.
        box->setMaxLength(50);
        box->setFixedWidth(330);
        layout->addWidget(box);
        // Text1 has six places, so SenderLineCount must not be larger than that.
        Text1[size_t(i)] = box;
        boxes << box;
    }

    const OkCancelRow row = makeOkCancelRow(this);
    Command1 = row.ok;
    Command2 = row.cancel;
    QHBoxLayout *buttons = row.row;
    layout->addSpacing(4);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmprint3::Command1_Click);
    chainLineBoxes(boxes, Command1);

    // Load: the captions, the place on the screen, the sender lines.
    ApplyLanguage();
    Label1->setBuddy(Text1[0]);
    for (int i = 0; i < SenderLineCount; ++i)
        Text1[size_t(i)]->setAccessibleName(tr("Sender line %1").arg(i + 1));
    // Comes after the captions, whose width the size depends on, and before the centring, which
    // needs the final size.
    adjustSize();
    centreOnScreen(this);
    for (int i = 0; i < SenderLineCount; ++i)
        Text1[size_t(i)]->setText(m_state.print.senderLines[size_t(i)]);
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen).
void frmprint3::ApplyLanguage()
{
    // Command1 is not in the list and keeps the caption it was made with.
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Setup of sender"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("Add / Modify address of sender:")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void frmprint3::Command1_Click()
{
    // Empty boxes are saved like the others, so clearing a line here also clears the stored one.
    for (int i = 0; i < SenderLineCount; ++i) {
        m_state.print.senderLines[size_t(i)] = Text1[size_t(i)]->text();
        saveSenderLine(m_state.settings, i, m_state.print.senderLines[size_t(i)]);
    }
    accept();
}

} // namespace karteko
