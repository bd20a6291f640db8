/*
 * Asks for the search words, stores them in the address book and starts the find-first walk from
 * O.K., closing afterwards whether or not there was a hit. The book also holds the "Find next
 * word" switch: a change of the text turns it off, a hit turns it on, and Cancel restores the
 * value noted at opening. The order of the steps in the constructor matters, because filling in
 * the previous words already counts as a change of the text.
 */
#include "search/search_dialog.h"

#include "book/address_book.h"
#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/language.h"
#include "common/line_box.h"
#include "common/search_words.h"
#include "common/state_views.h"
#include "common/units.h"
#include "common/window_placement.h"
#include "search/search_commands.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace karteko {
namespace {

// Left edges in twips. The check box is 5400 wide, so it ends at 7080 or at 6800, inside the
// dialog's 7215.
constexpr int DesignedCheckLeft = 1680;
constexpr int HungarianCheckLeft = 1400;
constexpr int MaxSearchTextLength = 50;

} // namespace

Form10::Form10(StateViews &window) : QDialog(&window.widget()), m_window(window)
{
    setObjectName(QStringLiteral("Form10"));
    applyDialogLook(this);
    setFixedDialogFrame(this, true);
    setFixedSize(twips(7215), twips(2280));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->move(0, twips(240));

    Text1 = new LineBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(MaxSearchTextLength);
    Text1->setGeometry(twips(360), twips(600), twips(6495), twips(315));

    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twips(DesignedCheckLeft), twips(1080), twips(5400), twips(255));

    const OkCancelButtons buttons = makeOkCancelButtons(this);
    Command1 = buttons.ok;
    Command1->setGeometry(twips(1560), twips(1560), twips(1695), twips(435));

    Command2 = buttons.cancel;
    Command2->setGeometry(twips(3960), twips(1560), twips(1695), twips(435));

    noDefaultButton({Command1, Command2});

    // Connected before the previous words are filled in, so that setting them runs Text1_Change
    // and enables O.K.
    connect(Text1, &QLineEdit::textChanged, this, &Form10::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form10::Command1_Click);

    // Load: the captions in the language, the place on the screen, the state
    // of "Find next word" to give back on Cancel, then the previous words.
    ApplyLanguage();
    labelFor(Label1, Text1);
    // Needed here as well, since ApplyLanguage returns before its own centring while no language
    // is chosen.
    centreLabel();
    centreOnScreen(this);
    // Must be read before the setText below, which switches the command off through Text1_Change.
    m_findNextWasEnabled = m_window.book().findNextAvailable();
    Check1->setChecked(true);
    Command1->setEnabled(false);
    const SearchState &search = m_window.book().search();
    if (search.wordCount > 0)
        Text1->setText(previousSearchText(search));
}

void Form10::ApplyLanguage()
{
    const AppState &state = m_window.state();
    // The O.K. button keeps the "&O.K." it is made with: the same in every
    // language.
    applyCaptions(state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Search address"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("Enter word(s) for search:")},
                      {Check1, QT_TR_NOOP("Search only in name section (not in all address)")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
    const Language language = languageOf(state.languageCode);
    if (language == Language::None)
        return;
    // Sets the place for every language, so that a change away from Hungarian moves the box back.
    Check1->move(twips(language == Language::Hungarian ? HungarianCheckLeft : DesignedCheckLeft), Check1->y());
    centreLabel();
}

void Form10::centreLabel()
{
    // The label takes the width of its caption first; in a dialog 480 wide, a label of 200 then
    // starts at 140.
    Label1->adjustSize();
    Label1->move((width() - Label1->width()) / 2, Label1->y());
}

void Form10::Text1_Change()
{
    m_window.book().setFindNextAvailable(false);
    Command1->setEnabled(!Text1->text().isEmpty());
}

void Form10::Command1_Click()
{
    // Works on a copy and hands it back whole. The book must have the new words before the walk,
    // which reads them from there.
    SearchState search = m_window.book().search();
    splitSearchWords(Text1->text(), Check1->isChecked(), search);
    m_window.book().setSearch(search);
    findFirstAndShow(m_window, this);
    accept();
}

void Form10::reject()
{
    // Qt's close event calls reject() too, and m_closing tells that path from Cancel and Esc.
    if (!m_closing)
        m_window.book().setFindNextAvailable(m_findNextWasEnabled);
    QDialog::reject();
}

void Form10::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}

} // namespace karteko
