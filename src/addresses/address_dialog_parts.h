// The pieces the three address dialogs share: the column of ten line boxes,
// the drop-down list of names, and how they and the O.K./Cancel pair are
// placed.
#pragma once

#include "storage/disk.h"

#include <QList>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace karteko {

class AddressBook;
struct AddressRecord;
class CurrentGroupTable;
struct OkCancelButtons;
class StateViews;
class StoredLineEdit;

namespace address_dialog {

inline constexpr int MaxLineLength = 50;

// The width of every address dialog's inside and its margin, in pixels.
int clientWidth();
int margin();

// A plain-text label, empty until its window gives it a text.
QLabel *makeLabel(QWidget *dialog, const QString &name);

// Text1_0 to Text1_9, each at most 50 characters, refusing what cannot be stored.
QList<StoredLineEdit *> makeLineBoxes(QWidget *dialog);

// A drop-down list of names without typing.
QComboBox *makeNameList(QWidget *dialog);
void fillNameList(QComboBox *combo, const CurrentGroupTable &table);
// The shown group's names in `combo`, the entry selected in the book chosen
// and the focus on the list.
void showBookNames(QComboBox *combo, const AddressBook &book);
// The end of an entry command: on a save that wrote nothing the window tells
// why and the dialog is rejected, else accepted.
void finishEntryCommand(QDialog *dialog, StateViews &window, SaveOutcome saved);

// Label1 above the name box, the name box, Label2 above the address boxes and
// the nine address boxes stacked without gaps, from `top` down. Returns the
// bottom edge.
int placeLineBoxes(QLabel *nameLabel, const QList<StoredLineEdit *> &boxes, QLabel *addressLabel, int top);

// The drop-down list at the top right of `label` (which sits at the left
// margin): its left edge is the label's width plus `gapTwips`, its right edge
// 7215 twips from the dialog's left edge. Returns the bottom edge.
int placeNameList(QLabel *label, QComboBox *combo, int gapTwips);

// O.K. and Cancel side by side, centred, from `top`; then the dialog gets its
// fixed size. Returns nothing: the dialog is finished.
void placeButtonsAndFinish(QDialog *dialog, const OkCancelButtons &buttons, int top);

// Screen readers' names: the name box after its label, the address boxes
// "Address line n" (the first also the address label's buddy).
void nameLineBoxes(QLabel *nameLabel, const QList<StoredLineEdit *> &boxes, QLabel *addressLabel);

// The texts of the ten boxes as an entry, exactly as typed.
AddressRecord typedEntry(const QList<StoredLineEdit *> &boxes);
void showEntry(const QList<StoredLineEdit *> &boxes, const AddressRecord &entry);

} // namespace address_dialog
} // namespace karteko
