/*
 * Shows the version, the credit, a scrollable text and the maker's notice in a dialog of fixed
 * size. Texts that are the same in every language are set once in the constructor, while
 * ApplyLanguage sets the window title, the credit and the long text. Labels are first placed by
 * height alone and centred after their texts are in, because their width depends on the text.
 */
#include "info/about_box.h"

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

#include <QCoreApplication>
#include <QPushButton>

namespace karteko {

Form8::Form8(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("Form8"));
    applyDialogLook(this);
    setFixedDialogFrame(this, true);
    setFixedSize(twips(6000), twips(6240));

    // The version, the word under the credit and the maker's notice are the
    // same in every language.
    Label2 = infoLabel(this, "Label2", QColor(0, 0, 128), programFont(12));
    Label2->setText(InfoTexts::version());
    Label2->move(0, twips(120));
    Label4 = infoLabel(this, "Label4", Qt::black, programFont());
    Label4->move(0, twips(540));
    Label1 = infoLabel(this, "Label1", Qt::black, programFont());
    Label1->setText(InfoTexts::freeware());
    Label1->move(0, twips(840));

    Text1 = new CentredTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The box ends at 1200 + 3840 = 5040 twips, 180 above the button; the button ends at 5655, 165
    // above the notice.
    Text1->setGeometry(twips(240), twips(1200), twips(5520), twips(3840));

    Command1 = new QPushButton(QStringLiteral("&O.K."), this); // the same in every language
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->resize(twips(1695), twips(435));
    Command1->move((width() - Command1->width()) / 2, twips(5220));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    noDefaultButton({Command1});

    Label3 = infoLabel(this, "Label3", QColor(128, 128, 128), programFont());
    Label3->setText(InfoTexts::makerNotice());
    Label3->move(0, twips(5820));

    ApplyLanguage();
    // Must follow ApplyLanguage, which sets the window title read here.
    Text1->setAccessibleName(windowTitle()); // the box's own title names its text
    for (QLabel *label : {Label2, Label4, Label1, Label3})
        centreAcross(label);
    centreOnScreen(this);
    Command1->setFocus();
}

void Form8::ApplyLanguage()
{
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Information"), CaptionPart::WindowTitle},
                  });
    // The two halves are translated in the InfoTexts context and not in this class's, so they are
    // looked up one by one and joined here instead of going through applyCaptions.
    Label4->setText(captionText(m_state, InfoTexts::Context, InfoTexts::programmedCaption()) + QLatin1Char(' ') +
                    captionText(m_state, InfoTexts::Context, InfoTexts::programmersCaption()));
    if (languageOf(m_state.languageCode) == Language::None)
        return;
    Text1->setCentredText(InfoTexts::aboutText());
    // Only the credit is centred again, as the other three labels keep their texts when the
    // language changes.
    centreAcross(Label4);
}

} // namespace karteko
