// The program side of the real printer queue test.
//
//   print_queue_job print <queue> <qt.pdf>
//     prints a known entry through the print dialog onto the system's default
//     printer, which must be <queue>, then prints the same page through the
//     same path into <qt.pdf> on a PDF printer set up like that queue;
//   print_queue_job compare <a.pgm> <b.pgm> <dots per inch>
//     compares where the ink lies on two rasterised pages;
//   print_queue_job bulk
//     run by cups_queue_test.sh --run: prints jobs of many envelopes in every
//     layout and of labels on every grid onto the default printer, which
//     must be the queue KARTEKO_QUEUE_NAME writing into KARTEKO_QUEUE_OUT;
//     checks that every page that came out of the queue has its ink where
//     Qt's own PDF of the same job has it, that every line of that PDF lies
//     within 0.5 mm of where the layout rule puts it, that a cancelled job
//     leaves the queue empty and that a job the queue refuses is reported.
//     Exit 77 when there is no such queue.
//   print_queue_job choice
//     run the same way: prints several addresses from their dialog, choosing
//     in the system's print dialog the queue KARTEKO_QUEUE_OTHER (not the
//     default), three copies and pages 2 to 3; checks that the dialog offers
//     the queues and no file, that the job reached that queue with three
//     copies and the two pages, and that the print dialog's Cancel sends
//     nothing.
//
// Exit code 0 when all went well; otherwise a message on stderr says why.
#include "common/message_box.h"
#include "printing/bulk_print.h"
#include "printing/bulk_print_dialog.h"
#include "printing/page_output.h"
#include "printing/pdf_words.h"
#include "printing/print_dialog.h"
#include "storage/file_names.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <cmath>
#include <cstdio>

using namespace karteko;

namespace {

int fail(const QString &why)
{
    std::fprintf(stderr, "print_queue_job: %s\n", qPrintable(why));
    return 1;
}

using test::entry;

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
    h.window->book().select(0);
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
                        .arg(a.width)
                        .arg(a.height)
                        .arg(b.width)
                        .arg(b.height));
    const double mmPerDot = 25.4 / dotsPerInch;
    const int square = int(std::lround(5 / mmPerDot)); // 5 mm
    const double tolerance = 0.1;                      // mm
    const double minimumInk = 255.0 * 20;              // about twenty black dots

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
            const QString where =
                QStringLiteral("square at %1, %2 mm").arg(left * mmPerDot, 0, 'f', 1).arg(top * mmPerDot, 0, 'f', 1);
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

// The PDFs in the queue's folder, newest first.
QStringList queuedPdfs(const QString &out)
{
    return QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
}

// Waits for a PDF that was not there before and whose size has settled.
QString waitForQueuedPdf(const QString &out, const QStringList &before)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        for (const QString &name : queuedPdfs(out)) {
            if (before.contains(name))
                continue;
            const QString path = QDir(out).filePath(name);
            const qint64 size = QFileInfo(path).size();
            QThread::msleep(300);
            if (size > 0 && QFileInfo(path).size() == size)
                return path;
        }
        QThread::msleep(100);
    }
    return {};
}

int pdfPageCount(const QString &file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(30000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const auto m = pages.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool rasterise(const QString &pdf, int page, const QString &prefix)
{
    return QProcess::execute(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                              QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                              QStringLiteral("-l"), QString::number(page), pdf, prefix}) == 0;
}

struct BulkCase
{
    QString name;
    BulkJob job;
};

QList<BulkCase> bulkCases()
{
    const QList<QStringList> people{
        {"Adams Anne", "Kings Road 25", "London SW1", "United Kingdom"},
        {QString::fromUtf8("Tóth Éva"), QString::fromUtf8("Fő utca 12."), "1011 Budapest", "", "not printed"},
        {QString::fromUtf8("Ing. Štefan Kováč"), QString::fromUtf8("Štúrova 5"), QString::fromUtf8("010 01 Žilina"),
         "Slovakia"},
    };
    auto entries = [&](int count) {
        QList<AddressRecord> list;
        for (int i = 0; i < count; ++i) {
            AddressRecord entry;
            const QStringList &lines = people[i % people.size()];
            for (int l = 0; l < lines.size(); ++l)
                entry.lines[size_t(l)] = lines[l];
            entry.lines[0] += QStringLiteral(" %1").arg(i + 1);
            list.append(entry);
        }
        return list;
    };
    QList<BulkCase> cases;
    for (int mode = 0; mode < LayoutCount; ++mode) {
        BulkCase c;
        c.name = QStringLiteral("envelopes-layout-%1").arg(mode);
        c.job.layout = BulkLayout::Envelopes;
        c.job.printMode = std::uint8_t(mode);
        c.job.senderLines = {"Sender & Co", "Main Street 1", "", "Springfield", "", "Europe"};
        c.job.languageCode = mode % 2 ? QStringLiteral("H") : QStringLiteral("E");
        c.job.entries = entries(3);
        cases.append(c);
    }
    for (const LabelGrid &grid : standardLabelGrids()) {
        BulkCase c;
        c.name = QStringLiteral("labels-%1").arg(grid.name);
        c.job.layout = BulkLayout::Labels;
        c.job.grid = grid;
        c.job.firstLabel = 2;
        c.job.outlines = grid.name == u"2x4";
        c.job.languageCode = QStringLiteral("S");
        c.job.entries = entries(grid.labelsPerSheet()); // the last one on a second sheet
        cases.append(c);
    }
    return cases;
}

int completedJobs(const QString &queue)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"),
                 {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue});
    lpstat.waitForFinished(10000);
    return int(QString::fromUtf8(lpstat.readAllStandardOutput()).count(queue + u'-'));
}

QString pendingJobs(const QString &queue)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    lpstat.waitForFinished(10000);
    return QString::fromUtf8(lpstat.readAllStandardOutput()).trimmed();
}

int bulk()
{
    const QString queue = qEnvironmentVariable("KARTEKO_QUEUE_NAME");
    const QString out = qEnvironmentVariable("KARTEKO_QUEUE_OUT");
    if (queue.isEmpty() || out.isEmpty()) {
        std::printf("print_queue_job: skipped: no printer queue of the test's own (it needs root)\n");
        return 77;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName() != queue)
        return fail(QStringLiteral("the default printer is \"%1\", not %2").arg(info.printerName(), queue));
    QTemporaryDir work;
    double worstWord = 0;
    int pagesCompared = 0;
    for (const BulkCase &c : bulkCases()) {
        const BulkPages pages = layOutForPrinting(c.job);
        if (!pages.shortenedEntries().isEmpty())
            return fail(c.name + QStringLiteral(": a label was shortened"));
        const QStringList before = queuedPdfs(out);
        {
            QPrinter printer(info, QPrinter::HighResolution);
            printer.setDocName(c.name);
            if (printBulkJob(printer, c.job, pages) != JobResult::Done)
                return fail(c.name + QStringLiteral(": the job could not be printed on the queue"));
        }
        const QString qtPdf = work.filePath(c.name + QStringLiteral(".pdf"));
        QPointF origin;
        {
            QPrinter pdf(info, QPrinter::HighResolution);
            pdf.setOutputFileName(qtPdf);
            origin = pdf.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
            if (printBulkJob(pdf, c.job, pages) != JobResult::Done)
                return fail(c.name + QStringLiteral(": the job could not be printed into a PDF"));
        }
        const QString queued = waitForQueuedPdf(out, before);
        if (queued.isEmpty())
            return fail(c.name + QStringLiteral(": no PDF came out of the queue within 60 s: ") + pendingJobs(queue));
        if (pdfPageCount(queued) != pages.pageCount || pdfPageCount(qtPdf) != pages.pageCount)
            return fail(QStringLiteral("%1: %2 pages from the queue, %3 in Qt's PDF, %4 in the plan")
                            .arg(c.name)
                            .arg(pdfPageCount(queued))
                            .arg(pdfPageCount(qtPdf))
                            .arg(pages.pageCount));

        // Every line where the rule puts it, in Qt's PDF of the same job.
        QString failure;
        const QList<test::PdfPage> read = test::readPdfPages(qtPdf, &failure);
        if (read.size() != pages.pageCount)
            return fail(c.name + QStringLiteral(": cannot read the words: ") + failure);
        const SheetOrigin sheetOrigin{origin.x(), origin.y()};
        for (int page = 0; page < pages.pageCount; ++page) {
            test::RecordingSurface rule;
            drawBulkPage(rule, true, c.job, pages, page, sheetOrigin);
            const QString mismatch =
                test::wordMismatch(read[page], test::expectedWordsOf(rule, origin.x(), origin.y()), 0.5, &worstWord);
            if (!mismatch.isEmpty())
                return fail(QStringLiteral("%1, page %2: %3").arg(c.name).arg(page + 1).arg(mismatch));
        }
        // The queue's pages have their ink where Qt's have it.
        for (int page = 1; page <= pages.pageCount; ++page) {
            const QString a = work.filePath(QStringLiteral("queued-%1-%2").arg(c.name).arg(page));
            const QString b = work.filePath(QStringLiteral("qt-%1-%2").arg(c.name).arg(page));
            if (!rasterise(queued, page, a) || !rasterise(qtPdf, page, b))
                return fail(c.name + QStringLiteral(": pdftoppm failed"));
            if (compare(a + QStringLiteral(".pgm"), b + QStringLiteral(".pgm"), 254) != 0)
                return fail(QStringLiteral("%1, page %2: the queue's page differs from Qt's").arg(c.name).arg(page));
            ++pagesCompared;
        }
        std::printf("%s: %d pages from the queue match\n", qPrintable(c.name), pages.pageCount);
    }
    std::printf("every line within %.3f mm of the rule on %d pages\n", worstWord, pagesCompared);

    // A cancelled job never reaches the queue.
    const BulkCase cancelled = bulkCases().constFirst();
    const BulkPages pages = layOutForPrinting(cancelled.job);
    const QStringList before = queuedPdfs(out);
    const int completedBefore = completedJobs(queue);
    {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("cancelled"));
        const JobResult result = printBulkJob(printer, cancelled.job, pages, [](int done, int) { return done < 2; });
        if (result != JobResult::Cancelled)
            return fail(QStringLiteral("the job was not cancelled"));
    }
    QThread::msleep(3000);
    if (completedJobs(queue) != completedBefore || queuedPdfs(out) != before || !pendingJobs(queue).isEmpty())
        return fail(QStringLiteral("a cancelled job reached the queue: ") + pendingJobs(queue));
    std::printf("a cancelled job left the queue empty\n");

    // A queue that refuses jobs: the job is reported as not finished.
    if (QProcess::execute(QStringLiteral("cupsreject"), {queue}) != 0)
        return fail(QStringLiteral("cupsreject failed"));
    JobResult refused = JobResult::Done;
    {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("refused"));
        refused = printBulkJob(printer, cancelled.job, pages);
    }
    QProcess::execute(QStringLiteral("cupsaccept"), {queue});
    if (refused != JobResult::NotFinished)
        return fail(QStringLiteral("a job the queue refused was not reported"));
    std::printf("a job the queue refused was reported\n");
    return 0;
}

// A job of a queue as the scheduler keeps it.
struct QueuedJob
{
    int id = 0;
    int copies = 1;
    QString name;
};

// Every job the scheduler has had on the queue, done or not.
QList<QueuedJob> jobsOf(const QString &queue)
{
    QList<QueuedJob> jobs;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    const QByteArray uri = QStringLiteral("ipp://localhost/printers/%1").arg(queue).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char *const wanted[] = {"job-id", "copies", "job-name"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return jobs;
    QueuedJob job;
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        if (!ippGetName(a)) { // between two jobs
            if (job.id > 0)
                jobs.append(job);
            job = QueuedJob();
            continue;
        }
        const QByteArray name = ippGetName(a);
        if (name == "job-id")
            job.id = ippGetInteger(a, 0);
        else if (name == "copies")
            job.copies = ippGetInteger(a, 0);
        else if (name == "job-name")
            job.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    if (job.id > 0)
        jobs.append(job);
    ippDelete(response);
    return jobs;
}

// Prints the shown group from the dialog of many, answering the system's
// print dialog with `answer`; false when a dialog did not open.
bool printSeveral(test::MainWindowHarness &h, const std::function<void(QPrintDialog *)> &answer, QString *why)
{
    frmprint5 dialog(*h.window);
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog)) {
        *why = QStringLiteral("the dialog of many did not become active");
        return false;
    }
    bool answered = false;
    test::ModalDriver driver(
        [&](QWidget *modal) {
            auto *print = qobject_cast<QPrintDialog *>(modal);
            if (!print)
                return;
            answered = true;
            answer(print);
        },
        20000);
    dialog.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    if (!answered)
        *why = QStringLiteral("the system's print dialog did not open");
    return answered;
}

int choice()
{
    const QString queue = qEnvironmentVariable("KARTEKO_QUEUE_NAME");
    const QString other = qEnvironmentVariable("KARTEKO_QUEUE_OTHER");
    const QString out = qEnvironmentVariable("KARTEKO_QUEUE_OUT");
    if (queue.isEmpty() || other.isEmpty() || out.isEmpty()) {
        std::printf("print_queue_job: skipped: no printer queues of the test's own (it needs root)\n");
        return 77;
    }
    if (QPrinterInfo::defaultPrinter().printerName() != queue)
        return fail(QStringLiteral("the default printer is not %1").arg(queue));
    QStringList messages;
    MessageBox::setResponder([&](MessageBox::Kind, const QString &title, const QString &text) {
        messages << title + QStringLiteral(": ") + text;
        return MessageBox::Answer::No;
    });
    test::WorkFolder folder;
    folder.write(BuiltInGroupFileName, test::storedBytes(entry({"Adams Anne", "Kings Road 25", "London"}) +
                                                         entry({"Bee Maya", "Hive 1", "London"}) +
                                                         entry({"Cole Carl", "Main Street 1", "Springfield"})));
    test::clearSettings();
    test::MainWindowHarness h;
    const int otherBefore = int(jobsOf(other).size());
    const int defaultBefore = int(jobsOf(queue).size());

    // Cancel: nothing reaches either queue.
    QString why;
    if (!printSeveral(
            h, [](QPrintDialog *print) { print->reject(); }, &why))
        return fail(why);
    QThread::msleep(1000);
    if (jobsOf(other).size() != otherBefore || jobsOf(queue).size() != defaultBefore)
        return fail(QStringLiteral("the print dialog's Cancel sent a job"));

    // The other queue, three copies, pages 2 to 3.
    const QStringList before = queuedPdfs(out);
    QString chosen;
    const bool opened = printSeveral(
        h,
        [&](QPrintDialog *print) {
            auto *printers = print->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *copies = print->findChild<QSpinBox *>(QStringLiteral("copies"));
            auto *range = print->findChild<QRadioButton *>(QStringLiteral("printRange"));
            auto *from = print->findChild<QSpinBox *>(QStringLiteral("from"));
            auto *to = print->findChild<QSpinBox *>(QStringLiteral("to"));
            if (!printers || !copies || !range || !from || !to) {
                why = QStringLiteral("the print dialog has none of its printer, copies and page range");
                print->reject();
                return;
            }
            // The default printer comes chosen; the queues only are offered, no
            // printing into a file past the program's checks.
            if (printers->currentText() != queue)
                why = QStringLiteral("the print dialog opens on \"%1\", not the default printer")
                          .arg(printers->currentText());
            for (int i = 0; i < printers->count(); ++i)
                if (!printers->itemText(i).isEmpty() && printers->itemText(i) != queue &&
                    printers->itemText(i) != other)
                    why = QStringLiteral("the print dialog offers \"%1\"").arg(printers->itemText(i));
            printers->setCurrentIndex(printers->findText(other));
            chosen = printers->currentText();
            copies->setValue(3);
            range->setChecked(true);
            from->setValue(2);
            to->setValue(3);
            print->accept();
        },
        &why);
    if (!opened || !why.isEmpty())
        return fail(why);
    if (chosen != other)
        return fail(QStringLiteral("the print dialog does not offer %1").arg(other));
    if (!messages.isEmpty())
        return fail(QStringLiteral("the program reported: ") + messages.join(QStringLiteral("; ")));
    const QString queued = waitForQueuedPdf(out, before);
    if (queued.isEmpty())
        return fail(QStringLiteral("no PDF came out of %1 within 60 s: %2").arg(other, pendingJobs(other)));
    const QList<QueuedJob> jobs = jobsOf(other);
    if (jobs.size() != otherBefore + 1)
        return fail(QStringLiteral("%1 jobs on %2 instead of %3").arg(jobs.size()).arg(other).arg(otherBefore + 1));
    if (jobsOf(queue).size() != defaultBefore)
        return fail(QStringLiteral("the default printer got a job too"));
    if (jobs.constLast().copies != 3)
        return fail(QStringLiteral("the job has %1 copies, not 3").arg(jobs.constLast().copies));
    const int pageCount = pdfPageCount(queued);
    std::printf("the job reached %s with %d copies; its PDF has %d pages\n", qPrintable(other), jobs.constLast().copies,
                pageCount);
    // The queue's filters print the copies: the two pages chosen, three times.
    if (pageCount != 2 * 3)
        return fail(QStringLiteral("%1 pages came out, not the 2 chosen in 3 copies").arg(pageCount));
    MessageBox::setResponder({});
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
    if (args.size() == 2 && args[1] == u"bulk")
        return bulk();
    if (args.size() == 2 && args[1] == u"choice")
        return choice();
    if (args.size() == 5 && args[1] == u"compare")
        return compare(args[2], args[3], args[4].toDouble());
    return fail(QStringLiteral("usage: print_queue_job print <queue> <qt.pdf> | compare <a.pgm> <b.pgm> <dpi>"));
}
