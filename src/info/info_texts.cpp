/*
 * Supplies the wording of the information boxes. Texts come in three kinds: fixed ones returned as
 * they are, ones translated by tr at the moment of the call, and captions returned as untranslated
 * English for the caller to look up in Context. The two long texts are joined here with a CR LF
 * after every line.
 */
#include "info/info_texts.h"

#include <QStringList>

namespace karteko {
namespace {

const QString LineEnd = QStringLiteral("\r\n");

// An empty entry becomes a blank line: "A", "" and "B" give "A", CR LF, CR LF, "B", CR LF.
QString withLineEnds(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + LineEnd;
    return text;
}

} // namespace

QString InfoTexts::version()
{
    return QStringLiteral("KARTEKO 99.7");
}

const char *InfoTexts::programmedCaption()
{
    // Only marks the text for extraction; the caller decides whether to show it as designed or
    // translated.
    return QT_TR_NOOP("Programmed:");
}

const char *InfoTexts::programmersCaption()
{
    return QT_TR_NOOP("the Karteko developers");
}

QString InfoTexts::freeware()
{
    return QStringLiteral("Freeware");
}

QString InfoTexts::makerNotice()
{
    return QStringLiteral("(C) The Karteko project");
}

// The second argument of tr is part of the key a translation is found by, and it tells translators
// what the text is for; changing it, or the English, detaches existing translations. The long
// diskette paragraph is a single line here and is left for the text box to wrap.
QString InfoTexts::aboutText()
{
    // Each row of "~" stands centred under the heading above it; the number
    // of them belongs to each language's heading.
    return withLineEnds({
        QString(),
        tr("Thanks to:"),
        tr("~~~~~~~~~", "underline of the thanks heading"),
        QString(),
        tr("the Karteko translators", "first thanked; Hungarian in the dative"),
        QStringLiteral("karteko@example.org"),
        QStringLiteral("https://karteko.example.org"),
        QString(),
        tr("the Karteko testers", "second thanked; Hungarian in the dative"),
        QString(),
        QString(),
        tr("If you want new version"),
        tr("~~~~~~~~~~~~~~~~~~", "underline of the new-version heading"),
        tr("Send a formatted 3.5 inch diskette and an envelope with your own address to the address below, "
           "together with the postage for the reply (3 USD, 600 HUF or 100 SKK), and you will get the newest "
           "version of Karteko with more addresses."),
        QString(),
        QString(),
        tr("My address is:"),
        tr("~~~~~~~~~~~", "underline of the address heading"),
        QStringLiteral("Karteko Project"),
        QStringLiteral("Example Street 1"),
        QStringLiteral("000 00 Example Town"),
        tr("Slovakia"),
    });
}

const char *InfoTexts::warningHeadingCaption()
{
    return QT_TR_NOOP("Warning !");
}

QString InfoTexts::warningFirst()
{
    return tr("These addresses are not gauranteed to work, but have worked at one time !");
}

QString InfoTexts::warningSecond()
{
    return tr("If you know of any address listed here that do not work or have a working address, please let me "
              "know !");
}

QString InfoTexts::abbreviationList()
{
    // Each entry but the last carries its own comma and blank, so a new one added at the end needs
    // them put on the entry before it. The text is read as Latin-1 and not passed through tr.
    static const char *const entries[] = {
        "BH (Beverly Hills), ", "B (Burbank), ",       "LA (Los Angeles), ",     "M (Malibu), ",
        "NY (New York), ",      "SO (Sherman Oaks), ", "NH (North Hollywood), ", "WH (Woodland Hills), ",
        "LV (Las Vegas), ",     "SC (Studio City), ",  "SB (Santa Barbara), ",   "SM (Santa Monica), ",
        "V (Venice), ",         "VN (Van Nuys), ",     "PP (Pacific Palisades)",
    };
    // Starts with a blank line, so the 15 entries make 16 line ends.
    QString text = LineEnd;
    for (const char *entry : entries)
        text += QLatin1String(entry) + LineEnd;
    return text;
}

} // namespace karteko
