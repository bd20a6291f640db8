/*
 * Lets the user pick an entry, previews its lines and deletes it after a confirmation. A pick in
 * the list runs Combo1_Click, which enables O.K. and redraws the preview; O.K. asks the question
 * and passes the picked row to the book. List rows and entry positions are the same numbers, so no
 * lookup by name is needed and equal names cause no confusion.
 */
#include "addresses/delete_address_dialog.h"

#include "addresses/address_dialog_parts.h"
#include "book/address_book.h"
#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/message_box.h"
#include "common/state_views.h"
#include "common/text_fitting.h"
#include "common/units.h"
#include "common/window_placement.h"
#include "storage/group_file.h"
#include "storage/shown_text.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace karteko {

using namespace address_dialog;

namespace {
// The drop-down list starts this far after the caption in front of it.
constexpr int NameListGapTwips = 210;
// The preview rows, one under another.
constexpr int PreviewRowTwips = 270;
} // namespace

Form7::Form7(StateViews &window) : QDialog(&window.widget()), m_window(window)
{
    setObjectName(QStringLiteral("Form7"));
    setFixedDialogFrame(this);
    applyDialogLook(this);

    Label3 = makeLabel(this, QStringLiteral("Label3"));
    Combo1 = makeNameList(this);
    for (int i = 0; i < LinesPerEntry; ++i) {
        QLabel *row = makeLabel(this, QStringLiteral("Label1_%1").arg(i));
        row->setProperty("index", i);
        Label1.append(row);
    }
    const OkCancelButtons buttons = makeOkCancelButtons(this);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    // O.K. stays disabled until Combo1_Click has seen a valid pick.
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    noDefaultButton({Command1, Command2});

    ApplyLanguage();
    labelFor(Label3, Combo1);
    const int listBottom = placeNameList(Label3, Combo1, NameListGapTwips);
    const int previewTop = listBottom + twips(240);
    const int rowHeight = std::max(twips(PreviewRowTwips), Label1[0]->sizeHint().height());
    // Only the vertical place and the height are final here. showPreview later sets the left edge
    // and width of each row from its text and keeps these two values.
    for (int i = 0; i < LinesPerEntry; ++i)
        Label1[i]->setGeometry(0, previewTop + i * rowHeight, 0, rowHeight);
    placeButtonsAndFinish(this, buttons, previewTop + LinesPerEntry * rowHeight + twips(240));
    centreOnScreen(this);

    // currentIndexChanged also covers a choice made by code, and activated covers picking the
    // current entry again. A new pick by the user emits both, so the handler must bear running
    // twice.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form7::Combo1_Click);
    connect(Combo1, &QComboBox::activated, this, &Form7::Combo1_Click);
    // This comes last: it may choose an entry at once, which needs the connections above and the
    // rows already placed.
    showBookNames(Combo1, m_window.book());
}

void Form7::ApplyLanguage()
{
    applyCaptions(m_window.state(), staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Delete address"), CaptionPart::WindowTitle},
                      {Label3, QT_TR_NOOP("Delete name/address:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void Form7::showPreview(int picked)
{
    const AddressRecord entry = m_window.book().shownTable().record(picked);
    for (int i = 0; i < LinesPerEntry; ++i) {
        QLabel *row = Label1[i];
        // The line as stored, "&" included; each row centred and as wide as its text.
        // A line too long for the dialog ends in "…" and shows whole as the tooltip.
        const QString whole = shownText(entry.lines[size_t(i)]);
        row->setText(fittedText(row->fontMetrics(), whole, clientWidth() - 2 * margin()));
        row->setToolTip(row->text() == whole ? QString() : whole);
        // Measured after the text is set and capped at the space between the margins. Half of the
        // remaining width then goes to the left of the row, which centres it.
        const int width = std::min(row->sizeHint().width(), clientWidth() - 2 * margin());
        row->setGeometry((clientWidth() - width) / 2, row->y(), width, row->height());
    }
}

void Form7::Combo1_Click()
{
    const int picked = Combo1->currentIndex();
    // The index is -1 while nothing is chosen. The upper bound is checked against the book,
    // because the list holds a copy of the names made when the dialog opened.
    if (picked < 0 || picked >= m_window.book().shownTable().count())
        return;
    Command1->setEnabled(true);
    showPreview(picked);
}

void Form7::Command1_Click()
{
    const AppState &state = m_window.state();
    AddressBook &book = m_window.book();
    const int picked = Combo1->currentIndex();
    // Checked again because the click reads the list and the book anew; an invalid pick leaves the
    // dialog open and deletes nothing.
    if (picked < 0 || picked >= book.shownTable().count())
        return;
    const QString question = state.messages.msgDeleteAddressPrefix + shownText(book.shownTable().name(picked)) +
                             state.messages.msgDeleteAddressSuffix;
    // Any answer but Yes closes the dialog as rejected, before the book is touched.
    if (!MessageBox::askYesNo(this, state.messages.msgDeleteAddressTitle, question)) {
        reject();
        return;
    }
    finishEntryCommand(this, m_window, book.deleteEntry(picked));
}

} // namespace karteko
