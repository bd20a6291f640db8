/*
 * Builds the three exchange dialogs and holds the user's answers until the caller fetches them.
 * The export dialog starts from the saved settings and writes them back on O.K.; the column map
 * keeps each answer as a number in its table and derives the visible text from it. The import
 * preview turns the contacts and the chosen target into a plan, fills its table from that plan,
 * takes changed check boxes back into it and hands it to the commit. Each constructor makes its
 * widgets first and then calls ApplyLanguage, which writes texts into widgets and items that must
 * exist by then.
 */
#include "exchange/exchange_dialogs.h"

#include "book/address_book.h"
#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/busy_pointer.h"
#include "common/captions.h"
#include "common/drop_down_list.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "common/state_views.h"
#include "common/text_fitting.h"
#include "exchange/exchange_window_commands.h"
#include "storage/catalogue_file.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace karteko {

// ---------------------------------------------------------------- export

ExportDialog::ExportDialog(StateViews &window) : ExchangeDialog(window)
{
    setObjectName(QStringLiteral("frmexport"));
    auto *layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *choices = new QVBoxLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new QRadioButton(Frame1);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[size_t(i)]->setProperty("index", i);
        choices->addWidget(Option1[size_t(i)]);
    }
    layout->addWidget(Frame1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Combo1 = new DropDownList(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The position of an item is the value format() casts to ExchangeFormat, so the items must
    // keep that enum's order. The two CSV items stay blank until ApplyLanguage names them.
    Combo1->addItems({QStringLiteral("vCard 4.0"), QStringLiteral("vCard 3.0"), QString(), QString()});
    Label2->setBuddy(Combo1);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(Label2);
    layout->addWidget(Combo1);
    addButtons(layout);

    // A negative index means that no entry is selected; the first choice is then disabled and must
    // not be checked below.
    const bool entrySelected = window.book().selected() >= 0;
    Option1[0]->setEnabled(entrySelected);
    // A saved text that is no number reads as 0. A saved 0 without a selected entry, or a value
    // such as 7, falls back to 1, the shown group.
    int what = state().settings.read(ExportScopeKey, QStringLiteral("1")).toInt();
    if (what < 0 || what > 2 || (what == 0 && !entrySelected))
        what = 1;
    Option1[size_t(what)]->setChecked(true);
    // Values outside 0 to 3 would leave the list without a choice, so a saved 5 or -1 becomes 0,
    // vCard 4.0.
    const int format = state().settings.read(ExportFormatKey, QStringLiteral("0")).toInt();
    Combo1->setCurrentIndex(format >= 0 && format < 4 ? format : 0);

    // The choices are saved here and nowhere else, so closing the dialog without O.K. leaves the
    // earlier ones in the settings.
    connect(Command1, &QPushButton::clicked, this, [this] {
        remember();
        accept();
    });
    ApplyLanguage();
    finishAndCentre();
    // The first choice of what to export that may be chosen.
    for (QRadioButton *option : Option1)
        if (option->isEnabled()) {
            option->setFocus();
            break;
        }
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen); the two vCard formats are named alike in every language.
void ExportDialog::ApplyLanguage()
{
    // The qualified class name is the translation context under which Qt's tools file the texts
    // marked with QT_TR_NOOP. Cancel is not marked, since its caption comes from the message named
    // beside it.
    const char *const context = staticMetaObject.className();
    applyCaptions(state(), context,
                  {
                      {this, QT_TR_NOOP("Export"), CaptionPart::WindowTitle},
                      {Frame1, QT_TR_NOOP("What to export:")},
                      {Option1[0], QT_TR_NOOP("The selected &entry")},
                      {Option1[1], QT_TR_NOOP("The &shown group")},
                      {Option1[2], QT_TR_NOOP("&All groups")},
                      {Label2, QT_TR_NOOP("&Format:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
    labelFor(Label2, Combo1);
    // Read after applyCaptions, so that the accessible name follows the title just set.
    Frame1->setAccessibleName(withoutAccessKeys(Frame1->title()));
    // Renaming an item in place keeps its index, so a change of language does not disturb the
    // chosen format.
    Combo1->setItemText(2, captionText(state(), context, QT_TR_NOOP("CSV, commas")));
    Combo1->setItemText(3, captionText(state(), context, QT_TR_NOOP("CSV, semicolons")));
}

// The shown group is also the answer when no button is checked.
ExportScope ExportDialog::scope() const
{
    if (Option1[0]->isChecked())
        return ExportScope::Entry;
    if (Option1[2]->isChecked())
        return ExportScope::AllGroups;
    return ExportScope::Group;
}

ExchangeFormat ExportDialog::format() const
{
    // The list always has four items and the constructor picks one of them, so the index is
    // between 0 and 3.
    return ExchangeFormat(Combo1->currentIndex());
}

void ExportDialog::remember()
{
    // The number saved is the enum's value, while the constructor reads it back as an index into
    // Option1. ExportScope must therefore number entry, group and all groups as 0, 1 and 2;
    // another order would also change the meaning of settings already saved.
    state().settings.write(ExportScopeKey, QString::number(int(scope())));
    state().settings.write(ExportFormatKey, QString::number(Combo1->currentIndex()));
}

// ---------------------------------------------------------------- columns

namespace {

// The drop-down list of what a column holds, made when its row is changed.
class HoldsDelegate : public QStyledItemDelegate
{
public:
    HoldsDelegate(const ColumnMapDialog &dialog, QObject *parent) : QStyledItemDelegate(parent), m_dialog(dialog) {}

    // The texts are fetched anew for each editor, so a list opened after a change of language
    // shows the new ones. The question above the table serves as the list's accessible name.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Combo1"));
        combo->addItems(m_dialog.holdsTexts());
        combo->setAccessibleName(m_dialog.Label1->text());
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The number under Qt::UserRole is used directly as the list index, which works because
        // the list has the order of ColumnMap::Holds.
        static_cast<QComboBox *>(editor)->setCurrentIndex(index.data(Qt::UserRole).toInt());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const int holds = static_cast<QComboBox *>(editor)->currentIndex();
        model->setData(index, holds, Qt::UserRole);
        model->setData(index, m_dialog.holdsTexts().value(holds), Qt::DisplayRole);
    }

private:
    const ColumnMapDialog &m_dialog;
};

} // namespace

ColumnMapDialog::ColumnMapDialog(StateViews &window, const QStringList &header, const ColumnMap &suggested,
                                 const QList<QStringList> &firstRows)
    : ExchangeDialog(window)
{
    setObjectName(QStringLiteral("frmcolumns"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    // Five columns: the heading at 0, the first rows at 1 to 3 and the answer at 4.
    Table1 = new QTableWidget(int(header.size()), HoldsColumn + 1, this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->verticalHeader()->setVisible(false);
    Table1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = fontMetrics().height() + 10;
    Table1->verticalHeader()->setDefaultSectionSize(rowHeight);
    Table1->setSelectionMode(QAbstractItemView::SingleSelection);
    // With CurrentChanged, moving to a cell opens its list without a further key or click. Only
    // the answer cells carry the editable flag, so the triggers do nothing in the other columns.
    Table1->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The table does not take ownership of a delegate set this way; passing Table1 as its parent
    // is what gets it deleted.
    Table1->setItemDelegateForColumn(HoldsColumn, new HoldsDelegate(*this, Table1));
    Table1->setWordWrap(false);
    Table1->setTextElideMode(Qt::ElideRight);
    const int character = fontMetrics().averageCharWidth();
    Table1->setColumnWidth(HeadingColumn, character * 24);
    for (int r = 0; r < RowsShown; ++r)
        Table1->setColumnWidth(FirstRowColumn + r, character * 16);
    Table1->horizontalHeader()->setStretchLastSection(true);
    // Twelve rows at most are shown at once; the rest scroll.
    const int headerHeight = Table1->horizontalHeader()->sizeHint().height();
    // As wide as its columns, so that the headings and what they hold show
    // side by side without scrolling.
    const int holdsWidth = character * 24;
    // In average character widths this is 24 for the heading, 3 times 16 for the first rows and 24
    // for the answer, 96 in all, plus the scroll bar and the frame. The last column has no width
    // set; it stretches over what remains.
    const int width = Table1->columnWidth(HeadingColumn) + RowsShown * Table1->columnWidth(FirstRowColumn) +
                      holdsWidth + Table1->verticalScrollBar()->sizeHint().width() + 2 * Table1->frameWidth();
    // The row count is held between 3 and 12: a file of one column still gets the height of three
    // rows, one of 40 columns that of twelve.
    Table1->setFixedSize(width, headerHeight + rowHeight * int(std::clamp<qsizetype>(header.size(), 3, 12)) + 4);
    Label1->setBuddy(Table1);
    // A text as the file writes it, on one line: a line break inside a quoted
    // field shows as a blank, the full text is the item's tool tip.
    auto shown = [](const QString &value) {
        QString oneLine = splitTextLines(value).join(u' ');
        oneLine.replace(u'\t', u' ');
        return oneLine;
    };
    for (qsizetype c = 0; c < header.size(); ++c) {
        auto *name = new QTableWidgetItem(shown(header[c]));
        // Enabled but neither selectable nor editable: the file's own texts are there to be read,
        // and only the last column takes an answer.
        name->setFlags(Qt::ItemIsEnabled);
        name->setToolTip(header[c]);
        Table1->setItem(int(c), HeadingColumn, name);
        for (int r = 0; r < RowsShown; ++r) {
            // Every cell an item of its own, an empty one too: a cell without
            // one could take the focus and would read as nothing.
            const QString value = r < firstRows.size() ? firstRows[r].value(c) : QString();
            auto *item = new QTableWidgetItem(shown(value));
            item->setFlags(Qt::ItemIsEnabled);
            if (!value.isEmpty())
                item->setToolTip(value);
            Table1->setItem(int(c), FirstRowColumn + r, item);
        }
        auto *holds = new QTableWidgetItem;
        holds->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        // The suggestion may be shorter than the header; columns beyond its end start as Nothing.
        // The item has no text yet, ApplyLanguage derives it from this number.
        holds->setData(Qt::UserRole,
                       int(c < suggested.columns.size() ? suggested.columns[c] : ColumnMap::Holds::Nothing));
        Table1->setItem(int(c), HoldsColumn, holds);
    }
    layout->addWidget(Table1);
    addButtons(layout);
    connect(Command1, &QPushButton::clicked, this, [this] {
        Table1->setCurrentIndex(QModelIndex()); // a list being changed gives its answer first
        accept();
    });
    // This must follow the loop above, because it visits the answer item of each row without
    // testing whether there is one.
    ApplyLanguage();
    finishAndCentre();
    if (!header.isEmpty())
        Table1->setCurrentCell(0, HoldsColumn);
    Table1->setFocus();
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen): the same list of what a column may hold in every row.
void ColumnMapDialog::ApplyLanguage()
{
    const char *const context = staticMetaObject.className();
    applyCaptions(state(), context,
                  {
                      {this, QT_TR_NOOP("Columns"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("The file's columns are of no known layout. What does each hold?")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                  });
    m_holdsTexts = QStringList{captionText(state(), context, QT_TR_NOOP("(nothing)")),
                               captionText(state(), context, QT_TR_NOOP("Name"))};
    const QString line = captionText(state(), context, QT_TR_NOOP("Line %1"));
    for (int i = 1; i < 10; ++i)
        m_holdsTexts.append(line.arg(i));
    m_holdsTexts.append(captionText(state(), context, QT_TR_NOOP("Group")));
    QStringList headings{captionText(state(), context, QT_TR_NOOP("Column in the file"))};
    const QString row = captionText(state(), context, QT_TR_NOOP("Row %1"));
    for (int r = 1; r <= RowsShown; ++r)
        headings.append(row.arg(r));
    headings.append(captionText(state(), context, QT_TR_NOOP("Holds")));
    Table1->setHorizontalHeaderLabels(headings);
    Table1->setAccessibleName(Label1->text());
    // Only the table's own signals are held back, so rewriting the texts raises no itemChanged;
    // the model still tells the view to repaint.
    const QSignalBlocker blocker(Table1);
    // The texts are made again from the stored numbers, so the answers given so far survive a
    // change of language.
    for (int r = 0; r < Table1->rowCount(); ++r) {
        QTableWidgetItem *item = Table1->item(r, HoldsColumn);
        item->setText(m_holdsTexts.value(item->data(Qt::UserRole).toInt()));
    }
}

// The column must be one of the table's rows, as the item is used without a test. The stored
// number decides, not the text shown.
ColumnMap::Holds ColumnMapDialog::holds(qsizetype column) const
{
    return ColumnMap::Holds(Table1->item(int(column), HoldsColumn)->data(Qt::UserRole).toInt());
}

// Sets number and text together, as the delegate does, so that the cell shows what map() will
// return.
void ColumnMapDialog::setHolds(qsizetype column, ColumnMap::Holds holds)
{
    QTableWidgetItem *item = Table1->item(int(column), HoldsColumn);
    item->setData(Qt::UserRole, int(holds));
    item->setText(m_holdsTexts.value(int(holds)));
}

// Gives one answer per column, in the order of the file. Columns left at Nothing are included, so
// positions still match the file's columns, and repeated answers are passed on as they are.
ColumnMap ColumnMapDialog::map() const
{
    ColumnMap map;
    map.columns.reserve(Table1->rowCount());
    for (int r = 0; r < Table1->rowCount(); ++r)
        map.columns.append(holds(r));
    return map;
}

// ---------------------------------------------------------------- preview

namespace {

// A cell of the preview as a screen reader reads it, made when it is read so
// that a file of many entries costs nothing more: the first cell (the check
// box) reads the whole row and whether it is checked, an empty cell reads as
// empty.
class PreviewItem : public QTableWidgetItem
{
public:
    PreviewItem(const ImportPreviewDialog &dialog, const QString &text) : QTableWidgetItem(text), m_dialog(dialog) {}

    QVariant data(int role) const override
    {
        // An item outside a table has row -1 and no summary to give. rowSummary() asks the items
        // for their display text, not for this role, so the call does not come back here.
        if (role == Qt::AccessibleTextRole && row() >= 0) {
            if (column() == 0)
                return m_dialog.rowSummary(row());
            if (text().isEmpty())
                return m_dialog.emptyCellText();
        }
        return QTableWidgetItem::data(role);
    }

private:
    const ImportPreviewDialog &m_dialog;
};

} // namespace

// The contacts are kept for the life of the dialog, because replan() builds a whole new plan from
// them each time the target changes.
ImportPreviewDialog::ImportPreviewDialog(StateViews &window, QList<Contact> contacts, bool namesGroups)
    : ExchangeDialog(window), m_contacts(std::move(contacts)), m_namesGroups(namesGroups)
{
    setObjectName(QStringLiteral("frmimport"));
    auto *layout = new QVBoxLayout(this);
    Table1 = new QTableWidget(0, 4, this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table1->setSelectionMode(QAbstractItemView::SingleSelection);
    Table1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to "Into", O.K. and Cancel; the arrows move in the table.
    Table1->setTabKeyNavigation(false);
    Table1->verticalHeader()->setVisible(false);
    Table1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    Table1->horizontalHeader()->setStretchLastSection(true);
    const int character = fontMetrics().averageCharWidth();
    Table1->setMinimumSize(character * 110, fontMetrics().height() * 20);
    Table1->setColumnWidth(0, character * 32);
    Table1->setColumnWidth(1, character * 32);
    Table1->setColumnWidth(2, character * 20);
    tipCutRows(Table1);
    // The filter lets eventFilter() see a key before the table acts on it.
    Table1->installEventFilter(this);
    layout->addWidget(Table1);

    // The current entry's ten lines, as the main window's panel would show them.
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // The lines come from the file, so they are shown literally; otherwise text that looks like
    // markup could be formatted.
    Label3->setTextFormat(Qt::PlainText);
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label3->setFrameShape(QFrame::StyledPanel);
    Label3->setFrameShadow(QFrame::Sunken);
    Label3->setAutoFillBackground(true);
    Label3->setBackgroundRole(QPalette::Base);
    Label3->setForegroundRole(QPalette::Text);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setMargin(2);
    // The height is fixed for a full entry, so moving between entries with few and many filled
    // lines does not shift the rest of the dialog.
    Label3->setFixedHeight(Label3->fontMetrics().lineSpacing() * LinesPerEntry + 2 * Label3->frameWidth() + 6);
    layout->addWidget(Label3);

    auto *target = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new DropDownList(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label1->setBuddy(Combo1);
    // The list is filled before ApplyLanguage, which names the item for the file's groups, and
    // before its signal is connected, so filling it starts no planning.
    fillTargets();
    target->addWidget(Label1);
    target->addWidget(Combo1, 1);
    layout->addLayout(target);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    addButtons(layout);

    connect(Command1, &QPushButton::clicked, this, &ImportPreviewDialog::Command1_Click);
    // A new target replaces the whole plan, so checks changed by hand under the earlier target are
    // not carried over.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { replan(); });
    // Row numbers in the table and in the plan are the same, so the item's row finds its plan row.
    // fill() blocks the table's signals, which leaves this handler to changes made once the rows
    // are listed.
    connect(Table1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() != 0 || item->row() >= m_plan.rows.size())
            return;
        m_plan.rows[item->row()].checked = item->checkState() == Qt::Checked;
        updateCounts();
    });
    connect(Table1, &QTableWidget::currentCellChanged, this, [this] { showCurrentLines(); });
    ApplyLanguage();
    replan();
    // Done after the first plan, because the counts label may by then have a second line that
    // takes height from the table.
    fitTableToScreen();
    finishAndCentre();
    Table1->setFocus();
}

// Every caption of the dialog, in the chosen language (as designed while none
// is chosen); the first target is the shown group, named as its menu item is.
void ImportPreviewDialog::ApplyLanguage()
{
    applyCaptions(state(), staticMetaObject.className(),
                  {
                      {this, QT_TR_NOOP("Import"), CaptionPart::WindowTitle},
                      {Label1, QT_TR_NOOP("&Into:")},
                      {Command1, QT_TR_NOOP("&O.K.")},
                      {Command2, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                      {Table1, QT_TR_NOOP("Entries in the file"), CaptionPart::AccessibleName},
                      {Label3, QT_TR_NOOP("Lines of the current entry"), CaptionPart::AccessibleName},
                  });
    labelFor(Label1, Combo1);
    // Kept in a member because the cells ask for it later, whenever a screen reader reads an empty
    // one.
    m_emptyCellText = text(QT_TR_NOOP("(empty)"));
    Table1->setHorizontalHeaderLabels({text(QT_TR_NOOP("Name")), text(QT_TR_NOOP("First address line")),
                                       text(QT_TR_NOOP("Group")), text(QT_TR_NOOP("Marks"))});
    // Each item is named from the group number it carries, not from its position, and the current
    // choice stays as it is.
    for (int i = 0; i < Combo1->count(); ++i) {
        const int group = Combo1->itemData(i).toInt();
        Combo1->setItemText(i, group == FileGroups ? text(QT_TR_NOOP("into the groups the file names"))
                                                   : book().groupName(group));
    }
}

// The shown group first, then the groups the file names (when it names any),
// then every other group in menu order.
void ImportPreviewDialog::fillTargets()
{
    // User groups are numbered from 1, with 0 for the built-in one, so the loop includes count()
    // itself. With three user groups, group 2 shown and groups named in the file, the items stand
    // for 2, FileGroups, 0, 1 and 3, and the second is chosen.
    const QSignalBlocker blocker(Combo1);
    const int shown = book().shownGroup();
    Combo1->addItem(book().groupName(shown), shown);
    if (m_namesGroups)
        Combo1->addItem(QString(), FileGroups);
    for (int group = 0; group <= book().catalogue().count(); ++group)
        if (group != shown)
            Combo1->addItem(book().groupName(group), group);
    Combo1->setCurrentIndex(m_namesGroups ? 1 : 0);
}

QString ImportPreviewDialog::text(const char *source) const
{
    return captionText(state(), staticMetaObject.className(), source);
}

// The argument indexes the plan's groups, not the catalogue. A negative catalogueIndex marks a
// group the catalogue does not have yet, whose name only the plan knows.
QString ImportPreviewDialog::plainGroupName(int planGroup) const
{
    const ImportGroup &group = m_plan.groups[planGroup];
    if (group.catalogueIndex < 0)
        return group.name;
    return book().groupName(group.catalogueIndex);
}

QString ImportPreviewDialog::groupName(int planGroup) const
{
    const ImportGroup &group = m_plan.groups[planGroup];
    if (group.catalogueIndex < 0)
        return text(QT_TR_NOOP("%1 (new)")).arg(group.name);
    return book().groupName(group.catalogueIndex);
}

void ImportPreviewDialog::replan()
{
    const BusyPointer busy;
    ImportTarget target;
    const int chosen = Combo1->currentData().toInt();
    // FileGroups is -1 and no group number, so the shown group is passed instead and the flag
    // below carries the choice.
    target.group = chosen == FileGroups ? book().shownGroup() : chosen;
    target.fileGroups = chosen == FileGroups;
    // Checking the entries, then listing them: the first half of the
    // progress and the second. Cancel in either ends the import.
    ImportProgress progress(this, state(), ImportProgress::Step::Checking, m_contacts.size());
    const ReadProgress told = progress.callback();
    // Both halves report against twice their total: 500 of 1000 checked is told as 500 of 2000, a
    // quarter, and 500 of 1000 listed as 1500 of 2000, three quarters.
    m_plan = planImport(book().disk(), book().catalogue(), m_contacts, target,
                        [&told](qint64 done, qint64 total) { return told(done, 2 * total); });
    if (m_plan.cancelled || !fill([&told](qint64 done, qint64 total) { return told(total + done, 2 * total); })) {
        // During the constructor the dialog is not visible yet and there is nothing to reject, so
        // the caller has to ask cancelled() before showing it. Later, a stop closes the dialog.
        m_cancelled = true;
        if (isVisible())
            reject();
    }
}

bool ImportPreviewDialog::fill(const ReadProgress &progress)
{
    // Without a current row, as on the first filling, currentRow() is -1 and the first row is
    // taken.
    const int current = std::max(0, Table1->currentRow());
    // Setting items, check states and the current cell would otherwise run the connected handlers
    // again and again, with the counts made anew for single cells.
    QSignalBlocker blocker(Table1);
    Table1->setRowCount(int(m_plan.rows.size()));
    for (int r = 0; r < m_plan.rows.size(); ++r) {
        // Progress is told at rows 0, 4096, 8192 and so on, so 10,000 rows cost three calls.
        // Stopping here leaves the table partly filled, which is why replan() then ends the
        // import.
        if (progress && r % 4096 == 0 && !progress(r, m_plan.rows.size()))
            return false;
        const ImportRow &row = m_plan.rows[r];
        QStringList marks;
        if (row.duplicate)
            marks.append(text(QT_TR_NOOP("duplicate")));
        if (row.shortened)
            marks.append(text(QT_TR_NOOP("shortened")));
        if (row.replaced)
            marks.append(text(QT_TR_NOOP("characters replaced")));
        const QString texts[4] = {m_plan.line(r, 0), m_plan.line(r, 1), groupName(row.target),
                                  marks.join(QStringLiteral(", "))};
        for (int c = 0; c < 4; ++c) {
            // The table owns its items; setItem() deletes the one that stood in the cell under the
            // earlier plan.
            auto *item = new PreviewItem(*this, texts[c]);
            item->setFlags(c == 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 0)
                item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
            Table1->setItem(r, c, item);
        }
    }
    // The same row stays current when the plan changes.
    if (!m_plan.rows.isEmpty())
        Table1->setCurrentCell(std::min(current, Table1->rowCount() - 1), 0);
    // The signals held back during the filling are not sent afterwards, so the lines and the
    // counts are brought up to date by hand.
    blocker.unblock();
    showCurrentLines();
    updateCounts();
    return true;
}

QString ImportPreviewDialog::rowSummary(int r) const
{
    // While a new plan is being listed, plan and table can differ in length, so the row is tested
    // against both.
    if (r < 0 || r >= m_plan.rows.size() || r >= Table1->rowCount())
        return {};
    const ImportRow &row = m_plan.rows[r];
    QStringList parts;
    for (int c = 0; c < 4; ++c) {
        const QTableWidgetItem *item = Table1->item(r, c);
        // The group is read by its plain name, without the "(new)" of the table cell. Empty cells
        // are left out, so a row without marks reads as name, address line, group and "checked".
        const QString cell = c == 2 ? plainGroupName(row.target) : item ? item->text() : QString();
        if (!cell.isEmpty())
            parts.append(cell);
    }
    parts.append(row.checked ? text(QT_TR_NOOP("checked")) : text(QT_TR_NOOP("not checked")));
    return parts.join(QStringLiteral(", "));
}

void ImportPreviewDialog::showCurrentLines()
{
    // With no current row the label is emptied.
    const int r = Table1->currentRow();
    QStringList lines;
    if (r >= 0 && r < m_plan.rows.size())
        for (int i = 0; i < LinesPerEntry; ++i)
            lines.append(m_plan.line(r, i));
    Label3->setText(lines.join(u'\n'));
}

// Only the check box is changed here; the itemChanged handler then carries the new state into the
// plan and the counts. An empty table has no item to toggle.
void ImportPreviewDialog::toggleCurrentRow()
{
    QTableWidgetItem *item = Table1->item(Table1->currentRow(), 0);
    if (!item)
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool ImportPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Space checks or unchecks the current entry, whichever of its cells is current.
    if (watched == Table1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && key->modifiers() == Qt::NoModifier) {
            toggleCurrentRow();
            // The key ends here. Passed on, Space would make the table toggle the check box itself
            // when the first column is current, undoing the change.
            return true;
        }
    }
    return ExchangeDialog::eventFilter(watched, event);
}

void ImportPreviewDialog::fitTableToScreen()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Brings the layout up to date before its size hints are read.
    layout()->activate();
    // Room for the window manager's frame and title.
    const QSize frame(fontMetrics().averageCharWidth() * 4, fontMetrics().height() * 3);
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize whole = layout()->totalSizeHint();
    const QSize table = Table1->sizeHint().expandedTo(Table1->minimumSize()).boundedTo(Table1->maximumSize());
    const QSize least(Table1->fontMetrics().averageCharWidth() * 40, Table1->fontMetrics().height() * 5);
    // The table gives up what the dialog has too much. With 700 pixels of room, a dialog of 900
    // and a table of 500, the table gets 300; a dialog of 600 leaves it at 500. It never goes
    // below 40 characters by 5 lines, even when the dialog then stays larger than the room.
    const QSize fitted(
        std::max(least.width(), std::min(table.width(), table.width() - (whole.width() - room.width()))),
        std::max(least.height(), std::min(table.height(), table.height() - (whole.height() - room.height()))));
    if (fitted == table)
        return;
    // The table shows fewer rows and scrolls, so that O.K. and Cancel stay on the screen.
    Table1->setMinimumSize(fitted);
    // With minimum and maximum equal, the layout can no longer stretch the table.
    Table1->setMaximumSize(fitted);
}

void ImportPreviewDialog::updateCounts()
{
    QString counts = ImportTexts::counts(m_plan);
    // An import past a limit of the program's files is refused whole: the
    // rows stop at the entry that passed it, and O.K. stays off.
    if (m_plan.limit.passed())
        counts += u'\n' + ImportTexts::limit(m_plan.limit.kind, plainGroupName(m_plan.limit.group));
    Label2->setText(counts);
    // Both conditions count: with nothing checked there is nothing to import, and past a limit
    // O.K. stays off however many entries are checked.
    Command1->setEnabled(m_plan.checkedCount() > 0 && !m_plan.limit.passed());
}

void ImportPreviewDialog::Command1_Click()
{
    // The plan goes over with the checks as the user left them. If the commit returns false, the
    // dialog closes as rejected rather than staying open for another try.
    if (commitPreviewedImport(m_window, this, m_plan, m_imported,
                              [this](int planGroup) { return plainGroupName(planGroup); }))
        accept();
    else
        reject();
}

QString ImportPreviewDialog::importedText() const
{
    // The count starts at 0 and is handed only to the commit, so this text means something only
    // after the dialog was accepted.
    return ImportTexts::imported(m_imported);
}

} // namespace karteko
