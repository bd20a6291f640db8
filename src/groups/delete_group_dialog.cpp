/*
 * Lets the user choose a group from a list, asks for confirmation and has the address book delete
 * it. The constructor builds and fills the list before connecting its signal, then sets the first
 * state of O.K. by hand. Confirming passes the chosen position on as a group number and reports a
 * failed write to the user.
 */
#include "groups/delete_group_dialog.h"
#include "common/accessible_names.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/message_box.h"
#include "common/state_views.h"
#include "groups/group_lists.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karteko {

Form3::Form3(StateViews &window) : GroupDialog(window)
{
    setObjectName(QStringLiteral("Form3"));

    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Combo1 = makeGroupList(this);
    layout->addWidget(Label1);
    layout->addWidget(Combo1);
    addButtons(layout);

    // Needs the label and both buttons to exist, as it sets their captions.
    ApplyLanguage();
    labelFor(Label1, Combo1);
    finishAndCentre();
    fillGroupList(Combo1, book());

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form3::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    // The list was filled before the signal was connected, so O.K. has to be brought in line with
    // the selection here.
    Combo1_Click();
    Combo1->setFocus();
}

void Form3::ApplyLanguage()
{
    applyCaptions(state(), staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Delete group"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("Delete group:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void Form3::Combo1_Click()
{
    // The index is -1 when nothing is selected, for example in an empty list.
    Command1->setEnabled(Combo1->currentIndex() >= 0);
}

void Form3::Command1_Click()
{
    // List positions count from 0 and group numbers from 1, so the first entry is group 1. No
    // selection gives 0, and the dialog stays open.
    const int group = Combo1->currentIndex() + 1;
    if (group < 1)
        return;
    AppState &s = state();
    const QString question = s.messages.msgDeleteGroupPrefix + Combo1->currentText() + s.messages.msgDeleteGroupSuffix;
    if (MessageBox::askYesNo(this, s.messages.msgDeleteGroupTitle, question)) {
        const GroupCommit outcome = book().deleteGroup(group);
        // The group is gone once the catalogue was written; a data file that
        // stayed behind is reported like any failed write.
        if (outcome == GroupCommit::ChangedOnDisk)
            m_window.reportFailedSave(this, SaveOutcome::ChangedOnDisk);
        else if (outcome != GroupCommit::Done)
            MessageBox::error(this, s.messages.msgErrorTitle, s.messages.msgCannotWrite);
    }
    // Reached after a No and after a failed write as well, so an accepted dialog does not mean
    // that a group was deleted.
    accept();
}

} // namespace karteko
