/*
 * Asks which pages to print and turns the answer, kept in the QPrinter, into a list of page
 * numbers. ask() fills in the printer through the dialog or a responder, and chosenPages() reads
 * it afterwards.
 */
#include "printing/print_choice.h"

#include "common/focus_return.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

namespace karteko {
namespace {

PrintChoice::Responder &responder()
{
    static PrintChoice::Responder instance;
    return instance;
}

} // namespace

void PrintChoice::setResponder(Responder answer)
{
    responder() = std::move(answer);
}

bool PrintChoice::ask(QWidget *parent, QPrinter &printer, int pageCount)
{
    // Clears what the printer still holds from an earlier job, before either the responder or the
    // dialog sees it.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    printer.setCopyCount(1);
    if (responder())
        return responder()(printer, pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCurrentPage);
    // With no pages the upper limit would otherwise fall below the lower one.
    dialog.setMinMax(1, std::max(pageCount, 1));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The keyboard goes back to the window the dialog was shown over.
    if (parent)
        activateOpener(parent->window());
    return chosen;
}

QList<int> chosenPages(const QPrinter &printer, int pageCount, int currentPage)
{
    QList<int> pages;
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount)
            pages.append(currentPage);
        break;
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        // The printer counts from 1 and the list from 0: range 2-3 of a job of 4 pages gives 1 and
        // 2. Walking the job's pages keeps them ascending and single, however the ranges were
        // entered.
        for (int page = 0; page < pageCount; ++page)
            if (ranges.isEmpty() || ranges.contains(page + 1))
                pages.append(page);
        break;
    }
    case QPrinter::AllPages:
    case QPrinter::Selection:
        for (int page = 0; page < pageCount; ++page)
            pages.append(page);
        break;
    }
    // Done last, so it applies to whichever pages were picked: 1, 2 becomes 2, 1.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

} // namespace karteko
