/*
 * Offers the page layouts as radio buttons, where a button's index is the number of its layout in
 * the print settings. The constructor builds the buttons and checks the one for the current
 * layout. OK writes the checked index into the shared state and saves it, so whoever opened the
 * dialog can draw from that state afterwards.
 */
#include "printing/page_setup_dialog.h"

#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_look.h"
#include "common/window_placement.h"
#include "printing/print_settings.h"
#include "printing/setting_dialog_buttons.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

namespace karteko {

frmprint4::frmprint4(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmprint4"));
    setFixedDialogFrame(this, true);
    setFont(programFont(8.25, false));

    auto *layout = new QVBoxLayout(this);
    auto *group = new QButtonGroup(this);
    // Option1 has room for five buttons and ApplyLanguage captions indexes 0 to 4, so LayoutCount,
    // the array and the captions have to change together.
    for (int i = 0; i < LayoutCount; ++i) {
        auto *option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setProperty("index", i);
        group->addButton(option, i);
        layout->addWidget(option);
        Option1[size_t(i)] = option;
    }

    const OkCancelRow row = makeOkCancelRow(this);
    Command1 = row.ok;
    Command2 = row.cancel;
    QHBoxLayout *buttons = row.row;
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // The dialog follows its layout's size, so longer captions widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmprint4::Command1_Click);

    // Load: the captions, the place on the screen, the current layout (a
    // number that is no layout selects the first).
    ApplyLanguage();
    // The captions decide the size and the size decides the centred place, so the order of these
    // steps matters.
    adjustSize();
    centreOnScreen(this);
    const int mode = m_state.print.printMode < LayoutCount ? m_state.print.printMode : 0;
    Option1[size_t(mode)]->setChecked(true);
    // The arrow keys then move on from the layout that is chosen.
    Option1[size_t(mode)]->setFocus();
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen).
void frmprint4::ApplyLanguage()
{
    // The class name is the context under which Qt's tools collect the QT_TR_NOOP texts. Cancel is
    // not marked that way, as it comes with a message member of its own.
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Page setup"), CaptionPart::WindowTitle},
                      {Option1[0], QT_TR_NOOP("Print address with envelope border to page A4.")},
                      {Option1[1], QT_TR_NOOP("Print address to envelope A5.")},
                      {Option1[2], QT_TR_NOOP("Print address to envelope A6 (left in A4 printer).")},
                      {Option1[3], QT_TR_NOOP("Print address to envelope A6 (center in A4 printer).")},
                      {Option1[4], QT_TR_NOOP("Print address to envelope A6 (right in A4 printer).")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void frmprint4::Command1_Click()
{
    // The group is exclusive, so at most one button matches; with none checked the old layout
    // would stay.
    for (int i = 0; i < LayoutCount; ++i)
        if (Option1[size_t(i)]->isChecked())
            m_state.print.printMode = std::uint8_t(i);
    savePrintMode(m_state.settings, m_state.print.printMode);
    accept();
}

} // namespace karteko
