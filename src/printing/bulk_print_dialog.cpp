#include "printing/bulk_print_dialog.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/busy_pointer.h"
#include "common/captions.h"
#include "common/dialog_buttons.h"
#include "common/dialog_look.h"
#include "common/line_box.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "common/state_views.h"
#include "common/window_placement.h"
#include "printing/label_grid_dialog.h"
#include "printing/page_output.h"
#include "printing/pdf_instead.h"
#include "printing/preview_box.h"
#include "printing/print_choice.h"
#include "storage/disk.h"
#include "storage/file_names.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <array>
#include <cmath>

namespace karteko {
namespace {

// One value for the whole program, in milliseconds; the reference lets setProgressDelay assign to
// it.
int &progressDelay()
{
    static int delay = 1000;
    return delay;
}

QPushButton *namedButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(programFont());
    return button;
}

// Gives the pointer back in its own type, so that a widget can be made, named and stored in one
// expression.
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The sheets offered, in the drop-down list's order: envelopes, the
// ready-made grids, the user's own grid.
constexpr int EnvelopeChoice = 0;
// With 5 ready-made grids, place 0 is the envelopes, 1 to 5 are the grids and 6 is the user's own.
int userGridChoice()
{
    return int(standardLabelGrids().size()) + 1;
}

// The letters of the code page that reach highest and lowest: the capitals
// with accents above, and the letters and accents that go below the line.
const QString &tallLetters()
{
    static const QString letters = QString::fromUtf8("ÁÂÄÉËÍÎÓÔÖÚÜÝĂĄĆČĎĘĚĹĽŁŃŇŐŔŘŚŠŞŤŢŮŰŹŻŽÅÇgjpqyçşţąę§|");
    return letters;
}

// The list's rows are tall enough for every letter of the code page: the
// font's ascent and descent leave out the accents of capitals (Ü, É), which
// a row of that height clips. The row grows on both sides by as much as the
// ink reaches beyond them, since the text is centred in its row.
class FullLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics metrics(option.font);
        const QRect ink = metrics.boundingRect(tallLetters());
        const int above = std::max(0, -ink.top() - metrics.ascent());
        const int below = std::max(0, ink.bottom() + 1 - metrics.descent());
        size.rheight() += 2 * std::max(above, below);
        return size;
    }
};

// Zoom factors of the preview; 0 shows the whole page in the space there is.
constexpr std::array<int, 4> ZoomPercents{0, 100, 150, 200};

} // namespace

// The preview of a page in a scrolled box: the whole page as large as the
// space allows, or the page at a zoom of its printed size, scrolled.
class SheetView : public QScrollArea
{
public:
    explicit SheetView(QWidget *parent) : QScrollArea(parent), m_box(new PreviewBox)
    {
        setObjectName(QStringLiteral("scrPreview"));
        setAlignment(Qt::AlignCenter);
        setWidget(m_box);
        setWidgetResizable(false);
        setMinimumSize(120, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setFocusPolicy(Qt::StrongFocus);
    }
    PreviewBox *box() const { return m_box; }
    int zoom() const { return m_percent; }
    void setZoom(int percent)
    {
        m_percent = percent;
        setHorizontalScrollBarPolicy(percent == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(percent == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        fit();
    }
    // Large enough that a label's text can be read at the whole page.
    QSize sizeHint() const override
    {
        const int height = 720;
        return {height * 210 / 297 + 2 * frameWidth(), height + 2 * frameWidth()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        QSize size;
        if (m_percent == 0) {
            const QSize space = viewport()->size();
            const int width = std::min(space.width(), space.height() * 210 / 297);
            size = QSize(width, width * 297 / 210);
        } else {
            const double pixelsPerMillimetre = logicalDpiX() / 25.4 * m_percent / 100.0;
            size = QSize(int(std::lround(210 * pixelsPerMillimetre)), int(std::lround(297 * pixelsPerMillimetre)));
        }
        m_box->setBoxSize(size);
    }

    PreviewBox *m_box;
    int m_percent = 0;
};

namespace {

QString entryCaption(const AddressRecord &entry)
{
    const QString &first = entry.lines[1];
    // Without text in lines[1] the name stands alone, with no dash after it.
    return first.isEmpty() ? entry.name() : entry.name() + QStringLiteral("  —  ") + first;
}

} // namespace

// Takes effect for progress dialogs created afterwards.
void frmprint5::setProgressDelay(int milliseconds)
{
    progressDelay() = milliseconds;
}

QString frmprint5::menuCaption(const AppState &state)
{
    // Looked up under the class name, the same context as the dialog's own captions.
    return captionText(state, staticMetaObject.className(), QT_TR_NOOP("Print se&veral addresses…"));
}

frmprint5::frmprint5(StateViews &window)
    : QDialog(&window.widget()), m_window(window), m_state(window.state()), m_book(window.book()),
      m_measure(printerMeasure())
{
    setObjectName(QStringLiteral("frmprint5"));
    setFixedDialogFrame(this, true);
    // Resizable, so that the preview can grow until a label can be read.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    createControls();
    layOutControls();
    connectControls();
    takeStoredLayout();
    for (int i = 0; i <= userGridChoice(); ++i)
        cboSheet->addItem(QString());
    ApplyLanguage();
    fillList();
    sheetChanged();
    // As large as the preview asks, not the two thirds of the screen that
    // adjustSize() stops at; then within the screen.
    resize(sizeHint());
    fitToScreen();
    centreOnScreen(this);
    List1->setFocus(Qt::OtherFocusReason);
}

void frmprint5::createControls()
{
    optShownGroup = named(new QRadioButton(this), "optShownGroup");
    optAllGroups = named(new QRadioButton(this), "optAllGroups");
    optShownGroup->setChecked(true);
    List1 = named(new QListWidget(this), "List1");
    List1->setUniformItemSizes(true);
    List1->setItemDelegate(new FullLineDelegate(List1));
    List1->setMinimumSize(240, 90);
    cmdAll = namedButton(this, "cmdAll");
    cmdNone = namedButton(this, "cmdNone");
    lblFilter = named(new QLabel(this), "lblFilter");
    Text1 = named(new StoredLineEdit(this), "Text1");
    lblFilter->setBuddy(Text1);
    chkNameOnly = named(new QCheckBox(this), "chkNameOnly");
    lblCount = named(new QLabel(this), "lblCount");
    lblSheet = named(new QLabel(this), "lblSheet");
    cboSheet = named(new QComboBox(this), "cboSheet");
    // As wide as its longest sheet where there is room, narrower where there
    // is none (the list still opens as wide as the sheets are).
    cboSheet->setMinimumWidth(cboSheet->fontMetrics().averageCharWidth() * 16);
    lblSheet->setBuddy(cboSheet);
    lblFirst = named(new QLabel(this), "lblFirst");
    spnFirst = named(new QSpinBox(this), "spnFirst");
    lblFirst->setBuddy(spnFirst);
    cmdGrid = namedButton(this, "cmdGrid");
    chkOutlines = named(new QCheckBox(this), "chkOutlines");
    m_view = new SheetView(this);
    Picture1 = m_view->box();
    cmdPrevious = namedButton(this, "cmdPrevious");
    cmdNext = namedButton(this, "cmdNext");
    lblPage = named(new QLabel(this), "lblPage");
    lblPage->setAlignment(Qt::AlignCenter);
    lblZoom = named(new QLabel(this), "lblZoom");
    cboZoom = named(new QComboBox(this), "cboZoom");
    lblZoom->setBuddy(cboZoom);
    for (size_t i = 0; i < ZoomPercents.size(); ++i)
        cboZoom->addItem(QString());
    Command2 = namedButton(this, "Command2");
    Command5 = namedButton(this, "Command5");
    for (QWidget *w : std::initializer_list<QWidget *>{optShownGroup, optAllGroups, lblFilter, chkNameOnly, lblCount,
                                                       lblSheet, lblFirst, chkOutlines, lblPage, lblZoom})
        w->setFont(programFont());
}

// Left: what to print. Middle: on what. Right: the preview.
void frmprint5::layOutControls()
{
    auto *groups = new QHBoxLayout;
    groups->addWidget(optShownGroup);
    groups->addWidget(optAllGroups);
    groups->addStretch(1);
    auto *checks = new QHBoxLayout;
    checks->addWidget(cmdAll);
    checks->addWidget(cmdNone);
    checks->addStretch(1);
    checks->addWidget(lblCount);
    auto *filter = new QHBoxLayout;
    filter->addWidget(lblFilter);
    filter->addWidget(Text1, 1);
    filter->addWidget(chkNameOnly);
    auto *left = new QVBoxLayout;
    left->addLayout(groups);
    left->addWidget(List1, 1);
    left->addLayout(checks);
    left->addLayout(filter);
    left->addSpacing(8);
    auto *sheet = new QGridLayout;
    sheet->addWidget(lblSheet, 0, 0);
    sheet->addWidget(cboSheet, 0, 1, 1, 2);
    sheet->addWidget(lblFirst, 1, 0);
    sheet->addWidget(spnFirst, 1, 1);
    sheet->addWidget(cmdGrid, 1, 2, Qt::AlignRight);
    sheet->addWidget(chkOutlines, 2, 0, 1, 3);
    sheet->setColumnStretch(2, 1);
    left->addLayout(sheet);
    left->addStretch(1);
    auto *pageButtons = new QHBoxLayout;
    pageButtons->addWidget(cmdPrevious);
    pageButtons->addWidget(lblPage, 1);
    pageButtons->addWidget(cmdNext);
    auto *zoom = new QHBoxLayout;
    zoom->addWidget(lblZoom);
    zoom->addWidget(cboZoom);
    zoom->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_view, 1);
    right->addLayout(pageButtons);
    right->addLayout(zoom);
    auto *finish = new QHBoxLayout;
    finish->addStretch(1);
    finish->addWidget(Command2);
    finish->addWidget(Command5);
    right->addLayout(finish);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
}

// Never larger than the screen's free area, frame included (a frame not yet
// known is given the room a window manager's title and borders take): the
// preview then shrinks.
void frmprint5::fitToScreen()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize frame = frameGeometry().size() - size();
    const QSize allowance = frame.width() <= 0 && frame.height() <= 0 ? QSize(16, 48) : frame;
    const QSize room = screen->availableGeometry().size() - allowance;
    resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
}

void frmprint5::connectControls()
{
    connect(optShownGroup, &QRadioButton::toggled, this, [this] { fillList(); });
    connect(List1, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            updateCount();
    });
    connect(cmdAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(Text1, &QLineEdit::textChanged, this, &frmprint5::applyFilter);
    connect(chkNameOnly, &QCheckBox::toggled, this, &frmprint5::applyFilter);
    connect(cboSheet, &QComboBox::currentIndexChanged, this, &frmprint5::sheetChanged);
    connect(cmdGrid, &QPushButton::clicked, this, &frmprint5::editUserGrid);
    connect(spnFirst, &QSpinBox::valueChanged, this, &frmprint5::rebuildJob);
    connect(chkOutlines, &QCheckBox::toggled, this, &frmprint5::rebuildJob);
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_view->setZoom(index >= 0 ? ZoomPercents[size_t(index)] : 0); });
    connect(Command2, &QPushButton::clicked, this, &frmprint5::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);
    noDefaultButton(findChildren<QPushButton *>());
}

// The stored layout and sender, the ones a single print uses.
void frmprint5::takeStoredLayout()
{
    const PrintSettings stored = loadPrintSettings(m_state.settings, nullptr);
    m_job.printMode = stored.printMode;
    m_job.senderLines = stored.senderLines;
    m_job.languageCode = m_state.languageCode;
}

// Every caption of the dialog and the sheets of its drop-down list, in the
// chosen language (as designed while none is chosen); then the texts that
// count and the page shown.
void frmprint5::ApplyLanguage()
{
    const char *const context = staticMetaObject.className();
    applyCaptions(m_state, context,
                  {
                      {this, QT_TR_NOOP("Printing several addresses"), CaptionPart::WindowTitle},
                      {optShownGroup, QT_TR_NOOP("The &shown group")},
                      {optAllGroups, QT_TR_NOOP("All &groups")},
                      {cmdAll, QT_TR_NOOP("&All")},
                      {cmdNone, QT_TR_NOOP("&None")},
                      {lblFilter, QT_TR_NOOP("&Filter:")},
                      {chkNameOnly, QT_TR_NOOP("Na&mes only")},
                      {lblSheet, QT_TR_NOOP("Print &on:")},
                      {cmdGrid, QT_TR_NOOP("Gr&id…")},
                      {lblFirst, QT_TR_NOOP("First &label:")},
                      {chkOutlines, QT_TR_NOOP("O&utlines of the labels")},
                      {cmdPrevious, QT_TR_NOOP("&Previous")},
                      {cmdNext, QT_TR_NOOP("Ne&xt")},
                      {Command2, QT_TR_NOOP("P&rint")},
                      {Command5, "&Cancel", CaptionPart::Text, &LocalizedMessages::msgCancelCaption},
                      {List1, QT_TR_NOOP("Addresses to print"), CaptionPart::AccessibleName},
                      {Text1, QT_TR_NOOP("Filter"), CaptionPart::AccessibleName},
                      {lblZoom, QT_TR_NOOP("&Zoom:")},
                      {m_view, QT_TR_NOOP("Preview of the page"), CaptionPart::AccessibleName},
                  });
    cboZoom->setItemText(0, captionText(m_state, context, QT_TR_NOOP("Whole page")));
    for (size_t i = 1; i < ZoomPercents.size(); ++i)
        cboZoom->setItemText(int(i), captionText(m_state, context, QT_TR_NOOP("%1 %")).arg(ZoomPercents[i]));
    // The sheets are items of a list, each one text of its own.
    cboSheet->setItemText(EnvelopeChoice, captionText(m_state, context, QT_TR_NOOP("Envelopes in the stored layout")));
    for (int i = 0; i < standardLabelGrids().size(); ++i) {
        const LabelGrid &g = standardLabelGrids()[i];
        const QString size =
            QLocale::c().toString(g.labelWidth) + QStringLiteral(" × ") + QLocale::c().toString(g.labelHeight);
        cboSheet->setItemText(
            i + 1,
            captionText(m_state, context, QT_TR_NOOP("Labels %1 × %2 (%3 mm)")).arg(g.columns).arg(g.rows).arg(size));
    }
    cboSheet->setItemText(userGridChoice(), captionText(m_state, context, QT_TR_NOOP("Labels of my own grid")));
    updateCount();
    lblPage->setText(pageCaption());
}

// m_page counts from 0 and the text from 1: m_page 0 with three pages reads "Page 1 of 3".
QString frmprint5::pageCaption() const
{
    if (m_pages.pageCount == 0)
        return tr("No page");
    return tr("Page %1 of %2").arg(m_page + 1).arg(m_pages.pageCount);
}

void frmprint5::fillList()
{
    BusyPointer busy;
    m_entries = listedEntries();
    m_fits = QList<std::optional<LabelText>>(m_entries.size());
    m_filling = true;
    List1->clear();
    for (const ListedEntry &listed : m_entries) {
        auto *item = new QListWidgetItem(entryCaption(listed.entry), List1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    m_filling = false;
    applyFilter();
    updateCount();
}

// The shown group as the window shows it, from its table in memory; with all
// groups the others as their files hold them, in the Groups menu's order.
// A group file that cannot be read is kept in m_unread, to stop the print.
QList<ListedEntry> frmprint5::listedEntries()
{
    m_unread.reset();
    if (!optAllGroups->isChecked())
        return entriesOfTable(m_book.shownTable(), m_book.shownGroup());
    const GroupCatalogue &catalogue = m_book.catalogue();
    m_unread = unreadCatalogue(catalogue);
    QList<ListedEntry> listed;
    for (int group = BuiltInGroup; group <= catalogue.count(); ++group)
        listed.append(group == m_book.shownGroup() ? entriesOfTable(m_book.shownTable(), group)
                                                   : entriesOfGroup(m_state.disk, catalogue, group, m_unread));
    return listed;
}

// A shown group whose file another program changed since the window read it
// is read again and shown, and the user is told so, as when a save finds its
// file changed; the list then holds the group as it now is, to be checked and
// printed again. What is printed is always what the window shows.
bool frmprint5::shownGroupIsCurrent()
{
    if (m_book.shownGroupAsRead())
        return true;
    m_window.reportFailedSave(this, SaveOutcome::ChangedOnDisk);
    fillList();
    return false;
}

// Works on every row, whatever the filter matched, and leaves the filter's text in place. The job
// is rebuilt after the last row.
void frmprint5::checkAll(bool checked)
{
    m_filling = true;
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    updateCount();
}

// The filter's words check the entries they match and uncheck the others; a
// filter without words leaves the checks as they are.
void frmprint5::applyFilter()
{
    if (Text1->text().trimmed().isEmpty())
        return;
    // Searches the entries themselves and not the row captions, so without the names-only option a
    // word in a line the list does not show is found too.
    const QList<bool> matches = matchingEntries(m_entries, Text1->text(), chkNameOnly->isChecked());
    m_filling = true;
    for (int i = 0; i < List1->count() && i < matches.size(); ++i)
        List1->item(i)->setCheckState(matches[i] ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    updateCount();
}

void frmprint5::updateCount()
{
    int checked = 0;
    for (int i = 0; i < List1->count(); ++i)
        checked += List1->item(i)->checkState() == Qt::Checked;
    lblCount->setText(tr("%1 of %2 checked").arg(checked).arg(List1->count()));
    if (!m_filling)
        rebuildJob();
}

// Brings the grid, the dependent controls and the label range in line with the chosen sheet, then
// rebuilds the job. It also runs after the user's grid was edited, when the choice itself is
// unchanged.
void frmprint5::sheetChanged()
{
    const int choice = cboSheet->currentIndex();
    const bool labels = choice > EnvelopeChoice;
    // Envelopes use no grid, so the last one stays in the job. Choice 2 takes ready-made grid 1,
    // since place 0 belongs to the envelopes.
    if (labels)
        m_job.grid =
            choice == userGridChoice() ? loadUserLabelGrid(m_state.settings) : standardLabelGrids()[choice - 1];
    // A text is fitted to one label size, so no earlier fit may outlive a change of grid.
    m_fits = QList<std::optional<LabelText>>(m_entries.size());
    cmdGrid->setEnabled(choice == userGridChoice());
    spnFirst->setEnabled(labels);
    chkOutlines->setEnabled(labels);
    lblFirst->setEnabled(labels);
    {
        // A narrower range can change the value: 30 becomes 24 on a sheet of 24 labels. The signal
        // is blocked because the rebuild it would cause follows below anyway.
        const QSignalBlocker blocker(spnFirst);
        spnFirst->setRange(1, labels ? m_job.grid.labelsPerSheet() : 1);
    }
    rebuildJob();
}

// Does not ask how the grid dialog ended: sheetChanged loads the grid from the settings, which a
// cancelled edit leaves as they were.
void frmprint5::editUserGrid()
{
    {
        frmprint6 dialog(m_state, this);
        dialog.exec();
    }
    sheetChanged();
}

// Collects the checked entries and the options from the widgets, lays them out and shows a page.
// Fits are kept in m_fits, so checking one more entry measures at most one label.
void frmprint5::rebuildJob()
{
    // Set before the loop, which fits texts only for labels.
    m_job.layout = cboSheet->currentIndex() > EnvelopeChoice ? BulkLayout::Labels : BulkLayout::Envelopes;
    m_job.firstLabel = spnFirst->value();
    m_job.outlines = chkOutlines->isChecked();
    m_job.entries.clear();
    QList<LabelText> labels;
    for (int i = 0; i < List1->count() && i < m_entries.size(); ++i) {
        if (List1->item(i)->checkState() != Qt::Checked)
            continue;
        // The job numbers only the checked entries: with rows 0 and 2 checked, its entries 0 and 1
        // come from m_entries 0 and 2. The label is appended in the same pass, so both lists keep
        // the same order.
        m_job.entries.append(m_entries[i].entry);
        if (m_job.layout != BulkLayout::Labels)
            continue;
        if (!m_fits[i])
            m_fits[i] = fitLabelOf(*m_measure, m_job, m_entries[i].entry);
        labels.append(*m_fits[i]);
    }
    // Uses the overload that takes fitted texts, so nothing is measured twice.
    m_pages = layOutBulkJob(m_job, std::move(labels));
    Command2->setEnabled(m_pages.pageCount > 0);
    // Stays on the page shown while it exists: if m_page is 3 and the job shrinks to 2 pages, it
    // becomes 1; without pages it becomes 0.
    showPage(std::min(m_page, std::max(m_pages.pageCount - 1, 0)));
}

void frmprint5::showPage(int page)
{
    // Without pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; std::max keeps it at 0.
    m_page = std::clamp(page, 0, std::max(m_pages.pageCount - 1, 0));
    // Drawing a page does not clear the surface, so the old page is removed first. With no pages
    // the box stays empty.
    Picture1->clear();
    if (m_pages.pageCount > 0)
        Picture1->draw([this](PrintSurface &surface) {
            // The preview shows the sheet with its printable area 5 mm in.
            drawBulkPage(surface, false, m_job, m_pages, m_page, {5, 5});
        });
    cmdPrevious->setEnabled(m_page > 0);
    cmdNext->setEnabled(m_page + 1 < m_pages.pageCount);
    lblPage->setText(pageCaption());
}

// Entries whose labels cannot hold them whole are named before anything is
// printed, each with the lines that will be cut or left out; the user may
// still print them shortened. The list stops at about a screen's worth.
bool frmprint5::confirmShortenedLabels()
{
    const QList<int> shortened = m_pages.shortenedEntries();
    if (shortened.isEmpty())
        return true;
    constexpr int MostLines = 24;
    QStringList listed;
    int shown = 0;
    for (int e : shortened) {
        const QList<ShortenedLine> lines = shortenedLines(defaultAddresseeLines(m_job.entries[e]), m_pages.labels[e]);
        if (shown > 0 && listed.size() + 1 + lines.size() > MostLines)
            break;
        listed << m_job.entries[e].name();
        for (const ShortenedLine &line : lines)
            listed << QStringLiteral("    ") + (line.leftOut()
                                                    ? tr("“%1” is left out").arg(line.whole)
                                                    : tr("“%1” is cut to “%2”").arg(line.whole, line.printed));
        ++shown;
    }
    if (shortened.size() > shown)
        listed << tr("and %1 more").arg(shortened.size() - shown);
    const QString question = tr("These addresses do not fit their labels and will be printed shortened:") + u'\n' +
                             listed.join(u'\n') + u'\n' + tr("Do you want to print them anyway?");
    return MessageBox::askYesNo(this, windowTitle(), question);
}

void frmprint5::Command2_Click()
{
    // A print of what cannot be read would silently lack it.
    if (m_unread) {
        MessageBox::error(this, m_state.messages.msgErrorTitle, OutputGroupTexts::unread(*m_unread));
        return;
    }
    if (m_pages.pageCount == 0 || !shownGroupIsCurrent() || !confirmShortenedLabels())
        return;
    const std::unique_ptr<QPrinter> printer = PageOutput::defaultPrinter();
    if (!printer) {
        if (saveAsPdf())
            accept();
        return;
    }
    // The printer, the copies and the pages, as the user chooses them.
    if (!PrintChoice::ask(this, *printer, m_pages.pageCount))
        return;
    const QList<int> chosen = chosenPages(*printer, m_pages.pageCount, m_page);
    if (chosen.isEmpty())
        return;
    const JobResult result = runWithProgress(int(chosen.size()), [&](const JobProgress &progress) {
        return printBulkJob(*printer, m_job, m_pages, progress, chosen);
    });
    switch (result) {
    case JobResult::Done:
        accept();
        return;
    case JobResult::Cancelled:
        return; // nothing reached the printer
    case JobResult::NotStarted:
        MessageBox::error(this, m_state.messages.msgErrorTitle, tr("The printer could not start the print job."));
        return;
    case JobResult::NotFinished:
        MessageBox::error(this, m_state.messages.msgErrorTitle, tr("The print job could not be finished."));
        return;
    }
}

// With no printer installed the pages can go to a PDF file instead.
bool frmprint5::saveAsPdf()
{
    const PdfInsteadTexts texts{
        tr("No default printer is installed.") + u'\n' + tr("Do you want to save the pages as a PDF file?"),
        tr("Save the pages as a PDF file"), tr("PDF files (*.pdf)"), tr("The pages could not be saved as a PDF file.")};
    return savePdfInstead(this, m_state, texts, [this]() -> std::optional<QByteArray> {
        QByteArray pdf;
        const JobResult result = runWithProgress(m_pages.pageCount, [&](const JobProgress &progress) {
            JobResult outcome = JobResult::NotStarted;
            pdf = bulkJobAsPdf(m_job, m_pages, progress, &outcome);
            return outcome;
        });
        if (result == JobResult::Cancelled)
            return std::nullopt;
        return pdf;
    });
}

// The job runs with its progress shown once it has taken a while, titled as
// the dialog is; the progress's Cancel stops it before the next page.
JobResult frmprint5::runWithProgress(int pageCount, const std::function<JobResult(const JobProgress &)> &job)
{
    QProgressDialog progress(tr("Printing…"), cancelCaption(m_state), 0, pageCount, this);
    progress.setObjectName(QStringLiteral("frmprogress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelay());
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    const JobResult result = job([&](int done, int total) {
        progress.setLabelText(tr("Printing page %1 of %2…").arg(std::min(done + 1, total)).arg(total));
        progress.setValue(done);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.close();
    return result;
}

} // namespace karteko
