// The texts of the information boxes, in the installed language.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace karteko {

struct InfoTexts
{
    Q_DECLARE_TR_FUNCTIONS(InfoTexts)

public:
    // The class the texts are translated in.
    static constexpr const char *Context = "InfoTexts";

    // The program's name and version, the same in every language.
    static QString version();
    // The two halves of the About box's credit, shown with a blank between:
    // "Programmed:" and who made the program. Captions, so their English
    // source texts, to be shown as designed or translated in Context.
    static const char *programmedCaption();
    static const char *programmersCaption();
    // The word shown under the credit, the same in every language.
    static QString freeware();
    // The maker's notice at the foot of the About box, the same in every
    // language.
    static QString makerNotice();
    // The About box's 22 lines (thanks, new version, postal address), each
    // followed by CR LF.
    static QString aboutText();

    // The Warning box's heading, a caption as the credit's halves are.
    static const char *warningHeadingCaption();
    // The Warning box's two texts.
    static QString warningFirst();
    static QString warningSecond();

    // The place abbreviations: CR LF, then each entry followed by CR LF. The
    // same in every language.
    static QString abbreviationList();
};

} // namespace karteko
