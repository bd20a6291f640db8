/*
 * Lets the user pick a group and type a new name, then passes both to the book. The list comes
 * from the helpers shared in group_lists, and its position is turned back into a group number on
 * the click. One slot watches both the list and the text, because the O.K. button depends on the
 * two together. Once a rename has been tried the dialog closes, after a message if it failed.
 */
#include "groups/rename_group_dialog.h"

#include "book/address_book.h"
#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/line_box.h"
#include "common/message_box.h"
#include "common/state_views.h"
#include "groups/group_lists.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karteko {

Form4::Form4(StateViews &window) : GroupDialog(window)
{
    setObjectName(QStringLiteral("Form4"));

    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Combo1 = makeGroupList(this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Text1 = new StoredLineEdit(this); // no length limit of its own
    Text1->setObjectName(QStringLiteral("Text1"));
    layout->addWidget(Label1);
    layout->addWidget(Combo1);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(Label2);
    layout->addWidget(Text1);
    addButtons(layout);

    ApplyLanguage();
    labelFor(Label1, Combo1);
    labelFor(Label2, Text1);
    finishAndCentre();
    // Filled before the signals are connected, so that clearing the list and selecting the shown
    // group do not call updateOk on a half-built dialog.
    fillGroupList(Combo1, book());

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form4::updateOk);
    connect(Text1, &QLineEdit::textChanged, this, &Form4::updateOk);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    // Nothing has called updateOk yet, so the button's first state is set here; the text is still
    // empty, which leaves it disabled even when a group is selected.
    updateOk();
    Combo1->setFocus();
}

void Form4::ApplyLanguage()
{
    applyCaptions(state(), staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Rename group"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("Rename group:")},
                      {Label2, QT_TR_NOOP("To:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

// A group must be picked and a name typed; a name of blanks only is a name.
void Form4::updateOk()
{
    Command1->setEnabled(Combo1->currentIndex() >= 0 && !Text1->text().isEmpty());
}

void Form4::Command1_Click()
{
    // Position 0 is group 1. With nothing selected the index is -1, which gives group 0 and is
    // turned away by the next test.
    const int group = Combo1->currentIndex() + 1;
    if (group < 1 || Text1->text().isEmpty())
        return;
    const LocalizedMessages &messages = state().messages;
    // ChangedOnDisk goes to the window's own report; any other outcome but Done is shown as a
    // write failure.
    const GroupCommit outcome = book().renameGroup(group, Text1->text());
    if (outcome == GroupCommit::ChangedOnDisk)
        m_window.reportFailedSave(this, SaveOutcome::ChangedOnDisk);
    else if (outcome != GroupCommit::Done)
        MessageBox::error(this, messages.msgErrorTitle, messages.msgCannotWrite);
    accept();
}

} // namespace karteko
