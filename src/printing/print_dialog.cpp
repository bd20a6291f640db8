/*
 * Shows a preview of one address page, opens the dialogs that change it, and prints it. The
 * settings live in the shared AppState: the constructor loads them, the three sub-dialogs work on
 * the same state, and both the preview and the printed page are drawn from it by DrawLayout. The
 * preview is therefore redrawn after each sub-dialog. Printing goes to the default printer, or to
 * a PDF file when there is none, and closes the dialog only when it succeeds.
 */
#include "printing/print_dialog.h"

#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/message_box.h"
#include "common/window_placement.h"
#include "printing/addressee_dialog.h"
#include "printing/page_layout.h"
#include "printing/page_output.h"
#include "printing/page_setup_dialog.h"
#include "printing/pdf_instead.h"
#include "printing/preview_box.h"
#include "printing/print_settings.h"
#include "printing/sender_dialog.h"
#include "storage/disk.h"

#include <QBoxLayout>
#include <QPrinter>
#include <QPushButton>

namespace karteko {
namespace {

QPushButton *namedButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(programFont());
    // A minimum and not a fixed size, so a long translated caption can still widen the button.
    button->setMinimumSize(135, 25); // and larger with a larger font
    return button;
}

} // namespace

frmprint::frmprint(AppState &state, const AddressRecord *selected, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmprint"));
    setFixedDialogFrame(this, true);
    Picture1 = new PreviewBox(this);
    // Made in the order in which they stand in the column, which Qt also takes as the tab order.
    Command1 = namedButton(this, "Command1");
    Command3 = namedButton(this, "Command3");
    Command4 = namedButton(this, "Command4");
    Command2 = namedButton(this, "Command2");
    Command5 = namedButton(this, "Command5");

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command4);
    // The stretch takes up the spare height and pushes Print and Cancel to the bottom, beside the
    // preview's lower edge.
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command5);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);
    layout->addWidget(Picture1, 0, Qt::AlignTop);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &frmprint::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmprint::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmprint::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &frmprint::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);
    // findChildren sees only the buttons that exist by now, so a further button has to be made
    // above this line.
    noDefaultButton(findChildren<QPushButton *>());

    // Load: the captions, the place on the screen, the settings, the preview.
    ApplyLanguage();
    // Comes after the captions, whose widths enter into the size, and before the centring, which
    // needs that size.
    adjustSize();
    centreOnScreen(this);
    // Replaces the print settings in the shared state, and has to come before the preview that
    // draws from them. `selected` may be null when no entry is chosen; the dialog does not keep
    // the pointer.
    m_state.print = loadPrintSettings(m_state.settings, selected);
    redrawPreview();
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen).
void frmprint::ApplyLanguage()
{
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Printing address"), CaptionPart::WindowTitle},
                      {Command1, QT_TR_NOOP("&Addressee")},
                      {Command2, QT_TR_NOOP("P&rint")},
                      {Command3, QT_TR_NOOP("&Sender")},
                      {Command4, QT_TR_NOOP("&Page setup")},
                      {Command5, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void frmprint::redrawPreview()
{
    // The box remembers each drawing for a later resize, so without the clear the old page would
    // stay beneath the new one and be replayed with it.
    Picture1->clear();
    // The function reads the settings when it runs, not when it is made, so a replay uses those
    // current at that moment. Capturing `this` holds because the box is a child of this dialog.
    Picture1->draw([this](PrintSurface &surface) { DrawLayout(surface, false, m_state.print, m_state.languageCode); });
    // Named, and described by the addressee lines it shows.
    Picture1->setAccessibleName(tr("Preview"));
    QStringList shown;
    // A line counts only when it is both chosen for printing and not empty. Of three lines where
    // the second is empty and the third is not chosen, only the first is described.
    for (int i = 0; i < AddresseeLineCount; ++i)
        if (m_state.print.addresseePrint[size_t(i)] && !m_state.print.addresseeLines[size_t(i)].isEmpty())
            shown.append(m_state.print.addresseeLines[size_t(i)]);
    Picture1->setAccessibleDescription(shown.join(u'\n'));
}

void frmprint::Command1_Click()
{
    {
        // The dialog is destroyed at the end of the block, before the redraw. Its result is not
        // looked at: after a cancel the same page is simply drawn again.
        frmprint2 dialog(m_state, this);
        dialog.exec();
    }
    redrawPreview();
}

void frmprint::Command3_Click()
{
    {
        frmprint3 dialog(m_state, this);
        dialog.exec();
    }
    redrawPreview();
}

void frmprint::Command4_Click()
{
    {
        frmprint4 dialog(m_state, this);
        dialog.exec();
    }
    redrawPreview();
}

void frmprint::Command2_Click()
{
    const std::unique_ptr<QPrinter> printer = PageOutput::defaultPrinter();
    if (!printer) {
        // When the user declines, or the file could not be saved, this dialog stays open.
        if (saveAsPdf())
            accept();
        return;
    }
    // Both failures leave the dialog open with its settings, so the user can try again.
    switch (printPage(*printer, m_state.print, m_state.languageCode)) {
    case PageResult::Done:
        accept();
        return;
    case PageResult::NotStarted:
        MessageBox::error(this, m_state.messages.msgErrorTitle, tr("The printer could not start the print job."));
        return;
    case PageResult::NotFinished:
        MessageBox::error(this, m_state.messages.msgErrorTitle, tr("The print job could not be finished."));
        return;
    }
}

// With no printer installed the page can go to a PDF file instead.
bool frmprint::saveAsPdf()
{
    const PdfInsteadTexts texts{
        tr("No default printer is installed.") + u'\n' + tr("Do you want to save the page as a PDF file?"),
        tr("Save the page as a PDF file"), tr("PDF files (*.pdf)"), tr("The page could not be saved as a PDF file.")};
    // Called only once the user has agreed and named a file that passed the check. It always
    // returns a value, never the empty optional that means cancelled, so a page that could not be
    // made arrives as empty bytes and brings up the failure text.
    return savePdfInstead(this, m_state, texts,
                          [this] { return std::optional<QByteArray>(pageAsPdf(m_state.print, m_state.languageCode)); });
}

} // namespace karteko
