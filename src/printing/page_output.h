// Sending the page to the system's default printer, or, where there is no
// printer, to a PDF file the user names. Tests may stand in for the printer
// and for the file dialog through hooks.
#pragma once

#include "printing/bulk_print.h"
#include "printing/print_settings.h"

#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace karteko {

// Draws the page on a printer or PDF device: one DrawLayout for the printer,
// then the end of the job.
enum class PageResult { Done, NotStarted, NotFinished };
PageResult printPage(QPagedPaintDevice &device, const PrintSettings &print, const QString &languageCode);

// The page as a PDF file on an A4 sheet with 5 mm margins, the sheet the
// preview shows; empty when it could not be made.
QByteArray pageAsPdf(const PrintSettings &print, const QString &languageCode);

// A job of many pages on a printer or PDF device, page by page: the pages
// of `which` (from 0, in that order), or all of them when it is empty.
// `progress` hears of every page before it is drawn (pages done so far, all
// pages to print) and stops the job by answering false: a printer's job is
// then aborted and nothing reaches the printer. Label positions are taken
// from the sheet's corner: the device's printable-area offset is taken off.
// A printer's job is printed in the printer's number of copies.
enum class JobResult { Done, NotStarted, NotFinished, Cancelled };
using JobProgress = std::function<bool(int done, int total)>;
JobResult printBulkJob(QPagedPaintDevice &device, const BulkJob &job, const BulkPages &pages,
                       const JobProgress &progress = {}, const QList<int> &which = {});

// The job as a PDF file on A4 sheets whose printable area lies 5 mm in from
// the top and left edges, as the preview assumes; empty when it could not be
// made or was cancelled (`result` says which).
QByteArray bulkJobAsPdf(const BulkJob &job, const BulkPages &pages, const JobProgress &progress = {},
                        JobResult *result = nullptr);

// The job laid out with the text measured as a printer at 1200 dots per inch
// sets it, and a surface that measures so and draws nothing.
BulkPages layOutForPrinting(const BulkJob &job);
std::unique_ptr<PrintSurface> printerMeasure();

class PageOutput
{
public:
    // The printer for a print: the system's default printer, or none.
    using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
    // The PDF file to save the page in, or empty when the user declined.
    using PdfFileSource = std::function<QString(QWidget *parent)>;

    // The system's default printer; none when no printer is installed.
    static std::unique_ptr<QPrinter> defaultPrinter();
    // The file the user names in a save dialog; empty when cancelled.
    static QString askForPdfFile(QWidget *parent, const QString &caption, const QString &filter);

    // While set, these stand in for the default printer and the file dialog.
    static void setPrinterSource(PrinterSource source);
    static void setPdfFileSource(PdfFileSource source);
};

} // namespace karteko
