#include "info/about_box.h"

#include "common/app_state.h"
#include "common/dialog_support.h"
#include "common/language.h"
#include "common/units.h"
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

    Label2 = infoLabel(this, "Label2", QColor(0, 0, 128), programFont(12));
    Label2->move(0, twips(120));
    Label4 = infoLabel(this, "Label4", Qt::black, programFont());
    Label4->move(0, twips(540));
    Label1 = infoLabel(this, "Label1", Qt::black, programFont());
    Label1->move(0, twips(840));

    Text1 = new CentredTextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(240), twips(1200), twips(5520), twips(3840));

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->resize(twips(1695), twips(435));
    Command1->move((width() - Command1->width()) / 2, twips(5220));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    noDefaultButton({Command1});

    Label3 = infoLabel(this, "Label3", QColor(128, 128, 128), programFont());
    Label3->move(0, twips(5820));

    // The designed captions, kept when the language code is none of ours.
    setWindowTitle(QStringLiteral("Information"));
    Label2->setText(InfoTexts::version());
    Label4->setText(QStringLiteral("Programmed: the Karteko developers"));
    Label1->setText(InfoTexts::freeware());
    Label3->setText(InfoTexts::makerNotice());
    Command1->setText(QStringLiteral("&O.K."));

    ApplyLanguage();
    Text1->setAccessibleName(windowTitle()); // the box's own title names its text
    for (QLabel *label : {Label2, Label4, Label1, Label3})
        centreAcross(label);
    centreOnScreen(this);
    Command1->setFocus();
}

void Form8::ApplyLanguage()
{
    if (languageOf(m_state.languageCode) == Language::None)
        return;
    setWindowTitle(tr("Information"));
    Label4->setText(InfoTexts::programmedBy());
    Label3->setText(InfoTexts::makerNotice());
    Command1->setText(QStringLiteral("&O.K."));
    Text1->setCentredText(InfoTexts::aboutText());
    centreAcross(Label4);
}

} // namespace karteko
