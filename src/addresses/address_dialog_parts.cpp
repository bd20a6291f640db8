/*
 * Supplies the widgets, the layout arithmetic and the entry transfer used by the address dialogs.
 * A dialog makes its parts first, gives them captions, and then places them from top to bottom,
 * each placing function returning the edge where the next part may start. Box 0 holds the name and
 * the later boxes the address lines, an order that layout, reading and showing share.
 */
#include "addresses/address_dialog_parts.h"

#include "book/address_book.h"
#include "common/state_views.h"

#include "common/accessible_names.h"
#include "common/dialog_buttons.h"
#include "common/drop_down_list.h"
#include "common/line_box.h"
#include "common/units.h"
#include "storage/group_table.h"
#include "storage/shown_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>

namespace karteko::address_dialog {
namespace {

constexpr int RightEdgeTwips = 7215;
constexpr int MarginTwips = 120;
constexpr int ButtonWidthTwips = 1215;
constexpr int ButtonHeightTwips = 375;

} // namespace

int clientWidth()
{
    // 7215 + 120 = 7335 twips, so the right margin equals the left one.
    return twips(RightEdgeTwips + MarginTwips);
}
int margin()
{
    return twips(MarginTwips);
}

QLabel *makeLabel(QWidget *dialog, const QString &name)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QList<StoredLineEdit *> makeLineBoxes(QWidget *dialog)
{
    QList<StoredLineEdit *> boxes;
    for (int i = 0; i < LinesPerEntry; ++i) {
        auto *box = new StoredLineEdit(dialog);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setProperty("index", i);
        box->setMaxLength(MaxLineLength);
        boxes.append(box);
    }
    return boxes;
}

QComboBox *makeNameList(QWidget *dialog)
{
    auto *combo = new DropDownList(dialog);
    combo->setObjectName(QStringLiteral("Combo1"));
    auto *view = new QListView(combo);
    view->setUniformItemSizes(true);
    combo->setView(view);
    return combo;
}

void fillNameList(QComboBox *combo, const CurrentGroupTable &table)
{
    table.index();
    QStringList names;
    names.reserve(table.count());
    for (qsizetype i = 0; i < table.count(); ++i)
        names.append(shownText(table.name(i)));
    // The combo owns the model. Setting a model makes its first item current, so the index goes
    // back to -1; otherwise choosing entry 0 afterwards would be no change and would emit no
    // signal.
    combo->setModel(new QStringListModel(names, combo));
    combo->setCurrentIndex(-1);
}

void showBookNames(QComboBox *combo, const AddressBook &book)
{
    {
        // Filled quietly: only the choice of the selected entry is told.
        const QSignalBlocker quiet(combo);
        fillNameList(combo, book.shownTable());
    }
    // The blocker is gone here, so this choice reaches the dialog's handler, which shows the
    // entry. The dialog must therefore connect its signals before calling this. With nothing
    // selected the list stays at -1.
    if (book.selected() >= 0)
        combo->setCurrentIndex(book.selected());
    combo->setFocus();
}

void finishEntryCommand(QDialog *dialog, StateViews &window, SaveOutcome saved)
{
    // Every outcome but Saved is reported, including NotDurable, where the book has already taken
    // over the change. The report comes first, while the dialog is still open to be its parent.
    if (saved != SaveOutcome::Saved) {
        window.reportFailedSave(dialog, saved);
        dialog->reject();
        return;
    }
    dialog->accept();
}

int placeLineBoxes(QLabel *nameLabel, const QList<StoredLineEdit *> &boxes, QLabel *addressLabel, int top)
{
    const int left = margin();
    const int width = twips(RightEdgeTwips) - left;
    const int boxHeight = boxes.first()->sizeHint().height();
    const int labelGap = twips(30);

    nameLabel->adjustSize();
    nameLabel->move(left, top);
    // Qt's bottom() is the last row inside the rectangle, so one is added to get the first free
    // row below it.
    int y = nameLabel->geometry().bottom() + 1 + labelGap;
    boxes[0]->setGeometry(left, y, width, boxHeight);
    y += boxHeight + twips(150);

    addressLabel->adjustSize();
    addressLabel->move(left, y);
    y = addressLabel->geometry().bottom() + 1 + labelGap;
    for (qsizetype i = 1; i < boxes.size(); ++i) {
        boxes[i]->setGeometry(left, y, width, boxHeight);
        y += boxHeight;
    }
    return y;
}

int placeNameList(QLabel *label, QComboBox *combo, int gapTwips)
{
    label->adjustSize();
    const int top = margin();
    const int height = combo->sizeHint().height();
    // The gap counts from the label's width, while the label itself starts at the margin. A gap of
    // 210 twips thus leaves about 210 - 120 = 90 twips of visible space.
    const int left = label->width() + twips(gapTwips);
    combo->setGeometry(left, top, twips(RightEdgeTwips) - left, height);
    label->move(margin(), top + (height - label->height()) / 2);
    return top + height;
}

void placeButtonsAndFinish(QDialog *dialog, const OkCancelButtons &buttons, int top)
{
    const int width = twips(ButtonWidthTwips);
    // The designed height is a minimum; a larger font makes both buttons taller.
    const int height = std::max(twips(ButtonHeightTwips), buttons.ok->sizeHint().height());
    const int gap = twips(240);
    // The pair is centred as one block: (7335 - 2 * 1215 - 240) / 2 gives about 2332 twips on the
    // left.
    const int left = (clientWidth() - 2 * width - gap) / 2;
    buttons.ok->setGeometry(left, top, width, height);
    buttons.cancel->setGeometry(left + width + gap, top, width, height);
    dialog->setFixedSize(clientWidth(), top + height + margin());
}

void nameLineBoxes(QLabel *nameLabel, const QList<StoredLineEdit *> &boxes, QLabel *addressLabel)
{
    labelFor(nameLabel, boxes[0]);
    // A label can have only one buddy, so the address caption leads to the first address box and
    // the loop gives each address box a numbered name of its own.
    addressLabel->setBuddy(boxes[1]);
    for (qsizetype i = 1; i < boxes.size(); ++i)
        boxes[i]->setAccessibleName(QCoreApplication::translate("karteko::address_dialog", "Address line %1").arg(i));
}

AddressRecord typedEntry(const QList<StoredLineEdit *> &boxes)
{
    AddressRecord entry;
    for (int i = 0; i < LinesPerEntry; ++i)
        entry.lines[size_t(i)] = boxes[i]->text();
    return entry;
}

void showEntry(const QList<StoredLineEdit *> &boxes, const AddressRecord &entry)
{
    for (int i = 0; i < LinesPerEntry; ++i) {
        // A longer line from a file written elsewhere is shown whole, so that
        // O.K. never cuts off a line the user did not touch.
        const QString &line = entry.lines[size_t(i)];
        // The limit is set before the text, because a line edit cuts text to its current limit. A
        // line of 30 characters gives a limit of 50, one of 72 gives 72. It is worked out again
        // for each entry, so a long line does not loosen the limit for the next one.
        boxes[i]->setMaxLength(int(std::clamp<qsizetype>(line.size(), MaxLineLength, 32767)));
        boxes[i]->setText(line);
    }
}

} // namespace karteko::address_dialog
