// The information boxes: the About, Warning and Abbreviations boxes, their
// texts in every language, their look, and how they close.
#include "info/info_texts.h"
#include "support/modal_driver.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace karteko;

namespace {

// The line end follows the last line too, so a text of 22 lines has 22 line ends, and an empty
// list gives an empty string.
QString lines(const QStringList &list, const QString &end)
{
    QString text;
    for (const QString &line : list)
        text += line + end;
    return text;
}

// Makes the underline of a heading. The count is stated by the caller and not taken from the
// heading's length.
QString tildes(int count)
{
    return QString(count, u'~');
}

// Every entry but the last ends in a comma and a blank. The texts are compared exactly, so the
// blank in front of the line end counts.
const QStringList Abbreviations{
    "BH (Beverly Hills), ", "B (Burbank), ",       "LA (Los Angeles), ",     "M (Malibu), ",
    "NY (New York), ",      "SO (Sherman Oaks), ", "NH (North Hollywood), ", "WH (Woodland Hills), ",
    "LV (Las Vegas), ",     "SC (Studio City), ",  "SB (Santa Barbara), ",   "SM (Santa Monica), ",
    "V (Venice), ",         "VN (Van Nuys), ",     "PP (Pacific Palisades)",
};

// Searches the box and everything nested in it for a widget with this type and object name. The
// result is null if either does not match, so the names used in the tests must follow those in the
// boxes.
template <typename T> T *child(QWidget *box, const char *name)
{
    return box->findChild<T *>(QLatin1String(name));
}

// WindowText is the palette role in which a label draws its text.
QColor textColour(QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

// Each test opens a box through the menu of a complete main window and inspects it while it is up.
// Qt Test calls init and cleanup around every test function and also around each row of its table,
// so a language chosen in one row cannot reach the next.
class TestInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutBox_data();
    void aboutBox();
    void warningBox_data();
    void warningBox();
    void abbreviationsBox_data();
    void abbreviationsBox();
    void unknownLanguageCode();

    void look();
    void textsCannotBeEditedButScroll_data();
    void textsCannotBeEditedButScroll();
    void closing_data();
    void closing();

private:
    // Sets the language as the Language menu does (or, for a code of none of
    // the three, directly) and opens the box through its menu command.
    bool open(const QString &code, const char *command, const std::function<void(QWidget *)> &work);

    // Members are destroyed in reverse order, so with the folder declared first the program goes
    // before it, the same order that cleanup follows.
    std::unique_ptr<test::WorkFolder> m_folder;
    std::unique_ptr<test::MainWindowHarness> m_program;
};

// The settings are cleared before the window is built, so that nothing stored by an earlier run or
// row decides how it starts. The folder comes before the window and outlives it.
void TestInfo::init()
{
    test::clearSettings();
    m_folder = std::make_unique<test::WorkFolder>();
    m_program = std::make_unique<test::MainWindowHarness>();
}

void TestInfo::cleanup()
{
    // The window is closed down while its folder still exists. The other way round, the program
    // would for a moment run without the folder it was started with.
    m_program.reset();
    m_folder.reset();
}

// The callers wrap this in QVERIFY, so a false result fails the test even if no check inside the
// box was reached.
bool TestInfo::open(const QString &code, const char *command, const std::function<void(QWidget *)> &work)
{
    // The position in this list is the number in the name of the menu action: E gives mnul_0, H
    // gives mnul_1 and S gives mnul_2. A code outside the list gives -1 and takes the other
    // branch.
    const int index = QStringList{"E", "H", "S"}.indexOf(code);
    if (index >= 0) {
        m_program->action(QStringLiteral("mnul_%1").arg(index))->trigger();
    } else {
        m_program->action(QStringLiteral("mnul_1"))->trigger(); // its texts must not show through
        // No menu command exists for such a code, so it is put into the state directly.
        // ApplyLanguage then has to be called by hand, which the branch above leaves to the menu
        // action.
        m_program->state->languageCode = code;
        m_program->window->ApplyLanguage();
    }
    return m_program->drive(QLatin1String(command), work);
}

// Each row lists the text box's contents line by line, 22 lines in every language. The long
// request is a single line that is split over several literals here merely to fit the source; the
// box wraps it on its own.
void TestInfo::aboutBox_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QStringList>("text");

    // These two lines are the same in the three languages, so they are shared by the rows.
    const QString mail = "karteko@example.org";
    const QString web = "https://karteko.example.org";
    // The underlines do not match their headings in length: "Thanks to:" has ten characters and
    // nine tildes. The counts are part of the expected text and cannot be worked out from the
    // headings.
    QTest::newRow("E") << "E"
                       << "Information"
                       << "Programmed: the Karteko developers"
                       << QStringList{"",
                                      "Thanks to:",
                                      tildes(9),
                                      "",
                                      "the Karteko translators",
                                      mail,
                                      web,
                                      "",
                                      "the Karteko testers",
                                      "",
                                      "",
                                      "If you want new version",
                                      tildes(18),
                                      "Send a formatted 3.5 inch diskette and an envelope with your own address to "
                                      "the address below, together with the postage for the reply (3 USD, 600 HUF "
                                      "or 100 SKK), and you will get the newest version of Karteko with more "
                                      "addresses.",
                                      "",
                                      "",
                                      "My address is:",
                                      tildes(11),
                                      "Karteko Project",
                                      "Example Street 1",
                                      "000 00 Example Town",
                                      "Slovakia"};
    // Strings with accented letters go through fromUtf8, while plain ASCII lines are left as
    // simple literals. The three amounts for the postage are the same as in the English row.
    QTest::newRow("H") << "H" << QString::fromUtf8("Információk")
                       << QString::fromUtf8("Programozta: a Karteko fejlesztői")
                       << QStringList{"",
                                      QString::fromUtf8("Köszönöm a segítséget:"),
                                      tildes(18),
                                      "",
                                      QString::fromUtf8("a Karteko fordítóinak"),
                                      mail,
                                      web,
                                      "",
                                      QString::fromUtf8("a Karteko tesztelőinek"),
                                      "",
                                      "",
                                      QString::fromUtf8("Ha szeretnél új verziót"),
                                      tildes(17),
                                      QString::fromUtf8(
                                          "Küldj egy formázott 3,5 colos hajlékonylemezt és egy saját címeddel "
                                          "ellátott borítékot az alábbi címre, mellé a válasz postaköltségét (3 USD, "
                                          "600 HUF vagy 100 SKK), és megkapod a Karteko legújabb változatát még több "
                                          "címmel."),
                                      "",
                                      "",
                                      QString::fromUtf8("Az én címem:"),
                                      tildes(11),
                                      "Karteko Project",
                                      "Example Street 1",
                                      "000 00 Example Town",
                                      QString::fromUtf8("Szlovákia")};
    // The thanks line is longer here and has 24 tildes below it. In the postal address only the
    // country is translated; the three lines above it stay as they are.
    QTest::newRow("S") << "S" << QString::fromUtf8("Informácie")
                       << QString::fromUtf8("Programoval: vývojári programu Karteko")
                       << QStringList{"",
                                      QString::fromUtf8("Ďakujem za pomoc týmto ľuďom:"),
                                      tildes(24),
                                      "",
                                      "prekladatelia programu Karteko",
                                      mail,
                                      web,
                                      "",
                                      "testeri programu Karteko",
                                      "",
                                      "",
                                      QString::fromUtf8("Ak chceš novú verziu"),
                                      tildes(17),
                                      QString::fromUtf8(
                                          "Pošli na adresu uvedenú nižšie naformátovanú 3,5-palcovú disketu a obálku "
                                          "so svojou adresou spolu s poštovným na odpoveď (3 USD, 600 HUF alebo 100 "
                                          "SKK) a dostaneš najnovšiu verziu programu Karteko s ďalšími adresami."),
                                      "",
                                      "",
                                      "Moja adresa:",
                                      tildes(11),
                                      "Karteko Project",
                                      "Example Street 1",
                                      "000 00 Example Town",
                                      "Slovensko"};
}

void TestInfo::aboutBox()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, credit);
    QFETCH(QStringList, text);
    // Guards the table itself. Two literals without a comma between them are joined by the
    // compiler, so a forgotten comma would silently turn two lines into one.
    QCOMPARE(text.size(), 22);

    // A check that fails inside the lambda records the failure but returns from the lambda only,
    // not from the test function. Later statements must therefore not count on the checks in here
    // having passed.
    QVERIFY(open(code, "mnu41", [&](QWidget *box) {
        QCOMPARE(box->objectName(), QStringLiteral("Form8"));
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(child<QLabel>(box, "Label2")->text(), QStringLiteral("KARTEKO 99.7"));
        QCOMPARE(child<QLabel>(box, "Label4")->text(), credit);
        // The credit differs in length from language to language, so its label must not grow wider
        // than the box.
        QVERIFY(child<QLabel>(box, "Label4")->width() <= box->width());
        QCOMPARE(child<QLabel>(box, "Label1")->text(), QStringLiteral("Freeware"));
        QCOMPARE(child<QLabel>(box, "Label3")->text(), QStringLiteral("(C) The Karteko project"));
        // The ampersand is part of the button's text and marks the letter after it as the shortcut
        // key.
        QCOMPARE(child<QPushButton>(box, "Command1")->text(), QStringLiteral("&O.K."));
        // The text box holds the text line for line: CR LF ends every line.
        QCOMPARE(InfoTexts::aboutText(), lines(text, "\r\n"));
        // The text box reports a line break as a single LF, so the same list is joined with
        // another line end than the raw text above. The last line end shows up as an empty line at
        // the bottom.
        QCOMPARE(child<QTextEdit>(box, "Text1")->toPlainText(), lines(text, "\n"));
    }));
}

// The texts are compared character by character, with the blank before the exclamation mark
// included. A change of wording in the program has to be made in this table as well.
void TestInfo::warningBox_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("E") << "E"
                       << "Information"
                       << "Warning !"
                       << "These addresses are not gauranteed to work, but have worked at one time !"
                       << "If you know of any address listed here that do not work or have a working address, "
                          "please let me know !";
    QTest::newRow("H") << "H" << QString::fromUtf8("Információk") << QString::fromUtf8("Figyelmeztetés !")
                       << QString::fromUtf8("Ezek címek nem garantáltak, hogy elérhetők, de valamikor elérhetők "
                                            "voltak !")
                       << QString::fromUtf8("Ha tudod, hogy valamelyik cím a listából nem működik, vagy tudsz új "
                                            "címeket, kérlek tudasd ezt velem !");
    QTest::newRow("S") << "S" << QString::fromUtf8("Informácie") << "Upozornenie !"
                       << QString::fromUtf8("Tieto adresy nie sú garantované, že fungujú, ale fungovali niekedy !")
                       << QString::fromUtf8("Ak vieš že niektorá adresa z tohto zoznamu nefunguje, alebo poznáš "
                                            "nové adresy, prosím Ťa oznám mi to !");
}

void TestInfo::warningBox()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(QString, first);
    QFETCH(QString, second);

    QVERIFY(open(code, "mnu40", [&](QWidget *box) {
        QCOMPARE(box->objectName(), QStringLiteral("Form9"));
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(child<QLabel>(box, "Label1")->text(), heading);
        QCOMPARE(child<QLabel>(box, "Label2")->text(), first);
        QCOMPARE(child<QLabel>(box, "Label3")->text(), second);
        // The boxes have room for the wrapped texts (two and four lines).
        for (const char *name : {"Label2", "Label3"}) {
            // heightForWidth gives the height the wrapped text needs at the label's present width.
            // If that were more than the label's height, the end of the text would be cut off,
            // which can happen in one language and not in another.
            auto *label = child<QLabel>(box, name);
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
        }
        // The heading is checked by its width instead, so that it does not run over the edge of
        // the box.
        QVERIFY(child<QLabel>(box, "Label1")->width() <= box->width());
        QCOMPARE(child<QPushButton>(box, "Command1")->text(), QStringLiteral("&O.K."));
    }));
}

void TestInfo::abbreviationsBox_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    // The English caption is "Informations" here but "Information" for the other two boxes. In
    // Hungarian and Slovak the three boxes share one caption.
    QTest::newRow("E") << "E"
                       << "Informations"
                       << "Abbreviations";
    QTest::newRow("H") << "H" << QString::fromUtf8("Információk") << QString::fromUtf8("Rövidítések");
    QTest::newRow("S") << "S" << QString::fromUtf8("Informácie") << "Skratky";
}

// The list itself has no column in the table because it is the same in every language; the caption
// and the title are what changes.
void TestInfo::abbreviationsBox()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, title);

    QVERIFY(open(code, "mnu42", [&](QWidget *box) {
        QCOMPARE(box->objectName(), QStringLiteral("Form11"));
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(child<QLabel>(box, "Label1")->text(), title);
        QCOMPARE(child<QPushButton>(box, "Command1")->text(), QStringLiteral("&O.K."));
        // An empty line first, then every entry with its line end.
        QCOMPARE(InfoTexts::abbreviationList(), "\r\n" + lines(Abbreviations, "\r\n"));
        // The leading empty line must survive in the text box too, so one LF is put before the
        // joined entries.
        QCOMPARE(child<QTextEdit>(box, "Text1")->toPlainText(), "\n" + lines(Abbreviations, "\n"));
    }));
}

void TestInfo::unknownLanguageCode()
{
    // Nothing is set: the designed English captions stay, the About box has
    // no text and the Warning box no warning texts; the list still shows.
    QVERIFY(open("X", "mnu41", [&](QWidget *box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Information"));
        QCOMPARE(child<QLabel>(box, "Label4")->text(), QStringLiteral("Programmed: the Karteko developers"));
        QCOMPARE(child<QLabel>(box, "Label2")->text(), QStringLiteral("KARTEKO 99.7"));
        QCOMPARE(child<QTextEdit>(box, "Text1")->toPlainText(), QString());
    }));
    QVERIFY(open("X", "mnu40", [&](QWidget *box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Information"));
        // The heading is part of the design and stays, while the two longer texts below it depend
        // on a known language and are empty.
        QCOMPARE(child<QLabel>(box, "Label1")->text(), QStringLiteral("Warning !"));
        QCOMPARE(child<QLabel>(box, "Label2")->text(), QString());
        QCOMPARE(child<QLabel>(box, "Label3")->text(), QString());
    }));
    // The list does not depend on the language, so this box is complete even with an unknown code.
    QVERIFY(open("X", "mnu42", [&](QWidget *box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Informations"));
        QCOMPARE(child<QLabel>(box, "Label1")->text(), QStringLiteral("Abbreviations"));
        QCOMPARE(child<QTextEdit>(box, "Text1")->toPlainText(), "\n" + lines(Abbreviations, "\n"));
    }));
}

// Colours, fonts and window frame are checked in English alone, since the texts for each language
// have their own tests. The small lambdas hold what several boxes have in common.
void TestInfo::look()
{
    const QColor yellow(255, 255, 224), navy(0, 0, 128);
    // The size is read as a fraction because 13.5 and 8.25 points would not survive as whole
    // numbers.
    auto checkFont = [](QWidget *widget, qreal points) {
        QCOMPARE(widget->font().pointSizeF(), points);
        QVERIFY(widget->font().bold());
    };
    auto checkTextBox = [](QTextEdit *text) {
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Alignment belongs to each paragraph of a document and not to the text box as a whole, so
        // every block is visited. One paragraph inserted without the centred format would be found
        // here.
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.blockFormat().alignment(), Qt::AlignHCenter);
    };
    auto checkFrame = [&](QWidget *box) {
        QCOMPARE(box->palette().color(QPalette::Window), yellow);
        QVERIFY(box->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the box, which goes
        // with the missing maximize button above.
        QCOMPARE(box->minimumSize(), box->maximumSize());
    };

    QVERIFY(open("E", "mnu41", [&](QWidget *box) {
        checkFrame(box);
        // The system menu is asked for in the About box alone, so this check is not part of the
        // common frame check.
        QVERIFY(box->windowFlags() & Qt::WindowSystemMenuHint);
        QCOMPARE(textColour(child<QLabel>(box, "Label2")), navy);
        checkFont(child<QLabel>(box, "Label2"), 12);
        QCOMPARE(textColour(child<QLabel>(box, "Label4")), QColor(Qt::black));
        QCOMPARE(textColour(child<QLabel>(box, "Label3")), QColor(128, 128, 128));
        checkTextBox(child<QTextEdit>(box, "Text1"));
    }));
    QVERIFY(open("E", "mnu40", [&](QWidget *box) {
        checkFrame(box);
        QCOMPARE(textColour(child<QLabel>(box, "Label1")), QColor(255, 0, 0));
        checkFont(child<QLabel>(box, "Label1"), 13.5);
        for (const char *name : {"Label2", "Label3"}) {
            auto *label = child<QLabel>(box, name);
            QCOMPARE(textColour(label), navy);
            QVERIFY(label->wordWrap());
            // AlignCenter covers both directions, so a short text also sits in the middle of the
            // label's height.
            QCOMPARE(label->alignment(), Qt::AlignCenter);
        }
        // Room for two and for four lines; the texts fit into it.
        for (const char *name : {"Label2", "Label3"}) {
            auto *label = child<QLabel>(box, name);
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
        }
    }));
    // The title has its own dark red here, unlike the bright red heading of the Warning box, and
    // the list and the button share one small bold font.
    QVERIFY(open("E", "mnu42", [&](QWidget *box) {
        checkFrame(box);
        QCOMPARE(textColour(child<QLabel>(box, "Label1")), QColor(128, 0, 0));
        checkFont(child<QLabel>(box, "Label1"), 13.5);
        checkFont(child<QTextEdit>(box, "Text1"), 8.25);
        checkFont(child<QPushButton>(box, "Command1"), 8.25);
        checkTextBox(child<QTextEdit>(box, "Text1"));
    }));
}

// The Warning box has no row because it shows its texts in labels, where there is nothing to type
// into or to scroll.
void TestInfo::textsCannotBeEditedButScroll_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("About") << "mnu41";
    QTest::newRow("Abbreviations") << "mnu42";
}

void TestInfo::textsCannotBeEditedButScroll()
{
    QFETCH(QString, command);
    // qPrintable points into a temporary byte array, which lives until the end of the full
    // expression. As the whole visit to the box happens within this one call, the pointer stays
    // valid for it.
    QVERIFY(open("H", qPrintable(command), [&](QWidget *box) {
        auto *text = child<QTextEdit>(box, "Text1");
        const QString before = text->toPlainText();
        text->setFocus();
        // Focus can arrive a little later than it is asked for, so the test waits for it before
        // sending keys.
        QTRY_VERIFY(text->hasFocus());
        QTest::keyClicks(text, "xyz");
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_Return);
        // Ctrl+V is tried as well as typing, since pasting is a separate way of changing a text.
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), before);
        // Return was among the keys sent, and in the text it must not press O.K. and close the
        // box.
        QVERIFY(box->isVisible());

        QScrollBar *bar = text->verticalScrollBar();
        // Without something to scroll the check further down would mean nothing, so the text has
        // to be longer than its view. The bar must also still be at the top after the keys above.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        for (int i = 0; i < 40; ++i)
            QTest::keyClick(text, Qt::Key_Down);
        // What counts is that the bar has left the top, not how far forty steps take it, which
        // depends on fonts and sizes.
        QVERIFY(bar->value() > 0);
        QCOMPARE(text->toPlainText(), before);
    }));
}

// The focus column holds the object name of the widget that receives the key: the text box or the
// O.K. button. The key is stored as an int to match the column's type and is turned back into a
// Qt::Key when it is sent.
void TestInfo::closing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("focus"); // where the key goes
    QTest::addColumn<int>("key");
    // With the focus in the text box, Esc has to get past that widget and still close the box.
    QTest::newRow("About, Esc in the text") << "mnu41"
                                            << "Text1" << int(Qt::Key_Escape);
    QTest::newRow("About, Esc on O.K.") << "mnu41"
                                        << "Command1" << int(Qt::Key_Escape);
    QTest::newRow("About, O.K.") << "mnu41"
                                 << "Command1" << int(Qt::Key_Space);
    // Space presses a focused push button by itself, whereas Return depends on how the button is
    // set up, so it gets a row of its own.
    QTest::newRow("About, Enter on O.K.") << "mnu41"
                                          << "Command1" << int(Qt::Key_Return);
    // The Warning box has no text box to hold the focus, so both of its rows send the key to the
    // button.
    QTest::newRow("Warning, Esc") << "mnu40"
                                  << "Command1" << int(Qt::Key_Escape);
    QTest::newRow("Warning, O.K.") << "mnu40"
                                   << "Command1" << int(Qt::Key_Space);
    QTest::newRow("Abbreviations, Esc in the text") << "mnu42"
                                                    << "Text1" << int(Qt::Key_Escape);
    QTest::newRow("Abbreviations, O.K.") << "mnu42"
                                         << "Command1" << int(Qt::Key_Space);
}

void TestInfo::closing()
{
    QFETCH(QString, command);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QVERIFY(open("E", qPrintable(command), [&](QWidget *box) {
        // The target may be a text box or a button, so it is looked up as a plain QWidget. The
        // check for null comes first, because a wrong name in the table would otherwise be
        // dereferenced.
        QWidget *target = box->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key));
        // There is no waiting here: the box must be hidden by the time the key click returns.
        QVERIFY(!box->isVisible());
    }));
}

// As the class is declared in this source file, the moc output included below supplies its
// meta-object, which the macro's main needs to run the slots.
KARTEKO_TEST_MAIN(TestInfo)
#include "tst_info.moc"
