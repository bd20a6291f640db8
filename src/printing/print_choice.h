// The system's print dialog before a job of many pages: the printer, the
// number of copies and the pages to print. Tests may answer it through a
// responder, so that no test waits on a real modal loop unless it means to.
#pragma once

#include <QList>

#include <functional>

class QPrinter;
class QWidget;

namespace karteko {

class PrintChoice
{
public:
    // Shows the system's print dialog over `parent` for `printer` and a job
    // of `pageCount` pages. True when the user chose to print; `printer`
    // then names the printer, the copies and the pages chosen (the current
    // page is the one the preview shows). The dialog offers no printing
    // into a file: a file is saved through the program's own checks.
    static bool ask(QWidget *parent, QPrinter &printer, int pageCount);

    // While set, the dialog is not shown: the responder gets the printer
    // (the default one, all pages, one copy), may change it as a user would,
    // and answers true for Print.
    using Responder = std::function<bool(QPrinter &printer, int pageCount)>;
    static void setResponder(Responder responder);
};

// The pages (from 0) of a job of `pageCount` pages that the printer's range
// asks for, in the order they are to be printed: all of them, the ranges
// chosen (pages beyond the job left out), or the page the preview shows
// (`currentPage`, from 0); last page first when the printer says so.
QList<int> chosenPages(const QPrinter &printer, int pageCount, int currentPage);

} // namespace karteko
