/*
 * Shows a fixed list of abbreviations in a scrollable box of fixed size, with one button that
 * closes it. The constructor lays everything out in twips, and ApplyLanguage sets the title and
 * heading. The list is filled in once by the constructor, since a change of language does not
 * touch it.
 */
#include "info/abbreviations_box.h"

#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/language.h"
#include "common/units.h"
#include "common/window_placement.h"
#include "info/centred_text_box.h"
#include "info/info_look.h"
#include "info/info_texts.h"

#include <QPushButton>

namespace karteko {

Form11::Form11(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("Form11"));
    applyDialogLook(this);
    setFixedDialogFrame(this, true);
    setFixedSize(twips(4500), twips(4260));

    Label1 = infoLabel(this, "Label1", QColor(128, 0, 0), programFont(13.5));
    // Only the height counts here; centreAcross sets the horizontal place once the caption is
    // known.
    Label1->move(0, twips(120));

    Text1 = new CentredTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(programFont());
    Text1->setGeometry(twips(360), twips(600), twips(3780), twips(2880));

    Command1 = new QPushButton(QStringLiteral("&O.K."), this); // the same in every language
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(programFont());
    Command1->resize(twips(1695), twips(435));
    // The fixed size set above already makes width() final: 4500 - 1695 leaves 2805 twips, about
    // 1402 on either side.
    Command1->move((width() - Command1->width()) / 2, twips(3630));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    noDefaultButton({Command1});

    ApplyLanguage();
    labelFor(Label1, Text1);
    // ApplyLanguage returns before its own centring while no language is chosen, so without this
    // call the heading would stay at the left edge.
    centreAcross(Label1);
    centreOnScreen(this);
    Text1->setCentredText(InfoTexts::abbreviationList());
    Command1->setFocus();
}

void Form11::ApplyLanguage()
{
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Informations"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("Abbreviations")},
                  });
    if (languageOf(m_state.languageCode) == Language::None)
        return;
    centreAcross(Label1);
}

} // namespace karteko
