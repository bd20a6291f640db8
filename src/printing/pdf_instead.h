// With no printer installed, the print dialogs offer to save their pages as
// a PDF file instead: the question, the file dialog, the check that the file
// is the user's to write, the save, and the message when it fails.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace karteko {

struct AppState;

struct PdfInsteadTexts
{
    QString question; // whether to save as a PDF file
    QString caption;  // of the file dialog
    QString filter;   // of the file dialog
    QString failed;   // when the pages could not be made or written
};

// The pages of the PDF: empty when they could not be made, none when the
// user cancelled their making.
using PdfMaker = std::function<std::optional<QByteArray>()>;

// True when the PDF was written. A file that is one of the program's own or
// not a regular file is refused with a message before anything is made.
bool savePdfInstead(QWidget *parent, AppState &state, const PdfInsteadTexts &texts, const PdfMaker &make);

} // namespace karteko
