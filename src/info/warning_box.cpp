/*
 * Shows a heading and two wrapped paragraphs in a dialog of fixed size with one closing button.
 * The constructor fixes the layout and leaves all wording but the button's to ApplyLanguage. The
 * heading is centred by its natural size, while the paragraphs keep fixed boxes and must not be
 * passed to centreAcross, which would resize them.
 */
#include "info/warning_box.h"

#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/language.h"
#include "common/units.h"
#include "common/window_placement.h"
#include "info/info_look.h"
#include "info/info_texts.h"

#include <QPushButton>

namespace karteko {

Form9::Form9(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("Form9"));
    applyDialogLook(this);
    setFixedDialogFrame(this, true);
    setFixedSize(twips(6000), twips(3360));

    const QColor navy(0, 0, 128);
    Label1 = infoLabel(this, "Label1", QColor(255, 0, 0), programFont(13.5));
    Label1->move(0, twips(240));

    // Fixed boxes with room for two and four lines; the text wraps at word
    // boundaries and every line is centred.
    Label2 = infoLabel(this, "Label2", navy, programFont());
    Label2->setWordWrap(true);
    // 480 twips for two lines is 240 a line, the same as 960 for four below. This box ends at
    // 1260, which leaves a gap of 120 before the next.
    Label2->setGeometry(twips(240), twips(780), twips(5520), twips(480));
    Label3 = infoLabel(this, "Label3", navy, programFont());
    Label3->setWordWrap(true);
    Label3->setGeometry(twips(240), twips(1380), twips(5520), twips(960));

    Command1 = new QPushButton(QStringLiteral("&O.K."), this); // the same in every language
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->resize(twips(1695), twips(435));
    Command1->move((width() - Command1->width()) / 2, twips(2640));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    noDefaultButton({Command1});

    ApplyLanguage();
    // Needed while no language is chosen, when ApplyLanguage sets the heading but returns before
    // centring it.
    centreAcross(Label1);
    centreOnScreen(this);
    Command1->setFocus();
}

void Form9::ApplyLanguage()
{
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Information"), CaptionPart::WindowTitle},
                  });
    // Set before the language test, so the heading appears even when the two paragraphs are left
    // empty.
    Label1->setText(captionText(m_state, InfoTexts::Context, InfoTexts::warningHeadingCaption()));
    if (languageOf(m_state.languageCode) == Language::None)
        return;
    Label2->setText(InfoTexts::warningFirst());
    Label3->setText(InfoTexts::warningSecond());
    // A new heading text has a new width, so the label is sized and centred again.
    centreAcross(Label1);
}

} // namespace karteko
