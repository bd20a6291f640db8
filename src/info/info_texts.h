// The texts of the information boxes, in the installed language.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace karteko {

struct InfoTexts
{
    Q_DECLARE_TR_FUNCTIONS(InfoTexts)

public:
    // The program's name and version, the same in every language.
    static QString version();
    // "Programmed:", a blank and who made the program.
    static QString programmedBy();
    // The word shown under the credit, the same in every language.
    static QString freeware();
    // The maker's notice at the foot of the About box, the same in every
    // language.
    static QString makerNotice();
    // The About box's 22 lines (thanks, new version, postal address), each
    // followed by CR LF.
    static QString aboutText();

    // The Warning box's heading and its two texts.
    static QString warningHeading();
    static QString warningFirst();
    static QString warningSecond();

    // The place abbreviations: CR LF, then each entry followed by CR LF. The
    // same in every language.
    static QString abbreviationList();
};

} // namespace karteko
