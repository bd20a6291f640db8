/*
 * Lets the user edit one grid of labels in millimetres and stores it only when it can be printed.
 * The constructor fills the fields from the settings through loadUserLabelGrid, so the dialog
 * opens on a usable grid. O.K. gathers the fields into a new LabelGrid, has isUsableLabelGrid
 * judge it, and either saves and closes or reports and stays open. The six sizes are tied together
 * by position alone: width, height, horizontal pitch, vertical pitch, top, left.
 */
#include "printing/label_grid_dialog.h"

#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/message_box.h"
#include "common/window_placement.h"
#include "printing/label_sheet.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace karteko {
namespace {

// Hands the widget back, so that creating, naming and assigning it fit in one expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

frmprint6::frmprint6(AppState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmprint6"));
    setFixedDialogFrame(this);
    const LabelGrid grid = loadUserLabelGrid(m_state.settings);
    auto *form = new QFormLayout;
    spnColumns = named(new QSpinBox(this), "spnColumns");
    spnColumns->setRange(1, 50);
    spnColumns->setValue(grid.columns);
    spnRows = named(new QSpinBox(this), "spnRows");
    spnRows->setRange(1, 100);
    spnRows->setValue(grid.rows);
    // Names, values, captions and the reads in Command1_Click share this order; a change here must
    // be made in all of them.
    const char *names[] = {"spnWidth", "spnHeight", "spnPitchX", "spnPitchY", "spnTop", "spnLeft"};
    const double values[] = {grid.labelWidth, grid.labelHeight, grid.pitchX, grid.pitchY, grid.top, grid.left};
    for (size_t i = 0; i < m_sizes.size(); ++i) {
        m_sizes[i] = named(new QDoubleSpinBox(this), names[i]);
        m_sizes[i]->setDecimals(2);
        // Even positions run across the sheet (up to 210), odd ones down it (up to 297). Top and
        // left break that pattern, so positions 4 and 5 get their ranges again below.
        m_sizes[i]->setRange(0, i % 2 == 0 ? SheetWidth : SheetHeight);
        if (i >= 4)
            m_sizes[i]->setRange(0, i == 4 ? SheetHeight : SheetWidth);
        m_sizes[i]->setSuffix(QStringLiteral(" mm"));
        // The value comes after the range, because a spin box clamps what it is given: under the
        // default maximum of 99.99 a stored pitch of 101.6 would be lost.
        m_sizes[i]->setValue(values[i]);
    }
    // The two counts come first, so the caption of m_sizes[i] is m_labels[i + 2].
    QWidget *fields[] = {spnColumns, spnRows, m_sizes[0], m_sizes[1], m_sizes[2], m_sizes[3], m_sizes[4], m_sizes[5]};
    for (size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setFont(programFont());
        m_labels[i]->setBuddy(fields[i]);
        form->addRow(m_labels[i], fields[i]);
    }
    const OkCancelButtons pair = makeOkCancelButtons(this);
    Command1 = pair.ok;
    Command2 = pair.cancel;
    for (QPushButton *button : {Command1, Command2})
        button->setFont(programFont());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Keeps the window at its layout's size hint, so it follows when captions in another language
    // are longer.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Command1, &QPushButton::clicked, this, &frmprint6::Command1_Click);
    noDefaultButton(findChildren<QPushButton *>());
    ApplyLanguage();
    adjustSize();
    centreOnScreen(this);
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen).
void frmprint6::ApplyLanguage()
{
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Labels of my own grid"), CaptionPart::WindowTitle},
                      {m_labels[0], QT_TR_NOOP("Col&umns:")},
                      {m_labels[1], QT_TR_NOOP("&Rows:")},
                      {m_labels[2], QT_TR_NOOP("Label &width:")},
                      {m_labels[3], QT_TR_NOOP("Label &height:")},
                      {m_labels[4], QT_TR_NOOP("Hori&zontal pitch:")},
                      {m_labels[5], QT_TR_NOOP("&Vertical pitch:")},
                      {m_labels[6], QT_TR_NOOP("&Top margin:")},
                      {m_labels[7], QT_TR_NOOP("&Left margin:")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
}

void frmprint6::Command1_Click()
{
    LabelGrid grid;
    grid.name = UserLabelGridName;
    grid.columns = spnColumns->value();
    grid.rows = spnRows->value();
    grid.labelWidth = m_sizes[0]->value();
    grid.labelHeight = m_sizes[1]->value();
    grid.pitchX = m_sizes[2]->value();
    grid.pitchY = m_sizes[3]->value();
    grid.top = m_sizes[4]->value();
    grid.left = m_sizes[5]->value();
    // Fields within their ranges can still clash: 3 columns of 70 mm at a 70 mm pitch with a left
    // margin of 5 end at 215 mm, beyond the sheet's 210.
    if (!isUsableLabelGrid(grid)) {
        MessageBox::error(this, m_state.messages.msgErrorTitle,
                          tr("These labels do not fit on an A4 sheet, overlap, or are too small to hold text."));
        return;
    }
    saveUserLabelGrid(m_state.settings, grid);
    accept();
}

} // namespace karteko
