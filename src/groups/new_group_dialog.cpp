/*
 * Takes a name from the user and has the book make a group of it. The constructor builds the
 * widgets, connects them and then sets the captions, which need the label and buttons to exist.
 * Each edit of the text switches the O.K. button on or off, and a click hands the text to the
 * book, reports a failure if there is one and closes the dialog.
 */
#include "groups/new_group_dialog.h"

#include "book/address_book.h"
#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/line_box.h"
#include "common/message_box.h"
#include "common/state_views.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karteko {

Form2::Form2(StateViews &window) : GroupDialog(window)
{
    setObjectName(QStringLiteral("Form2"));

    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Text1 = new StoredLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(NameLimit);
    // Room for 26 + 8 = 34 average characters, so that a full-length name with wide letters still
    // has some space to spare.
    Text1->setMinimumWidth(Text1->fontMetrics().averageCharWidth() * (NameLimit + 8));
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    addButtons(layout);

    connect(Text1, &QLineEdit::textChanged, this, &Form2::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);

    ApplyLanguage();
    labelFor(Label1, Text1);
    finishAndCentre();
    Text1->setFocus();
}

void Form2::ApplyLanguage()
{
    // Cancel has no QT_TR_NOOP mark, so lupdate does not collect it for this class; its entry
    // names the msgCancelCaption message instead.
    applyCaptions(state(), staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("New group"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("Please enter new group name:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

// A name of blanks only is a name.
void Form2::Text1_Change()
{
    Command1->setEnabled(!Text1->text().isEmpty());
}

void Form2::Command1_Click()
{
    if (Text1->text().isEmpty())
        return;
    const LocalizedMessages &messages = state().messages;
    const GroupCommit outcome = book().makeGroup(Text1->text());
    // The outcomes with a report of their own are tested first, because the last branch treats
    // whatever else is not Done as a write failure.
    if (outcome == GroupCommit::TooManyGroups)
        MessageBox::error(this, messages.msgErrorTitle, messages.msgTooManyGroups);
    else if (outcome == GroupCommit::ChangedOnDisk)
        m_window.reportFailedSave(this, SaveOutcome::ChangedOnDisk);
    else if (outcome != GroupCommit::Done)
        MessageBox::error(this, messages.msgErrorTitle, messages.msgCannotWrite);
    accept();
}

} // namespace karteko
