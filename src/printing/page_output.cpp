#include "printing/page_output.h"

#include "printing/page_layout.h"
#include "printing/painter_surface.h"
#include "storage/output_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace karteko {
namespace {

// The static is made on the first call, so a setter may run at any time, even during static
// initialisation. It is handed out by reference because the setter assigns through it.
PageOutput::PrinterSource &printerSource()
{
    static PageOutput::PrinterSource source;
    return source;
}

PageOutput::PdfFileSource &pdfFileSource()
{
    static PageOutput::PdfFileSource source;
    return source;
}

// Text measured as a 1200 dpi printer sets it, with nothing drawn.
class MeasuringSurface : public PrintSurface
{
public:
    // m_buffer is declared before m_writer and so is built first and destroyed last, as the writer
    // keeps a pointer to it. No painter begins on the writer; it only lends its resolution to the
    // font metrics.
    MeasuringSurface() : m_writer(&m_buffer)
    {
        // The substitutes have to be known before a font is resolved, or the text would be
        // measured in some other face where the named one is missing.
        preparePrintFonts();
        m_writer.setResolution(Resolution);
    }
    void setFont(const QString &name, double pointSize, bool bold) override
    {
        m_font = printFont(name, pointSize * Magnification, bold);
    }
    double textWidth(const QString &text) override
    {
        // Undoes the magnification, then turns pixels into millimetres at 1200 / 25.4 = 47.24
        // pixels each. An advance of 37795 pixels gives 2362.2 after the division by 16, which is
        // 50 mm.
        return QFontMetricsF(m_font, &m_writer).horizontalAdvance(text) / Magnification / (Resolution / 25.4);
    }
    double textHeight(const QString &) override
    {
        // The height is the font's ascent plus descent, so it does not depend on the text and is
        // the same for an empty line.
        return QFontMetricsF(m_font, &m_writer).height() / Magnification / (Resolution / 25.4);
    }
    void drawText(double, double, const QString &) override {}
    void drawLine(double, double, double, double) override {}
    void drawRectangle(const MillimetreRect &, std::optional<RgbColour>) override {}

private:
    static constexpr int Resolution = 1200;
    static constexpr double Magnification = 16; // as the printer's surface sets text
    QBuffer m_buffer;
    QPdfWriter m_writer;
    QFont m_font;
};

} // namespace

BulkPages layOutForPrinting(const BulkJob &job)
{
    MeasuringSurface measure;
    return layOutBulkJob(measure, job);
}

std::unique_ptr<PrintSurface> printerMeasure()
{
    return std::make_unique<MeasuringSurface>();
}

namespace {

// Draws the job page by page; `progress` may stop it before any page.
JobResult drawBulkJob(QPagedPaintDevice &device, const BulkJob &job, const BulkPages &pages,
                      const JobProgress &progress, const QList<int> &which)
{
    // Null for a QPdfWriter, which has no printer state to ask for at the end.
    auto *printer = dynamic_cast<QPrinter *>(&device);
    // The printable area's corner in millimetres from the sheet's corner; margins of 5 mm give the
    // origin (5, 5). Each page is drawn with this one origin.
    const QRectF printable = device.pageLayout().paintRect(QPageLayout::Millimeter);
    const SheetOrigin origin{printable.left(), printable.top()};
    QList<int> printed;
    // Numbers outside the job are dropped, while order and duplicates stay: {2, 9, 0} in a job of
    // 4 pages prints pages 2 and 0.
    for (int page : which)
        if (page >= 0 && page < pages.pageCount)
            printed.append(page);
    // The test is on `which`, not on `printed`: a list holding nothing but pages outside the job
    // prints nothing instead of everything.
    if (which.isEmpty())
        for (int page = 0; page < pages.pageCount; ++page)
            printed.append(page);
    const int total = int(printed.size());
    QPainter painter;
    // The count is tested first, so that with no pages the painter never begins and the device
    // sees no job.
    if (total == 0 || !painter.begin(&device))
        return JobResult::NotStarted;
    // One round more than there are pages. With 3 pages `progress` hears 0, 1, 2 and then 3 of 3,
    // and that last call can still cancel the job before the painter ends it.
    for (int done = 0; done <= total; ++done) {
        if (progress && !progress(done, total)) {
            painter.end();
            return JobResult::Cancelled;
        }
        if (done == total)
            break;
        // begin() has already opened the first page, so a new one is asked for only between pages;
        // asking before the first would leave a blank sheet.
        if (done > 0 && !device.newPage()) {
            painter.end();
            return JobResult::NotFinished;
        }
        PainterSurface surface(painter, &device, PainterSurface::printerMapping(device.logicalDpiY()));
        drawBulkPage(surface, true, job, pages, printed[done], origin);
    }
    if (!painter.end())
        return JobResult::NotFinished;
    // Read after end(), since an error may show only once the job has been closed.
    if (printer && (printer->printerState() == QPrinter::Error || printer->printerState() == QPrinter::Aborted))
        return JobResult::NotFinished;
    return JobResult::Done;
}

// The options of one job, freed with it.
class JobOptions
{
public:
    JobOptions() = default;
    JobOptions(const JobOptions &) = delete;
    JobOptions &operator=(const JobOptions &) = delete;
    ~JobOptions() { cupsFreeOptions(m_count, m_options); }
    // CUPS may move the array when it grows, so the count and the pointer are both renewed here
    // and belong together. It copies name and value, which lets callers pass temporaries. Copying
    // the class is deleted because two owners would free the same array.
    void add(const char *name, const QByteArray &value)
    {
        m_count = cupsAddOption(name, value.constData(), m_count, &m_options);
    }
    int count() const { return m_count; }
    cups_option_t *options() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t *m_options = nullptr;
};

// Hands a finished PDF to the print system's queue the printer names, on
// the page's paper (when it has a name), in the printer's copies and printed
// on one side: the envelopes and labels are laid out for one side of a sheet.
JobResult submitToQueue(const QPrinter &printer, const QString &file)
{
    const QString queue = printer.printerName();
    const QString title = printer.docName();
    // The key is a paper name such as "A4". When it is empty the option is left out and the choice
    // of paper stays with the queue.
    const QString media = printer.pageLayout().pageSize().key();
    JobOptions options;
    if (!media.isEmpty())
        options.add("media", media.toLatin1());
    options.add("sides", QByteArrayLiteral("one-sided"));
    // The PDF holds the chosen pages once, so the queue has to make the copies. Two collated
    // copies of a job of 3 pages come out as 1 2 3 1 2 3.
    if (printer.copyCount() > 1) {
        options.add("copies", QByteArray::number(printer.copyCount()));
        options.add("Collate", printer.collateCopies() ? QByteArrayLiteral("True") : QByteArrayLiteral("False"));
    }
    // CUPS answers with the job's number, or 0 when it did not take the job. Done therefore means
    // that the queue accepted the file, not that paper has come out. The file has been passed on
    // by the time the call returns, so the caller may delete it.
    const int job = cupsPrintFile(queue.toLocal8Bit().constData(), QFile::encodeName(file).constData(),
                                  title.toLocal8Bit().constData(), options.count(), options.options());
    return job > 0 ? JobResult::Done : JobResult::NotFinished;
}

} // namespace

JobResult printBulkJob(QPagedPaintDevice &device, const BulkJob &job, const BulkPages &pages,
                       const JobProgress &progress, const QList<int> &which)
{
    auto *printer = dynamic_cast<QPrinter *>(&device);
    // PDF writers, and printers set to write a file, are drawn on directly, as they have no queue.
    if (!printer || printer->outputFormat() != QPrinter::NativeFormat)
        return drawBulkJob(device, job, pages, progress, which);

    // A printer's job goes to the queue only when it is whole: the pages are
    // set as the printer would set them, into a PDF of the printer's page,
    // and a cancelled job is thrown away before anything reaches the queue
    // (a printer's own job cannot be taken back once begun).
    QTemporaryDir spool;
    // The directory and the PDF in it are removed when `spool` goes out of scope, whichever return
    // is taken.
    if (!spool.isValid())
        return JobResult::NotStarted;
    const QString file = spool.filePath(QStringLiteral("job.pdf"));
    JobResult drawn = JobResult::NotStarted;
    {
        // Lives in a block of its own, so that the PDF is closed before its file is submitted.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file);
        // drawBulkJob takes the sheet's origin from the device it draws on, so the PDF needs the
        // paper and margins of the real printer for labels to land in the same place.
        pdf.setPageLayout(printer->pageLayout());
        pdf.setDocName(printer->docName());
        pdf.setCreator(QStringLiteral("Karteko"));
        drawn = drawBulkJob(pdf, job, pages, progress, which);
    }
    if (drawn != JobResult::Done)
        return drawn;
    return submitToQueue(*printer, file);
}

namespace {

// A PDF page as the program writes it: A4 upright, 5 mm margins, 1200 dpi.
void setUpPdf(QPdfWriter &writer)
{
    // The same resolution as MeasuringSurface, so that text is set at the one it was laid out for.
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Karteko"));
    writer.setTitle(QStringLiteral("Karteko"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
}

} // namespace

QByteArray bulkJobAsPdf(const BulkJob &job, const BulkPages &pages, const JobProgress &progress, JobResult *result)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    JobResult outcome = JobResult::NotStarted;
    {
        // The block destroys the writer before the buffer is read below, so the bytes are those of
        // a closed PDF.
        QPdfWriter writer(&buffer);
        setUpPdf(writer);
        outcome = pages.pageCount > 0 ? printBulkJob(writer, job, pages, progress) : JobResult::NotStarted;
    }
    if (result)
        *result = outcome;
    // After a cancelled or failed job the buffer may hold part of a PDF; it is dropped, and the
    // caller gets an empty array.
    return outcome == JobResult::Done ? buffer.data() : QByteArray();
}

PageResult printPage(QPagedPaintDevice &device, const PrintSettings &print, const QString &languageCode)
{
    QPainter painter;
    if (!painter.begin(&device))
        return PageResult::NotStarted;
    {
        // The surface refers to the painter, so it is gone before the painter ends.
        PainterSurface surface(painter, &device, PainterSurface::printerMapping(device.logicalDpiY()));
        DrawLayout(surface, true, print, languageCode);
    }
    if (!painter.end())
        return PageResult::NotFinished;
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        if (printer->printerState() == QPrinter::Error || printer->printerState() == QPrinter::Aborted)
            return PageResult::NotFinished;
    return PageResult::Done;
}

QByteArray pageAsPdf(const PrintSettings &print, const QString &languageCode)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpPdf(writer);
        // Leaving here destroys the writer first and the buffer after it, and whatever was written
        // is discarded.
        if (printPage(writer, print, languageCode) != PageResult::Done)
            return {};
    }
    return buffer.data();
}

QString PageOutput::askForPdfFile(QWidget *parent, const QString &caption, const QString &filter)
{
    if (pdfFileSource())
        return pdfFileSource()(parent);
    // Opened where the user keeps documents, never in the data folder.
    QFileDialog dialog(parent, caption, outputStartFolder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added to a name typed without a suffix: "letter" becomes "letter.pdf", while "letter.txt"
    // stays as it is.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::unique_ptr<QPrinter> PageOutput::defaultPrinter()
{
    if (printerSource())
        return printerSource()();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Karteko"));
    return printer;
}

void PageOutput::setPrinterSource(PrinterSource source)
{
    printerSource() = std::move(source);
}

void PageOutput::setPdfFileSource(PdfFileSource source)
{
    pdfFileSource() = std::move(source);
}

} // namespace karteko
