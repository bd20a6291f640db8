// The program side of the real printer queue test.
//
//   print_queue_job print <queue> <qt.pdf>
//     prints a known entry through the print dialog onto the system's default
//     printer, which must be <queue>, then prints the same page through the
//     same path into <qt.pdf> on a PDF printer set up like that queue;
//   print_queue_job compare <a.pgm> <b.pgm> <dots per inch>
//     compares where the ink lies on two rasterised pages.
//
// Exit code 0 when all went well; otherwise a message on stderr says why.
#include "mainwindow/message_box.h"
#include "printing/page_output.h"
#include "printing/print_dialog.h"
#include "storage/file_names.h"
#include "support/modal_driver.h"
#include "support/test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <cmath>
#include <cstdio>

using namespace karteko;

namespace {

int fail(const QString &why)
{
    std::fprintf(stderr, "print_queue_job: %s\n", qPrintable(why));
    return 1;
}

QStringList entry(const QStringList &lines)
{
    QStringList all = lines;
    while (all.size() < 10)
        all << QString();
    return all;
}

// Opens the print dialog from the main window's command and presses Print.
bool printThroughTheDialog(test::MainWindowHarness &h, QString *why)
{
    bool pressed = false;
    test::ModalDriver driver([&](QWidget *modal) {
        auto *dialog = qobject_cast<frmprint *>(modal);
        if (!dialog)
            return;
        if (auto *print = dialog->findChild<QPushButton *>(QStringLiteral("Command2"))) {
            print->click();
            pressed = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        }
    });
    h.action(QStringLiteral("mnuprint"))->trigger();
    if (!driver.ran())
        *why = QStringLiteral("the print dialog did not open");
    else if (!pressed)
        *why = QStringLiteral("Print did not close the print dialog");
    return driver.ran() && pressed;
}

int print(const QString &queue, const QString &qtPdf)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return fail(QStringLiteral("there is no default printer"));
    if (printer.printerName() != queue)
        return fail(QStringLiteral("the default printer is %1, not %2").arg(printer.printerName(), queue));

    QStringList messages;
    MessageBox::setResponder([&](MessageBox::Kind, const QString &title, const QString &text) {
        messages << title + QStringLiteral(": ") + text;
        return MessageBox::Answer::No;
    });

    test::WorkFolder folder;
    folder.write(BuiltInGroupFileName,
                 test::storedBytes(entry({"Karteko Queue Test", "Kings Road 25", "London SW1", "United Kingdom"})));
    test::clearSettings();
    SettingsStore settings;
    const QStringList sender{"Sender & Co", "Main Street 1", "", "Springfield", "", "Europe"};
    for (int i = 0; i < sender.size(); ++i)
        settings.writeText(QStringLiteral("Receive address"), QStringLiteral("Line %1").arg(i), sender[i]);
    settings.writeText(QStringLiteral("Printmode"), QStringLiteral("prnmode"), QStringLiteral("0"));

    test::MainWindowHarness h;
    h.window->selectPosition(0);
    QString why;
    // On the queue: the program's own path to the default printer.
    if (!printThroughTheDialog(h, &why))
        return fail(why);
    // Into a file: the same path, on a PDF printer set up like the queue.
    PageOutput::setPrinterSource([&] {
        auto pdf = std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
        pdf->setOutputFileName(qtPdf);
        return pdf;
    });
    const bool toFile = printThroughTheDialog(h, &why);
    PageOutput::setPrinterSource({});
    MessageBox::setResponder({});
    if (!toFile)
        return fail(why);
    if (!messages.isEmpty())
        return fail(QStringLiteral("the program reported: ") + messages.join(QStringLiteral("; ")));
    return 0;
}

// The darkness of a grey page, 0 for white.
struct Page
{
    int width = 0, height = 0;
    QList<int> dark;
    int at(int x, int y) const { return dark[y * width + x]; }
};

bool load(const QString &file, Page &page)
{
    QImage image(file);
    if (image.isNull())
        return false;
    image = image.convertToFormat(QImage::Format_Grayscale8);
    page.width = image.width();
    page.height = image.height();
    page.dark.resize(qsizetype(page.width) * page.height);
    for (int y = 0; y < page.height; ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < page.width; ++x)
            page.dark[qsizetype(y) * page.width + x] = 255 - line[x];
    }
    return true;
}

// The page is cut into squares; in every square that has ink on either page
// the ink's centre must lie within the tolerance on both, and its amount
// must be alike.
int compare(const QString &first, const QString &second, double dotsPerInch)
{
    Page a, b;
    if (!load(first, a) || !load(second, b))
        return fail(QStringLiteral("cannot read %1 or %2").arg(first, second));
    if (a.width != b.width || a.height != b.height)
        return fail(QStringLiteral("the pages differ in size: %1x%2 and %3x%4")
                        .arg(a.width).arg(a.height).arg(b.width).arg(b.height));
    const double mmPerDot = 25.4 / dotsPerInch;
    const int square = int(std::lround(5 / mmPerDot)); // 5 mm
    const double tolerance = 0.1;                    // mm
    const double minimumInk = 255.0 * 20;            // about twenty black dots

    int squares = 0, failures = 0;
    double worst = 0, totalA = 0, totalB = 0;
    for (int top = 0; top < a.height; top += square)
        for (int left = 0; left < a.width; left += square) {
            double massA = 0, massB = 0, xa = 0, ya = 0, xb = 0, yb = 0;
            for (int y = top; y < std::min(top + square, a.height); ++y)
                for (int x = left; x < std::min(left + square, a.width); ++x) {
                    const int da = a.at(x, y), db = b.at(x, y);
                    massA += da, xa += da * x, ya += da * y;
                    massB += db, xb += db * x, yb += db * y;
                }
            totalA += massA;
            totalB += massB;
            if (massA < minimumInk && massB < minimumInk)
                continue;
            ++squares;
            const QString where = QStringLiteral("square at %1, %2 mm").arg(left * mmPerDot, 0, 'f', 1).arg(top * mmPerDot, 0, 'f', 1);
            if (massA < minimumInk / 4 || massB < minimumInk / 4 || massA > 1.5 * massB || massB > 1.5 * massA) {
                std::fprintf(stderr, "%s: ink %.0f against %.0f\n", qPrintable(where), massA / 255, massB / 255);
                ++failures;
                continue;
            }
            const double dx = (xa / massA - xb / massB) * mmPerDot, dy = (ya / massA - yb / massB) * mmPerDot;
            const double distance = std::hypot(dx, dy);
            worst = std::max(worst, distance);
            if (distance > tolerance) {
                std::fprintf(stderr, "%s: the ink's centre is %.3f mm apart (%.3f, %.3f)\n", qPrintable(where),
                             distance, dx, dy);
                ++failures;
            }
        }
    std::printf("compared %d squares of 5 mm with ink; the ink's centres lie at most %.3f mm apart; ink %.0f against "
                "%.0f dots\n",
                squares, worst, totalA / 255, totalB / 255);
    if (squares == 0)
        return fail(QStringLiteral("there is no ink on the pages"));
    if (failures > 0)
        return fail(QStringLiteral("%1 of %2 squares differ").arg(failures).arg(squares));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    test::prepareProcessEnvironment();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"print")
        return print(args[2], args[3]);
    if (args.size() == 5 && args[1] == u"compare")
        return compare(args[2], args[3], args[4].toDouble());
    return fail(QStringLiteral("usage: print_queue_job print <queue> <qt.pdf> | compare <a.pgm> <b.pgm> <dpi>"));
}
