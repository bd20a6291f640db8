// The print dialog and its three setting dialogs driven as a user would:
// the preview, the settings they keep, their keys and captions, and the page
// that goes out through the print path.
#include "common/dialog_look.h"
#include "common/message_box.h"
#include "printing/addressee_dialog.h"
#include "printing/page_layout.h"
#include "printing/page_output.h"
#include "printing/page_setup_dialog.h"
#include "printing/painter_surface.h"
#include "printing/pdf_words.h"
#include "printing/preview_box.h"
#include "printing/print_dialog.h"
#include "printing/recording_surface.h"
#include "printing/sender_dialog.h"
#include "storage/file_names.h"
#include "support/failing_disk.h"
#include "support/keyboard.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <optional>

using namespace karteko;

namespace {

using test::entry;

const QStringList Adams = entry({"Adams", "1 Main St", "", "Springfield"});
// Four filled lines in a row, so the first four print flags start out set. The ampersand has to
// reach the page as plain text, where it counts as a word of its own.
const QStringList Smith = entry({"Smith & Sons", "Kings Road 25", "London", "United Kingdom"});
// Accented letters in the name and the street take the text through storage, font and PDF in more
// than plain ASCII.
const QStringList Toth = entry({QString::fromUtf8("Tóth Éva"), QString::fromUtf8("Fő utca 12."), "1011 Budapest"});

// One recorded message box. The text holds the title and the message joined by '|', so a single
// comparison checks both, and the kind is "error", "question" or "information".
struct Shown
{
    QString text;
    QString kind;
};

// Every message box the program shows while the test runs, answered.
struct Messages
{
    // Kept in the order of appearance, so a test can tell the question at index 0 from an error
    // that follows it at index 1.
    QList<Shown> shown;
    // No is the default, so a test that wants the Yes path has to set this before the click that
    // raises the question.
    MessageBox::Answer questionAnswer = MessageBox::Answer::No;

    // The responder captures this object by address, so the object must stay alive and in place
    // until cleanup() takes the responder out again.
    void install()
    {
        MessageBox::setResponder([this](MessageBox::Kind kind, const QString &title, const QString &text) {
            shown.append({title + u'|' + text, kind == MessageBox::Kind::Error      ? QStringLiteral("error")
                                               : kind == MessageBox::Kind::Question ? QStringLiteral("question")
                                                                                    : QStringLiteral("information")});
            // Only a question gets the configured answer. Errors and information are confirmed
            // with Ok, so they are recorded without holding up the test.
            return kind == MessageBox::Kind::Question ? questionAnswer : MessageBox::Answer::Ok;
        });
    }
};

// Looks a widget up by type and object name. When there is none it returns null and logs the name,
// so the output tells which widget was missing.
template <typename T> T *child(QWidget *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

using test::becomesActive;
using test::press;

// Clicks the middle of the widget with real press and release events, so a button reacts as it
// does to a user. Clicks that open a modal dialog are made inside driveModal, which gets hold of
// that dialog.
void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Compares the layout, the addressee's lines with their print flags, and the sender's lines. The
// cancel test uses it against a copy taken before the dialog was opened.
bool samePrintSettings(const PrintSettings &a, const PrintSettings &b)
{
    return a.printMode == b.printMode && a.addresseeLines == b.addresseeLines && a.addresseePrint == b.addresseePrint &&
           a.senderLines == b.senderLines;
}

// The words DrawLayout puts on paper, from a recording surface that measures
// with the font's published metrics, with the printable origin added.
QList<test::PdfWord> expectedWords(const PrintSettings &print, const QString &code, QPointF origin)
{
    // Laying the page out a second time on this surface gives the expectation, so no positions are
    // written down in the tests. The settings and language code must therefore be the ones the
    // page was printed with.
    test::RecordingSurface surface;
    DrawLayout(surface, true, print, code);
    QList<test::PdfWord> words;
    for (const test::DrawnItem &item : surface.texts()) {
        // Width of one character in millimetres. At 0.6 em per glyph a 12 pt character is 7.2 pt
        // wide, which is 2.54 mm.
        const double advance = test::CourierAdvance * item.font.pointSize * test::MillimetresPerPoint;
        // A PDF is compared word by word, so the line is cut at its spaces and each word's place
        // is worked out from its column. "Smith & Sons" gives columns 0, 6 and 8, at 12 pt offsets
        // of 0, 15.24 and 20.32 mm. This works only because the font is monospaced.
        const QStringList parts = item.text.split(u' ');
        qsizetype column = 0;
        for (const QString &part : parts) {
            // Two spaces in a row, or an empty line, produce an empty part. It adds no word, but
            // the column below still moves on by one for its space.
            if (!part.isEmpty())
                words.append(
                    {part, origin.x() + item.x1 + column * advance, origin.y() + item.y1,
                     origin.x() + item.x1 + (column + part.size()) * advance,
                     origin.y() + item.y1 + test::CourierHeight * item.font.pointSize * test::MillimetresPerPoint});
            // The extra one stands for the space that split() removed.
            column += part.size() + 1;
        }
    }
    return words;
}

// Every expected word is on the page within the tolerance, and no other.
void compareWords(const test::PdfPage &page, const QList<test::PdfWord> &expected, double tolerance)
{
    // A failed check leaves only this helper, not the test that called it. The callers therefore
    // make this comparison their last step.
    QVERIFY2(page.read, qPrintable(page.failure));
    // A working copy from which matched words are taken out, so one word on the page can't satisfy
    // two expected ones.
    QList<test::PdfWord> remaining = page.words;
    for (const test::PdfWord &word : expected) {
        // Stays at -1 when no remaining word has the same text, which is reported below as a
        // missing word.
        qsizetype best = -1;
        // Larger than any distance on a sheet measured in millimetres, so the first word with the
        // right text is always accepted as a candidate.
        double bestDistance = 1e9;
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            if (remaining[i].text != word.text)
                continue;
            // The larger of the horizontal and vertical offsets counts as the distance. When a
            // word occurs more than once, this pairs it with the nearest copy rather than with the
            // first one in the file.
            const double distance =
                std::max(std::abs(remaining[i].left - word.left), std::abs(remaining[i].top - word.top));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        QVERIFY2(best >= 0, qPrintable(QStringLiteral("word \"%1\" is not on the page").arg(word.text)));
        const test::PdfWord &found = remaining[best];
        // Built before the checks so that a failure shows both positions in millimetres, as (left,
        // top)-(right).
        const QString where = QStringLiteral("\"%1\": expected (%2, %3)-(%4), found (%5, %6)-(%7)")
                                  .arg(word.text)
                                  .arg(word.left, 0, 'f', 3)
                                  .arg(word.top, 0, 'f', 3)
                                  .arg(word.right, 0, 'f', 3)
                                  .arg(found.left, 0, 'f', 3)
                                  .arg(found.top, 0, 'f', 3)
                                  .arg(found.right, 0, 'f', 3);
        // Left and top check the placement. The right edge also checks the font, since a wrong
        // size or a substitute with other widths would move it even where the word starts
        // correctly.
        QVERIFY2(std::abs(found.left - word.left) <= tolerance, qPrintable(where));
        QVERIFY2(std::abs(found.top - word.top) <= tolerance, qPrintable(where));
        QVERIFY2(std::abs(found.right - word.right) <= tolerance, qPrintable(where));
        // Whatever is left once the loop ends was printed without being expected.
        remaining.removeAt(best);
    }
    QStringList extra;
    for (const test::PdfWord &word : remaining)
        extra << word.text;
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("unexpected words: ") + extra.join(u' ')));
}

// Counts the pixels that have exactly this colour, so blended edge pixels are not included. If
// bounds is given, it receives the smallest rectangle around the matches, or a null rectangle when
// there are none.
int pixelsOfColour(const QImage &image, QColor colour, QRect *bounds = nullptr)
{
    int count = 0;
    // Starts as a null rectangle, which QRect ignores in a union, so the first match alone sets
    // the box instead of stretching it to (0, 0).
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
    if (bounds)
        *bounds = box;
    return count;
}

// The ink of the preview that is neither white nor the outline's colour.
QRect blackInk(const QImage &image)
{
    // The grey limit of 200 takes in the softened edges of letters and drops their faintest
    // pixels. The outline colour needs its own exclusion: (100, 100, 150) has a grey value of 107
    // and would otherwise pass as ink.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != QColor(Qt::white) && c != QColor(100, 100, 150) && qGray(c.rgb()) < 200)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// QPrinter writes a PDF by itself when the output name ends in ".pdf", so callers pass such a name
// and the normal print path runs without a device. The file is not created here but when printing
// starts.
std::unique_ptr<QPrinter> pdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFileName(file);
    return printer;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each row of
// its _data function. A test usually builds a harness, writes settings, opens the print dialog and
// then reads the results back from the state, the settings store, the preview image or a PDF. The
// message recorder and the printer and file sources are global hooks, set in init() and removed in
// cleanup().
class TestPrintDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printCommandOpensTheDialogOnTheSelectedEntry();
    void previewShowsTheOutline_data();
    void previewShowsTheOutline();
    void previewMeasuresTextAsOnPaper_data();
    void previewMeasuresTextAsOnPaper();
    void previewTextLiesWhereThePageHasIt();

    void cancelLeavesTheSettingsAndRedraws_data();
    void cancelLeavesTheSettingsAndRedraws();
    void addresseeDialogChangesOnlyThisPrint();
    void senderDialogSavesEveryLine();
    void pageSetupSavesTheLayout();
    void pageSetupStartsOnTheChosenLayout();
    void settingsSurviveARestart();
    void storedLayoutOutsideTheRange_data();
    void storedLayoutOutsideTheRange();

    void lineBoxKeys_data();
    void lineBoxKeys();
    void enterOnACheckBoxOrOptionPressesNothing();
    void enterOnAFocusedButtonPressesIt();

    void captions_data();
    void captions();
    void dialogsUseTheSystemColour();
    void dialogsAreFixedAndCentred();

    void printFontsAreMonospaced_data();
    void printFontsAreMonospaced();
    void printedPageMatchesTheRecordingSurface_data();
    void printedPageMatchesTheRecordingSurface();
    void noPrinterOffersAPdfFile_data();
    void noPrinterOffersAPdfFile();
    void printJobThatCannotStartIsReported();
    void pdfThatCannotBeSavedIsReported();

private:
    // Gives a test its own main window with state and settings. Call it after init() has written
    // the group file, and declare the result before any dialog, so that the dialog is destroyed
    // first.
    std::unique_ptr<test::MainWindowHarness> harness();
    // Opens the print dialog the way most tests need it, without running it modally, so the test
    // keeps control after the call.
    std::unique_ptr<frmprint> openPrintDialog(test::MainWindowHarness &h, int position);

    // Optional so that init() can create a fresh folder and cleanup() can drop it at a fixed
    // point, rather than with the test object.
    std::optional<test::WorkFolder> m_folder;
    // A member and not a local of init(), because the installed responder keeps pointing at it
    // while the test runs.
    Messages m_messages;
    // Set by the printer source that init() installs. A test that puts in its own source no longer
    // touches it.
    bool m_askedForMachinePrinter = false;
};

// Puts settings, files, messages and print hooks into a known state, so that no test depends on
// the one before it.
void TestPrintDialogs::init()
{
    // The settings outlive a window and a test, so a layout or sender line from an earlier test
    // would otherwise be loaded by the next dialog.
    test::clearSettings();
    m_folder.emplace();
    // Written before the test builds its window, so the three entries are there to be loaded:
    // Adams at position 0, Smith at 1 and Toth at 2.
    m_folder->write(BuiltInGroupFileName, test::storedBytes(Adams + Smith + Toth));
    // Clears the recorded messages and sets the answer back to No.
    m_messages = {};
    m_messages.install();
    // No test prints on a printer of the machine it runs on: a test whose
    // print path asks for one fails in cleanup().
    m_askedForMachinePrinter = false;
    PageOutput::setPrinterSource([this]() -> std::unique_ptr<QPrinter> {
        m_askedForMachinePrinter = true;
        // Null means that there is no printer, so the program takes its PDF question path instead
        // of reaching a device.
        return nullptr;
    });
    // An empty name stands for a cancelled file dialog. A test that gets this far by accident
    // saves nothing and doesn't wait for a user.
    PageOutput::setPdfFileSource([](QWidget *) { return QString(); });
}

// Undoes init(). The hooks have to go because tests install lambdas that refer to their own local
// variables, which no longer exist at this point.
void TestPrintDialogs::cleanup()
{
    // Read and cleared first, while the check itself comes last. A failing QVERIFY2 returns at
    // once, and anything placed after it would stay installed for the next test.
    const bool askedForMachinePrinter = m_askedForMachinePrinter;
    m_askedForMachinePrinter = false;
    MessageBox::setResponder({});
    PageOutput::setPrinterSource({});
    PageOutput::setPdfFileSource({});
    m_folder.reset();
    QVERIFY2(!askedForMachinePrinter, "the print path asked for the machine's printer");
}

std::unique_ptr<test::MainWindowHarness> TestPrintDialogs::harness()
{
    return std::make_unique<test::MainWindowHarness>();
}

// Selects the entry in the book and opens the dialog on it. A negative position opens the dialog
// with no entry at all. Settings that the dialog should pick up must be stored before this call.
std::unique_ptr<frmprint> TestPrintDialogs::openPrintDialog(test::MainWindowHarness &h, int position)
{
    h.window->book().select(position);
    // A copy of the record that lives only until this function returns, so the dialog may use the
    // pointer it is given only until then.
    const AddressRecord entry = position >= 0 ? h.window->book().shownTable().record(position) : AddressRecord{};
    auto dialog = std::make_unique<frmprint>(*h.state, position >= 0 ? &entry : nullptr, h.window.get());
    dialog->show();
    // Key presses need an active window. A dialog that stays inactive only logs a warning, since
    // many tests use nothing but clicks and would still pass.
    if (!becomesActive(dialog.get()))
        qWarning("print dialog did not become active");
    return dialog;
}

// Goes through the menu shortcut instead of openPrintDialog(), so it also covers the way from the
// main window to the dialog and the transfer of the selected entry.
void TestPrintDialogs::printCommandOpensTheDialogOnTheSelectedEntry()
{
    auto h = harness();
    h->window->book().select(1);
    // Ctrl+P is sent with the focus in the list of names, where a user who has just selected an
    // entry would have it.
    test::nameList(*h->window)->setFocus();
    // The first function opens the dialog and the second runs on it while it is open. The result
    // is false if no dialog was driven, so it has to be checked, or the checks inside could be
    // skipped unnoticed.
    const bool ran =
        test::driveModal([&] { h->key(Qt::Key_P, Qt::ControlModifier); },
                         [&](QWidget *modal) {
                             auto *dialog = qobject_cast<frmprint *>(modal);
                             QVERIFY(dialog);
                             QCOMPARE(dialog->objectName(), QStringLiteral("frmprint"));
                             QCOMPARE(dialog->windowTitle(), QStringLiteral("Printing address"));
                             QCOMPARE(dialog->preview()->objectName(), QStringLiteral("Picture1"));
                             // Integer division gives 176 by 249 pixels, which keeps the
                             // proportions of an A4 sheet: both 176/210 and 249/297 are about
                             // 0.838 pixels per millimetre.
                             QCOMPARE(dialog->preview()->size(), QSize(2641 / 15, 3735 / 15));
                             // Opening draws the preview exactly once. Later tests count further
                             // draws from this starting point.
                             QCOMPARE(dialog->preview()->drawCount(), 1);
                             QVERIFY(!blackInk(dialog->preview()->image()).isEmpty());
                             const PrintSettings &print = h->state->print;
                             for (int i = 0; i < 10; ++i)
                                 QCOMPARE(print.addresseeLines[size_t(i)], Smith[i]);
                             QCOMPARE(QList<bool>(print.addresseePrint.begin(), print.addresseePrint.end()),
                                      (QList<bool>{true, true, true, true, false, false, false, false, false, false}));
                             // Object names, then captions with their access keys. P belongs to
                             // the page setup, so printing uses R.
                             const QList<QPair<QString, QString>> buttons{{"Command1", "&Addressee"},
                                                                          {"Command3", "&Sender"},
                                                                          {"Command4", "&Page setup"},
                                                                          {"Command2", "P&rint"},
                                                                          {"Command5", "&Cancel"}};
                             for (const auto &[name, caption] : buttons) {
                                 auto *button = child<QPushButton>(dialog, name);
                                 QVERIFY(button);
                                 QCOMPARE(button->text(), caption);
                                 QCOMPARE(button->font(), programFont());
                                 // With no default button, Enter pressed elsewhere in the dialog
                                 // can't start a print by accident.
                                 QVERIFY(!button->isDefault());
                             }
                             click(child<QPushButton>(dialog, "Command5"));
                             QVERIFY(!dialog->isVisible());
                         });
    QVERIFY(ran);
    QVERIFY(m_messages.shown.isEmpty());
    // "absent" is the fallback for a missing key, so this shows that opening and cancelling wrote
    // no layout.
    QCOMPARE(h->settings.readText("Printmode", "prnmode", "absent"), QStringLiteral("absent"));
}

// The columns are the stored layout and the expected outline as left, top, right and bottom.
// Coordinates count from the printable origin, 5 mm in from the sheet's edges, so -5 is the edge
// itself. Layout 0 draws its envelope in another colour, and 9 is not a layout, so both expect no
// coloured pixel.
void TestPrintDialogs::previewShowsTheOutline_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<double>>("outline"); // millimetres; empty: none
    QTest::newRow("0") << "0" << QList<double>{};
    QTest::newRow("1") << "1" << QList<double>{-5, -5, 204, 161};
    QTest::newRow("2") << "2" << QList<double>{-5, -5, 155, 110};
    QTest::newRow("3") << "3" << QList<double>{20, -5, 180, 110};
    QTest::newRow("4") << "4" << QList<double>{45, -5, 204, 110};
    QTest::newRow("9") << "9" << QList<double>{};
}

void TestPrintDialogs::previewShowsTheOutline()
{
    QFETCH(QString, stored);
    QFETCH(QList<double>, outline);
    auto h = harness();
    // Stored before the dialog is opened, because opening is what loads the layout into the print
    // state.
    h->settings.writeText("Printmode", "prnmode", stored);
    auto dialog = openPrintDialog(*h, 1);
    const QImage &image = dialog->preview()->image();
    QRect bounds;
    const int coloured = pixelsOfColour(image, QColor(100, 100, 150), &bounds);
    if (outline.isEmpty()) {
        QCOMPARE(coloured, 0);
    } else {
        // Pixels per millimetre in each direction, from an image that stands for a whole A4 sheet.
        // Adding 5 moves from the printable origin to the sheet's corner. For layout 3 the left
        // edge at 20 mm becomes 25 × 0.838 ≈ 21 pixels and the right edge at 180 mm becomes 185 ×
        // 0.838 ≈ 155.
        const double sx = image.width() / 210.0, sy = image.height() / 297.0;
        const QRectF expected(QPointF((outline[0] + 5) * sx, (outline[1] + 5) * sy),
                              QPointF((outline[2] + 5) * sx, (outline[3] + 5) * sy));
        QVERIFY(coloured > 0);
        // One pixel of slack on each side for the rounding of millimetres to whole pixels.
        QVERIFY2(std::abs(bounds.left() - expected.left()) <= 1 && std::abs(bounds.top() - expected.top()) <= 1 &&
                     std::abs(bounds.right() - expected.right()) <= 1 &&
                     std::abs(bounds.bottom() - expected.bottom()) <= 1,
                 qPrintable(QStringLiteral("outline at %1,%2-%3,%4")
                                .arg(bounds.left())
                                .arg(bounds.top())
                                .arg(bounds.right())
                                .arg(bounds.bottom())));
        // An outline, not a filled box.
        QCOMPARE(image.pixelColor(QPointF(expected.center()).toPoint()), QColor(Qt::white));
    }
    if (stored == "0") {
        // The envelope's body: its left edge at x = 20 mm, from y = 35 to 267.
        const int column = qRound(25 * image.width() / 210.0);
        // Counts rows, not pixels. The column is 21, and columns 20 to 22 are searched so that
        // rounding can't miss the line, with the break counting a row once. Rows 38 to 217 are 180
        // rows, and more than 150 must be dark, so up to 29 light ones are tolerated.
        int dark = 0;
        for (int y = qRound(45 * image.height() / 297.0); y < qRound(260 * image.height() / 297.0); ++y)
            for (int x = column - 1; x <= column + 1; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ++dark;
                    break;
                }
        QVERIFY(dark > 150);
    }
}

// The families and sizes to measure. The bold row matters because bold must keep the same advance
// as the regular face.
void TestPrintDialogs::previewMeasuresTextAsOnPaper_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("12 pt bold") << "Courier New" << 12.0 << true;
    QTest::newRow("12 pt CE") << "Courier New CE" << 12.0 << false;
    QTest::newRow("10 pt") << "Courier New" << 10.0 << false;
}

// Layout positions depend on measured text, so the small preview has to report the same
// millimetres as paper does. A difference would move text in the preview away from its place on
// the page.
void TestPrintDialogs::previewMeasuresTextAsOnPaper()
{
    QFETCH(QString, font);
    QFETCH(double, points);
    QFETCH(bool, bold);
    // The same size as the preview box, so the test measures at the resolution the dialog really
    // uses.
    QImage image(176, 249, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dots per inch. Fixing it keeps point sizes in pixels independent
    // of the screen the test runs on.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    PainterSurface surface(painter, &image, PainterSurface::previewMapping(image.width(), image.height()));
    // At 96 dots per inch, 176 pixels are about 46.6 mm, yet here they stand for 210 mm. The point
    // size has to be scaled down to match, or the text would come out several times too wide.
    surface.setFont(font, points * surface.fontScale(), bold);
    // A long run makes small errors per character add up. Forty characters at 12 pt should measure
    // 101.6 mm, so the 0.2 mm tolerance allows only 0.005 mm for each.
    const QString text(40, u'X');
    const double width = 40 * test::CourierAdvance * points * test::MillimetresPerPoint;
    const double height = test::CourierHeight * points * test::MillimetresPerPoint;
    QVERIFY2(std::abs(surface.textWidth(text) - width) < 0.2, qPrintable(QString::number(surface.textWidth(text))));
    QVERIFY2(std::abs(surface.textHeight(text) - height) < 0.1, qPrintable(QString::number(surface.textHeight(text))));
}

// Lays the page out on a recording surface, takes the rectangle around its text and compares that
// with the dark pixels of the preview.
void TestPrintDialogs::previewTextLiesWhereThePageHasIt()
{
    auto h = harness();
    h->settings.writeText("Printmode", "prnmode", "1"); // its outline is coloured: black ink is text only
    // A sender line adds a second block of text, so the rectangle covers both addresses.
    h->settings.writeText("Receive address", "Line 0", "Sender Name");
    auto dialog = openPrintDialog(*h, 1);
    test::RecordingSurface surface;
    // Uses the settings the dialog has loaded, so this must come after the dialog was opened.
    DrawLayout(surface, true, h->state->print, h->state->languageCode);
    QRectF page; // millimetres
    // Empty items are left out because they still have a height and would stretch the rectangle to
    // places where nothing is visible.
    for (const test::DrawnItem &item : surface.texts())
        if (!item.text.isEmpty())
            page |=
                QRectF(item.x1, item.y1, surface.widthOf(item.font, item.text), surface.heightOf(item.font, item.text));
    const QImage &image = dialog->preview()->image();
    // The same conversion as in the outline test: shift by the 5 mm origin, then scale to pixels.
    const double sx = image.width() / 210.0, sy = image.height() / 297.0;
    const QRectF expected(QPointF((page.left() + 5) * sx, (page.top() + 5) * sy),
                          QPointF((page.right() + 5) * sx, (page.bottom() + 5) * sy));
    const QRect ink = blackInk(image);
    QVERIFY(!ink.isEmpty());
    const QString where = QStringLiteral("ink %1,%2-%3,%4 page %5,%6-%7,%8")
                              .arg(ink.left())
                              .arg(ink.top())
                              .arg(ink.right())
                              .arg(ink.bottom())
                              .arg(expected.left())
                              .arg(expected.top())
                              .arg(expected.right())
                              .arg(expected.bottom());
    // No ink may lie more than one pixel outside the block. That catches text that is too large or
    // shifted, while the last check below catches text that is too small.
    QVERIFY2(ink.left() >= expected.left() - 1 && ink.top() >= expected.top() - 1, qPrintable(where));
    QVERIFY2(ink.right() <= expected.right() + 1 && ink.bottom() <= expected.bottom() + 1, qPrintable(where));
    // The text reaches out to the ends of its block, not short of them.
    QVERIFY2(ink.left() <= expected.left() + 2 && ink.right() >= expected.right() - 2, qPrintable(where));
}

// Three setting dialogs and two ways to leave them make six rows, named for example "Command1,
// Esc".
void TestPrintDialogs::cancelLeavesTheSettingsAndRedraws_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("escape");
    for (const char *button : {"Command1", "Command3", "Command4"}) {
        QTest::addRow("%s, Cancel", button) << button << false;
        QTest::addRow("%s, Esc", button) << button << true;
    }
}

// Fills the opened dialog with changes and then leaves it by Cancel or Esc. The print state and
// the store must both be as they were, yet the preview is drawn once more.
void TestPrintDialogs::cancelLeavesTheSettingsAndRedraws()
{
    QFETCH(QString, button);
    QFETCH(bool, escape);
    auto h = harness();
    h->settings.writeText("Receive address", "Line 0", "Old sender");
    h->settings.writeText("Printmode", "prnmode", "2");
    auto dialog = openPrintDialog(*h, 1);
    // A copy and not a reference, since the dialog works on the same state object.
    const PrintSettings before = h->state->print;
    const int draws = dialog->preview()->drawCount();
    const bool ran = test::driveModal([&] { click(child<QPushButton>(dialog.get(), button)); },
                                      [&](QWidget *modal) {
                                          // Change everything the dialog offers, then leave it.
                                          for (auto *check : modal->findChildren<QCheckBox *>())
                                              check->setChecked(!check->isChecked());
                                          for (auto *box : modal->findChildren<QLineEdit *>())
                                              box->setText(QStringLiteral("changed"));
                                          // Only the page setup has this option. findChild is
                                          // called directly because its absence in the other two
                                          // dialogs is normal and deserves no warning. With layout
                                          // 2 stored, choosing option 4 is a real change.
                                          if (auto *option = modal->findChild<QRadioButton *>("Option1_4"))
                                              click(option);
                                          if (escape)
                                              press(Qt::Key_Escape);
                                          else
                                              click(child<QPushButton>(modal, "Command2"));
                                          QVERIFY(!modal->isVisible());
                                      });
    QVERIFY(ran);
    // The redraw follows the closing of the dialog, whatever its result.
    QCOMPARE(dialog->preview()->drawCount(), draws + 1);
    QVERIFY(samePrintSettings(h->state->print, before));
    QCOMPARE(h->settings.readText("Receive address", "Line 0"), QStringLiteral("Old sender"));
    QCOMPARE(h->settings.readText("Receive address", "Line 1", "absent"), QStringLiteral("absent"));
    QCOMPARE(h->settings.readText("Printmode", "prnmode"), QStringLiteral("2"));
}

// Addressee changes belong to the current print only. The test follows them into the print state
// and the preview, then checks that neither the entry nor the next opening knows about them.
void TestPrintDialogs::addresseeDialogChangesOnlyThisPrint()
{
    auto h = harness();
    auto dialog = openPrintDialog(*h, 0); // Adams: line 2 is empty, line 3 holds "Springfield"
    const QImage before = dialog->preview()->image();
    const int draws = dialog->preview()->drawCount();
    // This local function hides the key helper of the same name for the rest of the test.
    const auto press = [&] { click(child<QPushButton>(dialog.get(), "Command1")); };
    const bool ran = test::driveModal(press, [&](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("frmprint2"));
        for (int i = 0; i < 10; ++i) {
            auto *check = child<QCheckBox>(modal, QStringLiteral("Check1_%1").arg(i));
            auto *box = child<QLineEdit>(modal, QStringLiteral("Text1_%1").arg(i));
            QVERIFY(check && box);
            QCOMPARE(check->text(), QStringLiteral("%1.").arg(i + 1));
            QCOMPARE(check->isChecked(), i < 2);
            QCOMPARE(box->text(), Adams[i]);
            QCOMPARE(box->maxLength(), 50);
            QCOMPARE(check->property("index").toInt(), i);
        }
        // One line is switched off and one behind the gap is switched on, so both directions are
        // tested along with the edited text.
        child<QCheckBox>(modal, "Check1_0")->setChecked(false);
        child<QCheckBox>(modal, "Check1_3")->setChecked(true);
        auto *street = child<QLineEdit>(modal, "Text1_1");
        street->setFocus();
        // Typing replaces a selection. Without this the new street would be added to the old one.
        street->selectAll();
        QTest::keyClicks(street, "2 Main St");
        click(child<QPushButton>(modal, "Command1"));
        QVERIFY(!modal->isVisible());
    });
    QVERIFY(ran);
    const PrintSettings &print = h->state->print;
    QCOMPARE(QList<bool>(print.addresseePrint.begin(), print.addresseePrint.end()),
             (QList<bool>{false, true, false, true, false, false, false, false, false, false}));
    QCOMPARE(print.addresseeLines[1], QStringLiteral("2 Main St"));
    QCOMPARE(dialog->preview()->drawCount(), draws + 1);
    // The draw count alone would also rise for an unchanged picture, so the image itself is
    // compared too.
    QVERIFY(dialog->preview()->image() != before);
    // The entry itself, on disk, in memory and in the panel, keeps its line.
    QCOMPARE(h->window->book().shownTable().line(0, 1), QStringLiteral("1 Main St"));
    QCOMPARE(h->find<QLabel>("Label1_1")->text(), QStringLiteral("1 Main St"));
    QCOMPARE(m_folder->read(BuiltInGroupFileName), test::storedBytes(Adams + Smith + Toth));
    // Nothing of it is stored, and the next opening starts from the entry.
    dialog.reset();
    // The previous dialog was destroyed first, so these values come from a fresh load of the entry
    // and not from the earlier session.
    dialog = openPrintDialog(*h, 0);
    QCOMPARE(h->state->print.addresseeLines[1], QStringLiteral("1 Main St"));
    QVERIFY(h->state->print.addresseePrint[0]);
}

// Unlike the addressee, the sender is kept between runs, so O.K. must write both the print state
// and the store.
void TestPrintDialogs::senderDialogSavesEveryLine()
{
    auto h = harness();
    h->settings.writeText("Receive address", "Line 2", "Old line");
    auto dialog = openPrintDialog(*h, 1);
    const int draws = dialog->preview()->drawCount();
    const QStringList typed{"Sender & Co", "Road 1", "", "", "", QString::fromUtf8("Košice")};
    const auto press = [&] { click(child<QPushButton>(dialog.get(), "Command3")); };
    const bool ran = test::driveModal(press, [&](QWidget *modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("frmprint3"));
        QCOMPARE(child<QLabel>(modal, "Label1")->text(), QStringLiteral("Add / Modify address of sender:"));
        for (int i = 0; i < 6; ++i) {
            auto *box = child<QLineEdit>(modal, QStringLiteral("Text1_%1").arg(i));
            QVERIFY(box);
            QCOMPARE(box->text(), i == 2 ? QStringLiteral("Old line") : QString());
            QCOMPARE(box->maxLength(), 50);
            box->setText(typed[i]);
        }
        click(child<QPushButton>(modal, "Command1"));
    });
    QVERIFY(ran);
    QCOMPARE(dialog->preview()->drawCount(), draws + 1);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(h->state->print.senderLines[size_t(i)], typed[i]);
        // The fallback tells an empty stored line from a missing one: lines typed as empty must be
        // stored as empty, which also overwrites "Old line".
        QCOMPARE(h->settings.readText("Receive address", QStringLiteral("Line %1").arg(i), "absent"), typed[i]);
    }
}

// With nothing stored the dialog starts on option 0. Choosing option 4 must reach the state, the
// store and the preview, where the outline's colour appears.
void TestPrintDialogs::pageSetupSavesTheLayout()
{
    auto h = harness();
    auto dialog = openPrintDialog(*h, 1);
    QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command4")); },
                             [&](QWidget *modal) {
                                 QCOMPARE(modal->objectName(), QStringLiteral("frmprint4"));
                                 QVERIFY(child<QRadioButton>(modal, "Option1_0")->isChecked());
                                 click(child<QRadioButton>(modal, "Option1_4"));
                                 click(child<QPushButton>(modal, "Command1"));
                             }));
    QCOMPARE(h->state->print.printMode, std::uint8_t(4));
    QCOMPARE(h->settings.readText("Printmode", "prnmode"), QStringLiteral("4"));
    QVERIFY(pixelsOfColour(dialog->preview()->image(), QColor(100, 100, 150)) > 0);

    // O.K. without a change writes the layout again.
    test::clearSettings();
    QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command4")); },
                             [&](QWidget *modal) {
                                 QVERIFY(child<QRadioButton>(modal, "Option1_4")->isChecked());
                                 click(child<QPushButton>(modal, "Command1"));
                             }));
    QCOMPARE(h->settings.readText("Printmode", "prnmode"), QStringLiteral("4"));
}

// The focus starts on the stored layout, so Down picks the next one.
void TestPrintDialogs::pageSetupStartsOnTheChosenLayout()
{
    auto h = harness();
    h->settings.writeText("Printmode", "prnmode", "1");
    auto dialog = openPrintDialog(*h, 1);
    QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command4")); },
                             [&](QWidget *modal) {
                                 // Waits for the focus instead of checking once, because it may
                                 // arrive only after the window has been shown.
                                 QTRY_COMPARE(QApplication::focusWidget(), modal->findChild<QWidget *>("Option1_1"));
                                 // An arrow key in a group of options moves the focus and the
                                 // choice together, from layout 1 to 2. If the focus began
                                 // elsewhere, it would pick something else.
                                 press(Qt::Key_Down);
                                 QVERIFY(child<QRadioButton>(modal, "Option1_2")->isChecked());
                                 click(child<QPushButton>(modal, "Command1"));
                             }));
    QCOMPARE(h->settings.readText("Printmode", "prnmode"), QStringLiteral("2"));
}

// The inner block ends the first run: its dialog and window are destroyed before the second
// harness is built, so values can only pass through the stored settings.
void TestPrintDialogs::settingsSurviveARestart()
{
    {
        auto h = harness();
        auto dialog = openPrintDialog(*h, 1);
        QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command4")); },
                                 [&](QWidget *modal) {
                                     click(child<QRadioButton>(modal, "Option1_3"));
                                     click(child<QPushButton>(modal, "Command1"));
                                 }));
        QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command3")); },
                                 [&](QWidget *modal) {
                                     child<QLineEdit>(modal, "Text1_0")->setText("Kept Sender");
                                     child<QLineEdit>(modal, "Text1_4")->setText("Fifth");
                                     click(child<QPushButton>(modal, "Command1"));
                                 }));
        // The print dialog itself is cancelled. The layout and sender were saved by their own O.K.
        // buttons and must not depend on a print.
        click(child<QPushButton>(dialog.get(), "Command5"));
    }
    // A new run: new state, new store objects, new dialogs.
    auto h = harness();
    // Opened on another entry, which shows that the layout and the sender don't belong to a single
    // address.
    auto dialog = openPrintDialog(*h, 2);
    QCOMPARE(h->state->print.printMode, std::uint8_t(3));
    QCOMPARE(h->state->print.senderLines[0], QStringLiteral("Kept Sender"));
    QCOMPARE(h->state->print.senderLines[4], QStringLiteral("Fifth"));
    QVERIFY(pixelsOfColour(dialog->preview()->image(), QColor(100, 100, 150)) > 0);
    QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command3")); },
                             [&](QWidget *modal) {
                                 QCOMPARE(child<QLineEdit>(modal, "Text1_0")->text(), QStringLiteral("Kept Sender"));
                                 QCOMPARE(child<QLineEdit>(modal, "Text1_4")->text(), QStringLiteral("Fifth"));
                             }));
    QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command4")); },
                             [&](QWidget *modal) { QVERIFY(child<QRadioButton>(modal, "Option1_3")->isChecked()); }));
}

// A stored 9 is kept as it is, 300 doesn't fit the 8-bit mode and becomes NoLayout, and text that
// is no number counts as 0.
void TestPrintDialogs::storedLayoutOutsideTheRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("9") << "9" << 9;
    QTest::newRow("300") << "300" << int(NoLayout);
    QTest::newRow("not a number") << "two" << 0;
}

// Checks that a value without a matching option is left alone by opening and by Cancel, and is
// replaced by 0 only when the user confirms the page setup.
void TestPrintDialogs::storedLayoutOutsideTheRange()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    auto h = harness();
    h->settings.writeText("Printmode", "prnmode", stored);
    auto dialog = openPrintDialog(*h, 1);
    QCOMPARE(int(h->state->print.printMode), mode);
    // The page setup selects the first layout; Cancel keeps the stored text.
    QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command4")); },
                             [&](QWidget *modal) {
                                 QVERIFY(child<QRadioButton>(modal, "Option1_0")->isChecked());
                                 click(child<QPushButton>(modal, "Command2"));
                             }));
    // The raw text is compared, so "300" and "two" must not have been rewritten in a tidied form.
    QCOMPARE(h->settings.readText("Printmode", "prnmode"), stored);
    QCOMPARE(int(h->state->print.printMode), mode);
    QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), "Command4")); },
                             [&](QWidget *modal) { click(child<QPushButton>(modal, "Command1")); }));
    // Option 0 was selected only on screen until now. O.K. turns it into the actual layout, in the
    // store and in the state.
    QCOMPARE(h->settings.readText("Printmode", "prnmode"), QStringLiteral("0"));
    QCOMPARE(int(h->state->print.printMode), 0);
}

// Both dialogs use the same key handling, so one test serves them. The number of boxes tells it
// which one is last.
void TestPrintDialogs::lineBoxKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("boxes");
    QTest::newRow("addressee") << "Command1" << 10;
    QTest::newRow("sender") << "Command3" << 6;
}

// Walks the focus through the boxes with the arrow keys and both Enter keys, then leaves by way of
// O.K., all without the mouse.
void TestPrintDialogs::lineBoxKeys()
{
    QFETCH(QString, button);
    QFETCH(int, boxes);
    auto h = harness();
    auto dialog = openPrintDialog(*h, 1);
    bool accepted = false;
    const bool ran = test::driveModal([&] { click(child<QPushButton>(dialog.get(), button)); },
                                      [&](QWidget *modal) {
                                          // Looked up by number at each use, so the checks below
                                          // read as positions in the column of boxes.
                                          auto box = [modal](int i) {
                                              return modal->findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(i));
                                          };
                                          auto *ok = child<QPushButton>(modal, "Command1");
                                          box(0)->setFocus();
                                          QCOMPARE(QApplication::focusWidget(), box(0));
                                          press(Qt::Key_Up); // the first box keeps the focus
                                          QCOMPARE(QApplication::focusWidget(), box(0));
                                          const QString before = box(0)->text();
                                          press(Qt::Key_Return); // Enter moves on and types nothing
                                          QCOMPARE(QApplication::focusWidget(), box(1));
                                          QCOMPARE(box(0)->text(), before);
                                          press(Qt::Key_Down);
                                          QCOMPARE(QApplication::focusWidget(), box(2));
                                          press(Qt::Key_Up);
                                          QCOMPARE(QApplication::focusWidget(), box(1));
                                          press(Qt::Key_Enter); // the keypad's Enter too
                                          QCOMPARE(QApplication::focusWidget(), box(2));

                                          // No more than 50 characters.
                                          box(2)->clear();
                                          // Sixty key presses against a limit of 50. They are
                                          // typed rather than set, so the limit is tested as a
                                          // user meets it.
                                          QTest::keyClicks(box(2), QString(60, u'x'));
                                          QCOMPARE(box(2)->text(), QString(50, u'x'));

                                          box(boxes - 1)->setFocus();
                                          press(Qt::Key_Return); // from the last box to O.K., the dialog stays
                                          QCOMPARE(QApplication::focusWidget(), ok);
                                          QVERIFY(modal->isVisible());
                                          press(Qt::Key_Return); // Enter on the focused O.K. presses it
                                          QVERIFY(!modal->isVisible());
                                          // Read while the driver still has the dialog, and kept
                                          // in an outer variable, because the dialog need not
                                          // exist after driveModal returns.
                                          accepted = qobject_cast<QDialog *>(modal)->result() == QDialog::Accepted;
                                      });
    QVERIFY(ran);
    QVERIFY(accepted);
    // The sender's text is looked up in the store, while the addressee's exists only in the print
    // state.
    if (boxes == 6)
        QCOMPARE(h->settings.readText("Receive address", "Line 2"), QString(50, u'x'));
    else
        QCOMPARE(h->state->print.addresseeLines[2], QString(50, u'x'));
}

// Enter on a check box or an option must neither toggle it nor close the dialog. Smith has four
// lines, so Check1_4 starts unticked and a toggle would show up.
void TestPrintDialogs::enterOnACheckBoxOrOptionPressesNothing()
{
    auto h = harness();
    auto dialog = openPrintDialog(*h, 1);
    for (const auto &pair : QList<QPair<QString, QString>>{{"Command1", "Check1_4"}, {"Command4", "Option1_2"}}) {
        const QString button = pair.first;
        const QString focus = pair.second;
        // Starts as false, so the check after the dialog fails unless the key press really left it
        // visible.
        bool stayed = false;
        QVERIFY(test::driveModal([&] { click(child<QPushButton>(dialog.get(), button)); },
                                 [&](QWidget *modal) {
                                     modal->findChild<QWidget *>(focus)->setFocus();
                                     press(Qt::Key_Return);
                                     stayed = modal->isVisible();
                                 }));
        QVERIFY2(stayed, qPrintable(focus));
    }
    QCOMPARE(h->settings.readText("Printmode", "prnmode", "absent"), QStringLiteral("absent"));
    QVERIFY(!h->state->print.addresseePrint[4]);
}

// Enter works on the button that has the focus, although none is a default button. One press opens
// the page setup, and one on Cancel closes the dialog as rejected.
void TestPrintDialogs::enterOnAFocusedButtonPressesIt()
{
    auto h = harness();
    auto dialog = openPrintDialog(*h, 1);
    child<QPushButton>(dialog.get(), "Command4")->setFocus();
    QVERIFY(test::driveModal([&] { press(Qt::Key_Return); },
                             [&](QWidget *modal) { QCOMPARE(modal->objectName(), QStringLiteral("frmprint4")); }));
    dialog->activateWindow(); // the offscreen platform gives the keys back to no one
    QVERIFY(becomesActive(dialog.get()));
    child<QPushButton>(dialog.get(), "Command5")->setFocus();
    press(Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

// The expected window titles and captions for each language. They are compared character by
// character, including the '&' before each access key, so a changed caption has to be changed here
// as well.
void TestPrintDialogs::captions_data()
{
    QTest::addColumn<QString>("language"); // the Language menu item, or a code no item sets
    QTest::addColumn<QStringList>("print");
    QTest::addColumn<QStringList>("addressee");
    QTest::addColumn<QStringList>("sender");
    QTest::addColumn<QStringList>("setup");

    // print: title, Command1, Command2, Command3, Command4, Command5
    // addressee: title, Frame1, Command1, Command2; sender: title, Label1, Command1, Command2
    // setup: title, Option1_0..4, Command1, Command2
    const QStringList englishSetup{"Page setup",
                                   "Print address with envelope border to page A4.",
                                   "Print address to envelope A5.",
                                   "Print address to envelope A6 (left in A4 printer).",
                                   "Print address to envelope A6 (center in A4 printer).",
                                   "Print address to envelope A6 (right in A4 printer).",
                                   "&O.K.",
                                   "&Cancel"};
    const QStringList englishPrint{"Printing address", "&Addressee", "P&rint", "&Sender", "&Page setup", "&Cancel"};
    const QStringList englishAddressee{"Setup of addressee", "Witch lines you want to print ?", "&O.K.", "&Cancel"};
    const QStringList englishSender{"Setup of sender", "Add / Modify address of sender:", "&O.K.", "&Cancel"};
    QTest::newRow("English") << "mnul_0" << englishPrint << englishAddressee << englishSender << englishSetup;
    QTest::newRow("Hungarian")
        << "mnul_1"
        << QStringList{"Cím kinyomtatása", "Cí&mzett", "&Nyomtasd", "&Feladó", "O&ldal beállítása", "&Mégsem"}
        << QStringList{"Címzett beállítása", "Melyik sorokat akarja kinyomtatni ?", "&O.K.", "&Mégsem"}
        << QStringList{"Feladó címének beállítása", "Feladó címe:", "&O.K.", "&Mégsem"}
        << QStringList{"Oldal beállítása",
                       "Nyomtasd ki a címet a borítékkal együtt A4-es lapra.",
                       "Nyomtasd ki a címet A5-ös borítékra.",
                       "Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda bal szélén van).",
                       "Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda közepén van).",
                       "Nyomtasd ki a címet A6-os borítékra (ami az A4-es nyomda jobb szélén van).",
                       "&O.K.",
                       "&Mégsem"};
    QTest::newRow("Slovak") << "mnul_2" << QStringList{"Vytlačenie adresy", "&Adresát",           "&Vytlač",
                                                       "O&dosielateľ",      "&Nastavenie strany", "&Zruš"}
                            << QStringList{"Nastavenie adresáta", "Ktoré riadky chcete vytlačiť ?", "&O.K.", "&Zruš"}
                            << QStringList{"Nastavenie adresy odosielateľa", "Adresa odosielateľa:", "&O.K.", "&Zruš"}
                            << QStringList{"Nastavenie strany",
                                           "Vytlač adresu spolu s obálkou na stranu A4.",
                                           "Vytlač adresu na obálku A5.",
                                           "Vytlač adresu na obálku A6 (ktorý je na ľavej strane tlačiarne A4).",
                                           "Vytlač adresu na obálku A6 (ktorý je na prostriedku tlačiarne A4).",
                                           "Vytlač adresu na obálku A6 (ktorý je na pravej strane tlačiarne A4).",
                                           "&O.K.",
                                           "&Zruš"};
    // A code that selects no language: the designed English texts stay, even
    // after Hungarian was in use.
    QTest::newRow("no language") << "X" << englishPrint << englishAddressee << englishSender << englishSetup;
}

// Selects a language and builds the four dialogs, then compares what they show with the row's
// lists.
void TestPrintDialogs::captions()
{
    QFETCH(QString, language);
    QFETCH(QStringList, print);
    QFETCH(QStringList, addressee);
    QFETCH(QStringList, sender);
    QFETCH(QStringList, setup);
    auto h = harness();
    if (language.startsWith("mnul")) {
        h->action(language == "mnul_0" ? "mnul_1" : "mnul_0")->trigger(); // make the choice a change
        h->action(language)->trigger();
    } else {
        // No menu item sets this code, so it is written into the state directly. Hungarian is
        // chosen first, so that captions left over from it would be noticed.
        h->action("mnul_1")->trigger();
        h->state->languageCode = language;
    }
    // Collects the window title and then the captions in the order of the names given, which must
    // match the order of the lists above. A widget that isn't found adds "(no name)" with its own
    // name, so the comparison shows which one is missing.
    const auto texts = [](QWidget *dialog, const QStringList &names) {
        QStringList found{dialog->windowTitle()};
        for (const QString &name : names) {
            QObject *object = dialog->findChild<QObject *>(name);
            if (auto *button = qobject_cast<QAbstractButton *>(object))
                found << button->text();
            else if (auto *frame = qobject_cast<QGroupBox *>(object))
                found << frame->title();
            else if (auto *label = qobject_cast<QLabel *>(object))
                found << label->text();
            else
                found << QStringLiteral("(no %1)").arg(name);
        }
        return found;
    };
    auto dialog = openPrintDialog(*h, 1);
    QCOMPARE(texts(dialog.get(), {"Command1", "Command2", "Command3", "Command4", "Command5"}), print);
    // Built directly and never shown, which is enough to read their captions. They are declared
    // after the print dialog they are given, so they are destroyed before it.
    frmprint2 two(*h->state, dialog.get());
    QCOMPARE(texts(&two, {"Frame1", "Command1", "Command2"}), addressee);
    frmprint3 three(*h->state, dialog.get());
    QCOMPARE(texts(&three, {"Label1", "Command1", "Command2"}), sender);
    frmprint4 four(*h->state, dialog.get());
    QCOMPARE(texts(&four, {"Option1_0", "Option1_1", "Option1_2", "Option1_3", "Option1_4", "Command1", "Command2"}),
             setup);
    // Every caption fits its button or box.
    for (QWidget *window : QList<QWidget *>{dialog.get(), &two, &three, &four})
        for (auto *button : window->findChildren<QAbstractButton *>())
            QVERIFY2(button->sizeHint().width() <= button->width() + 1 || !button->inherits("QPushButton"),
                     qPrintable(button->text()));
}

void TestPrintDialogs::dialogsUseTheSystemColour()
{
    auto h = harness();
    auto dialog = openPrintDialog(*h, 1);
    frmprint2 two(*h->state, dialog.get());
    frmprint3 three(*h->state, dialog.get());
    frmprint4 four(*h->state, dialog.get());
    // Read at run time and not written as a fixed colour, because it depends on the system the
    // test runs on.
    const QColor system = QApplication::palette().color(QPalette::Window);
    for (QWidget *window : QList<QWidget *>{dialog.get(), &two, &three, &four}) {
        QCOMPARE(window->palette().color(QPalette::Window), system);
        // Guards against the other dialog background, which the comparison above would miss if the
        // system colour happened to be the same.
        QVERIFY(window->palette().color(QPalette::Window) != DialogYellow);
    }
    QCOMPARE(child<QGroupBox>(&two, "Frame1")->font(), programFont());
    QCOMPARE(child<QLabel>(&three, "Label1")->font(), programFont());
    for (QWidget *window : QList<QWidget *>{&two, &three, &four})
        for (const char *name : {"Command1", "Command2"})
            QCOMPARE(child<QPushButton>(window, name)->font(), programFont());
}

void TestPrintDialogs::dialogsAreFixedAndCentred()
{
    auto h = harness();
    auto dialog = openPrintDialog(*h, 1);
    frmprint2 two(*h->state, dialog.get());
    frmprint3 three(*h->state, dialog.get());
    frmprint4 four(*h->state, dialog.get());
    // The whole screen counts, including any part taken up by a task bar.
    const QRect screen = dialog->screen()->geometry();
    for (QWidget *window : QList<QWidget *>{dialog.get(), &two, &three, &four}) {
        // Each window is shown before it is measured, since its frame and final position are known
        // only then.
        window->show();
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QPoint offCentre = window->frameGeometry().center() - screen.center();
        // Four pixels for the horizontal and vertical offsets together leave room for halving odd
        // sizes and for the window frame.
        QVERIFY2(offCentre.manhattanLength() <= 4, qPrintable(window->objectName()));
    }
}

void TestPrintDialogs::printFontsAreMonospaced_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Courier New") << "Courier New" << false;
    QTest::newRow("Courier New bold") << "Courier New" << true;
    QTest::newRow("Courier New CE") << "Courier New CE" << false;
    QTest::newRow("Courier New CE bold") << "Courier New CE" << true;
}

// The expected positions in the PDF tests rest on a fixed advance per character, so a wrong
// substitute font is reported here by name rather than as misplaced words there.
void TestPrintDialogs::printFontsAreMonospaced()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    // Called before any print font is requested, so that the font lookup below sees what it sets
    // up.
    preparePrintFonts();
    const QFontInfo info(printFont(family, 12, bold));
    QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    // QFontInfo gives the font really in use, which may be a substitute for the requested family.
    // These three share the same character widths.
    QVERIFY2(QStringList({"Courier New", "Liberation Mono", "Nimbus Mono PS"}).contains(info.family()),
             qPrintable(info.family()));
    QCOMPARE(info.bold(), bold);
    // Metric-compatible: 0.6 em per glyph, whatever the glyph.
    QFontMetricsF metrics(printFont(family, 100, bold));
    // At 100 pt a glyph is about 60 pt wide, so even a small difference between narrow and wide
    // letters exceeds the limit of 0.01.
    QVERIFY(std::abs(metrics.horizontalAdvance(QString::fromUtf8("iiiiiiiiii")) -
                     metrics.horizontalAdvance("WWWWWWWWWW")) < 0.01);
    // Fourteen accented Hungarian and Slovak letters against fourteen Ms. Letters missing from the
    // font would be taken from another one and would usually change the total.
    QVERIFY(std::abs(metrics.horizontalAdvance(QString::fromUtf8("ŐőŰűČčŠšŽžĽľŤť")) -
                     metrics.horizontalAdvance("MMMMMMMMMMMMMM")) < 0.01);
}

// Each row combines another language, layout and entry, since all three affect what is drawn.
void TestPrintDialogs::printedPageMatchesTheRecordingSurface_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("position");
    QTest::newRow("English, envelope on A4") << "mnul_0" << 0 << 1;
    QTest::newRow("Hungarian, A6 right") << "mnul_1" << 4 << 2;
    QTest::newRow("Slovak, A5") << "mnul_2" << 1 << 0;
}

// Prints through the real print path into a PDF, reads the words back and compares their places
// with a second layout on the recording surface.
void TestPrintDialogs::printedPageMatchesTheRecordingSurface()
{
    QFETCH(QString, language);
    QFETCH(int, layout);
    QFETCH(int, position);
    auto h = harness();
    if (language != "mnul_0")
        h->action(language)->trigger();
    h->settings.writeText("Printmode", "prnmode", QString::number(layout));
    // Accented letters, an ampersand and an empty line before the last two, so the gap has to
    // appear in print at the right height.
    const QStringList sender{"Karteko Sender & Co",
                             QString::fromUtf8("Štúrova 12, Žilina"),
                             QString::fromUtf8("Őrség út 3."),
                             "",
                             "P.O. Box 99",
                             "Europe"};
    for (int i = 0; i < 6; ++i)
        h->settings.writeText("Receive address", QStringLiteral("Line %1").arg(i), sender[i]);

    const QString file = m_folder->filePath("printed.pdf");
    // Filled in when the dialog asks for its printer, so it holds a usable value only after the
    // click on Print.
    QPointF origin;
    PageOutput::setPrinterSource([&] {
        auto printer = pdfPrinter(file);
        // The layout counts from the corner of the printable area, while words in the PDF count
        // from the corner of the sheet. This margin is the difference, and expectedWords() adds
        // it.
        origin = printer->pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
        return printer;
    });
    auto dialog = openPrintDialog(*h, position);
    click(child<QPushButton>(dialog.get(), "Command2"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_messages.shown.isEmpty());

    const test::PdfPage page = test::readPdfWords(file);
    QVERIFY2(page.read, qPrintable(page.failure));
    // The tolerance is in millimetres and applies to the left, top and right edge of each word.
    compareWords(page, expectedWords(h->state->print, h->state->languageCode, origin), 0.2);
}

// In the "no" row a file name would be available, so only the answer can be what stops the save.
// The expected question has the title|text form in which Messages records it.
void TestPrintDialogs::noPrinterOffersAPdfFile_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("fileNamed");
    QTest::addColumn<QString>("question");
    const QString english =
        "Printing address|No default printer is installed.\nDo you want to save the page as a PDF file?";
    QTest::newRow("yes, saved") << "mnul_0" << true << true << english;
    QTest::newRow("yes, file dialog cancelled") << "mnul_0" << true << false << english;
    QTest::newRow("no") << "mnul_0" << false << true << english;
    QTest::newRow("Hungarian") << "mnul_1" << true << true
                               << QString::fromUtf8("Cím kinyomtatása|Nincs alapértelmezett nyomtató telepítve.\n"
                                                    "Akarja a lapot PDF-állományba menteni?");
    QTest::newRow("Slovak") << "mnul_2" << true << true
                            << QString::fromUtf8("Vytlačenie adresy|Nie je nainštalovaná žiadna predvolená tlačiareň.\n"
                                                 "Chcete uložiť stranu ako súbor PDF?");
}

// Without a printer the program offers a PDF instead. The dialog may close only once a file was
// saved. After No or a cancelled file dialog it stays open and nothing is written.
void TestPrintDialogs::noPrinterOffersAPdfFile()
{
    QFETCH(QString, language);
    QFETCH(bool, yes);
    QFETCH(bool, fileNamed);
    QFETCH(QString, question);
    auto h = harness();
    if (language != "mnul_0")
        h->action(language)->trigger();
    // Replaces the source from init(), which would otherwise mark this deliberate request as a
    // failure in cleanup().
    PageOutput::setPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    const QString file = m_folder->filePath("envelope.pdf");
    int asked = 0;
    PageOutput::setPdfFileSource([&](QWidget *) {
        // Counted so that a No can be shown to skip the file dialog altogether.
        ++asked;
        return fileNamed ? file : QString();
    });
    m_messages.questionAnswer = yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;

    auto dialog = openPrintDialog(*h, 1);
    click(child<QPushButton>(dialog.get(), "Command2"));
    // Exactly one message in all four outcomes of a yes or no: neither a saved file nor a
    // cancelled file dialog brings up another box.
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, QStringLiteral("question"));
    QCOMPARE(m_messages.shown[0].text, question);
    QCOMPARE(asked, yes ? 1 : 0);
    const bool saved = yes && fileNamed;
    QCOMPARE(QFile::exists(file), saved);
    QCOMPARE(dialog->isVisible(), !saved);
    if (!saved)
        return;
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // The PDF page is the sheet the preview shows: A4 with its printable
    // origin 5 mm in from the edges.
    const test::PdfPage page = test::readPdfWords(file);
    QVERIFY2(page.read, qPrintable(page.failure));
    // The size of an A4 sheet in millimetres, with 0.1 mm allowed because PDF sizes are given in
    // points.
    QVERIFY(std::abs(page.width - 210) < 0.1 && std::abs(page.height - 297) < 0.1);
    compareWords(page, expectedWords(h->state->print, h->state->languageCode, QPointF(5, 5)), 0.2);
}

// The target folder doesn't exist, so the print job can't open its file. Slovak is chosen to check
// that the error and its title follow the language.
void TestPrintDialogs::printJobThatCannotStartIsReported()
{
    auto h = harness();
    h->action("mnul_2")->trigger();
    PageOutput::setPrinterSource([&] { return pdfPrinter(m_folder->filePath("no such folder/page.pdf")); });
    auto dialog = openPrintDialog(*h, 1);
    click(child<QPushButton>(dialog.get(), "Command2"));
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].kind, QStringLiteral("error"));
    QCOMPARE(m_messages.shown[0].text, QString::fromUtf8("Chyba|Tlačiareň nemohla začať tlač."));
    // The dialog stays open after the failure, so the user keeps the settings of this print and
    // can try again.
    QVERIFY(dialog->isVisible());
    // The dialog still works: a second try with a printer that works.
    const QString file = m_folder->filePath("page.pdf");
    PageOutput::setPrinterSource([&] { return pdfPrinter(file); });
    click(child<QPushButton>(dialog.get(), "Command2"));
    QVERIFY(!dialog->isVisible());
    QVERIFY(QFile::exists(file));
}

// Here the question is answered with Yes and a file is named, but writing it fails. The user must
// see an error after the question, the dialog must stay open and no file may be left behind.
void TestPrintDialogs::pdfThatCannotBeSavedIsReported()
{
    test::FailingDisk disk; // every save fails
    disk.saveFault = test::FailingDisk::Fault::RefusesTarget;
    SettingsStore settings;
    // The state is put together by hand because the failing disk has to be passed in. The disk and
    // the settings are declared first, so they outlive the state that uses them.
    AppState state(disk, settings);
    // No main window chooses a language here, so the code and the messages have to be set before
    // the dialog is built.
    state.languageCode = QStringLiteral("E");
    state.messages = LocalizedMessages::current();
    PageOutput::setPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    const QString file = m_folder->filePath("envelope.pdf");
    PageOutput::setPdfFileSource([&](QWidget *) { return file; });
    m_messages.questionAnswer = MessageBox::Answer::Yes;
    AddressRecord record;
    record.lines[0] = QStringLiteral("Name");
    frmprint dialog(state, &record);
    dialog.show();
    click(child<QPushButton>(&dialog, "Command2"));
    // The question comes first and the error second, so index 1 below is the report of the failed
    // save.
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown[1].kind, QStringLiteral("error"));
    QCOMPARE(m_messages.shown[1].text, QStringLiteral("Error|The page could not be saved as a PDF file."));
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(file));
}

// The class is defined in a source file and uses Q_OBJECT, so the code generated for it has to be
// included at the end, after the class definition.
KARTEKO_TEST_MAIN(TestPrintDialogs)
#include "tst_print_dialogs.moc"
