#include "printing/page_output.h"

#include "printing/page_layout.h"
#include "printing/painter_surface.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace karteko {
namespace {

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

} // namespace

PageResult printPage(QPagedPaintDevice &device, const PrintSettings &print, const QString &languageCode)
{
    QPainter painter;
    if (!painter.begin(&device))
        return PageResult::NotStarted;
    {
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
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Karteko"));
        writer.setTitle(QStringLiteral("Karteko"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                         QPageLayout::Millimeter));
        if (printPage(writer, print, languageCode) != PageResult::Done)
            return {};
    }
    return buffer.data();
}

QString PageOutput::askForPdfFile(QWidget *parent, const QString &caption, const QString &filter)
{
    if (pdfFileSource())
        return pdfFileSource()(parent);
    QFileDialog dialog(parent, caption, QDir::currentPath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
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

void PageOutput::setPrinterSource(PrinterSource source) { printerSource() = std::move(source); }

void PageOutput::setPdfFileSource(PdfFileSource source) { pdfFileSource() = std::move(source); }

} // namespace karteko
