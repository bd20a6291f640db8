/*
 * Builds the dialog that collects a new entry and hands the typed lines to the address book. The
 * constructor creates the widgets, fills in the captions, places everything by the sizes those
 * texts need, and then follows the book's signals so that the group line stays current. The dialog
 * stores no group number of its own: both the line and O.K. ask the book at the moment they run.
 */
#include "addresses/add_address_dialog.h"

#include "addresses/address_dialog_parts.h"
#include "book/address_book.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/line_box.h"
#include "common/message_box.h"
#include "common/state_views.h"
#include "common/text_fitting.h"
#include "common/units.h"
#include "common/window_placement.h"
#include "storage/group_file.h"
#include "storage/shown_text.h"

#include <QLabel>
#include <QPushButton>

namespace karteko {

using namespace address_dialog;

Form5::Form5(StateViews &window) : QDialog(&window.widget()), m_window(window)
{
    setObjectName(QStringLiteral("Form5"));
    setFixedDialogFrame(this);
    applyDialogLook(this);

    Label1 = makeLabel(this, QStringLiteral("Label1"));
    Label2 = makeLabel(this, QStringLiteral("Label2"));
    Label3 = makeLabel(this, QStringLiteral("Label3"));
    Text1 = makeLineBoxes(this);
    const OkCancelButtons buttons = makeOkCancelButtons(this);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    chainLineBoxes({Text1.begin(), Text1.end()}, Command1);

    // Captions come before placement, because the labels and buttons are measured by their texts.
    ApplyLanguage();
    nameLineBoxes(Label1, Text1, Label2);
    Label3->setGeometry(margin(), margin(), clientWidth() - 2 * margin(), Label3->sizeHint().height());
    const int bottom = placeLineBoxes(Label1, Text1, Label2, Label3->geometry().bottom() + 1 + twips(90));
    placeButtonsAndFinish(this, buttons, bottom + twips(180));
    centreOnScreen(this);
    Text1[0]->setFocus();
    // The shown group may change while the dialog is open (another group
    // chosen, a search hit elsewhere, a group renamed or deleted, the
    // interface language switched): the line follows the book.
    AddressBook &book = m_window.book();
    connect(&book, &AddressBook::shownGroupChanged, this, &Form5::showTargetGroup);
    connect(&book, &AddressBook::groupsChanged, this, &Form5::showTargetGroup);
    // The signals only report later changes, so the first text is set here. Label3 must have its
    // final geometry by now, since the text is fitted to its width.
    showTargetGroup();
}

void Form5::showTargetGroup()
{
    const QString group = shownText(m_window.book().shownGroupName());
    // The caption is looked up afresh on each call, so a call after a language switch uses the new
    // wording.
    const QString whole =
        captionText(m_window.state(), staticMetaObject.className(), QT_TR_NOOP("Into group: %1")).arg(group);
    Label3->setText(fittedText(Label3->fontMetrics(), whole, Label3->width()));
    // The tooltip appears only when fitting altered the text; an empty string removes one left
    // from a longer group name.
    Label3->setToolTip(Label3->text() == whole ? QString() : whole);
    Label3->setAccessibleName(whole);
}

void Form5::ApplyLanguage()
{
    applyCaptions(m_window.state(), staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Add new address"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("Name:")},
                      {Label2, QT_TR_NOOP("Address:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void Form5::Command1_Click()
{
    // The group shown now, which may not be the one shown when the dialog opened.
    finishEntryCommand(this, m_window, m_window.book().addEntry(typedEntry(Text1)));
}

} // namespace karteko
