/*
 * Lets the user pick an entry and edit its lines in place. A pick copies the stored lines into the
 * boxes, and O.K. sends the contents of the boxes back to the book for the same list row. The
 * boxes are the only place where edits live until then, so Cancel has nothing to undo.
 */
#include "addresses/modify_address_dialog.h"

#include "addresses/address_dialog_parts.h"
#include "book/address_book.h"
#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/line_box.h"
#include "common/message_box.h"
#include "common/state_views.h"
#include "common/units.h"
#include "common/window_placement.h"
#include "storage/group_file.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace karteko {

using namespace address_dialog;

namespace {
// The drop-down list starts this far after the caption in front of it.
constexpr int NameListGapTwips = 150;
} // namespace

Form6::Form6(StateViews &window) : QDialog(&window.widget()), m_window(window)
{
    setObjectName(QStringLiteral("Form6"));
    setFixedDialogFrame(this);
    applyDialogLook(this);

    Label3 = makeLabel(this, QStringLiteral("Label3"));
    Combo1 = makeNameList(this);
    Label1 = makeLabel(this, QStringLiteral("Label1"));
    Label2 = makeLabel(this, QStringLiteral("Label2"));
    Text1 = makeLineBoxes(this);
    const OkCancelButtons buttons = makeOkCancelButtons(this);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    // Without a picked entry there is nothing to replace, so O.K. waits for the first valid pick
    // in Combo1_Click.
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    chainLineBoxes({Text1.begin(), Text1.end()}, Command1);

    // The texts must be in place before the layout below: the list starts after the width of
    // Label3, and the button height depends on the captions.
    ApplyLanguage();
    nameLineBoxes(Label1, Text1, Label2);
    labelFor(Label3, Combo1);
    const int listBottom = placeNameList(Label3, Combo1, NameListGapTwips);
    const int bottom = placeLineBoxes(Label1, Text1, Label2, listBottom + twips(180));
    placeButtonsAndFinish(this, buttons, bottom + twips(180));
    centreOnScreen(this);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form6::Combo1_Click);
    // activated also fires when the current entry is picked again, which currentIndexChanged does
    // not report.
    connect(Combo1, &QComboBox::activated, this, &Form6::Combo1_Click);
    // Called after the connections, so that the entry selected in the book fills the boxes as soon
    // as the dialog opens.
    showBookNames(Combo1, m_window.book());
}

void Form6::ApplyLanguage()
{
    applyCaptions(m_window.state(), staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Modify address"), CaptionPart::WindowTitle},
                      {Label3, QT_TR_NOOP("Modify name/address:")},
                      {Label1, QT_TR_NOOP("New name:")},
                      {Label2, QT_TR_NOOP("New address:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void Form6::Combo1_Click()
{
    const int picked = Combo1->currentIndex();
    const CurrentGroupTable &shown = m_window.book().shownTable();
    if (picked < 0 || picked >= shown.count())
        return;
    Command1->setEnabled(true);
    // This overwrites whatever was typed. Picking the same entry again therefore brings its stored
    // lines back.
    showEntry(Text1, shown.record(picked));
}

void Form6::Command1_Click()
{
    const int picked = Combo1->currentIndex();
    if (picked < 0 || picked >= m_window.book().shownTable().count())
        return;
    // The row is the entry's position before the change. The book works out the new position
    // itself, since a changed name can move the entry.
    finishEntryCommand(this, m_window, m_window.book().modifyEntry(picked, typedEntry(Text1)));
}

} // namespace karteko
