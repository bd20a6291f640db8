#include "mainwindow/main_window.h"

#include "addresses/address_commands.h"
#include "book/address_book.h"
#include "book/name_list_model.h"
#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/busy_pointer.h"
#include "common/captions.h"
#include "common/dialog_look.h"
#include "common/focus_return.h"
#include "common/menus.h"
#include "common/message_box.h"
#include "common/save_wait_dialog.h"
#include "common/settings_store.h"
#include "common/text_fitting.h"
#include "common/window_placement.h"
#include "exchange/exchange_window_commands.h"
#include "groups/group_commands.h"
#include "info/info_commands.h"
#include "mainwindow/entry_text.h"
#include "mainwindow/envelope_background.h"
#include "mainwindow/folder_lock.h"
#include "mainwindow/name_list_view.h"
#include "mainwindow/window_position.h"
#include "printing/print_commands.h"
#include "search/search_commands.h"
#include "storage/catalogue_file.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/name_order.h"
#include "storage/shown_text.h"
#include "sync/sync_window_commands.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

namespace karteko {
namespace {

const QString TitlePrefix = QStringLiteral("Karteko  -  ");

// The item starts without a text; setCaptions supplies it, and does so again whenever the language
// changes.
QAction *namedAction(QMenu *menu, const char *name, QKeySequence shortcut = {})
{
    auto *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QAction *namedSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

} // namespace

// The user groups as the rows of the Groups menu's list: row k - 1 is user
// group k, its name as the menu shows it and its check mark.
class GroupMenuModel : public QAbstractListModel
{
public:
    GroupMenuModel(const AddressBook &book, QObject *parent) : QAbstractListModel(parent), m_book(book) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return shownText(m_book.catalogue().entries[index.row()].name);
        case Qt::CheckStateRole:
            return index.row() + 1 == m_checked ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // The rows follow the catalogue again.
    void reload()
    {
        beginResetModel();
        m_rows = m_book.catalogue().count();
        endResetModel();
    }
    // The check mark on user group `group` (none for 0 or the built-in group).
    void setChecked(int group)
    {
        const int old = std::exchange(m_checked, group);
        for (int g : {old, group})
            if (g > 0 && g <= m_rows)
                emit dataChanged(index(g - 1), index(g - 1), {Qt::CheckStateRole});
    }

private:
    const AddressBook &m_book;
    qsizetype m_rows = 0;
    int m_checked = 0;
};

Form1::Form1(AppState &state, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_book(std::make_unique<AddressBook>(state.disk))
{
    setObjectName(QStringLiteral("Form1"));
    returnFocusToOpeners();
    nameDropDownsByTheirLabels();
    buildWidgets();
    buildMenus();
    setCaptions();
    followBook();

    // Start-up: the position and language, the captions, the catalogue, then
    // the built-in group.
    m_state.settings.setFailureHandler([this] { tellSettingsNotSaved(); });
    restoreFromSettings();
    ApplyLanguage();
    m_folderLock = std::make_unique<FolderLock>(QDir::currentPath());
    m_saveWaiting = std::make_unique<SaveWaitDialog>(*this, m_state);
    m_book->open();
    // The contacts server: two File-menu commands, the status line, the background sync.
    m_sync = std::make_unique<SyncInWindow>(*this, *this, *mnu1, *mnuimport);
    m_sync->setCaptions();
    if (m_book->catalogue().stamp.state == FileState::TooLarge)
        MessageBox::error(this, m_state.messages.msgErrorTitle, m_state.messages.msgFileTooLarge);
    // Another copy at work on the same folder: this one may go on, but a
    // change the other made first will have to be made again here.
    if (m_folderLock->heldElsewhere())
        MessageBox::error(this, QStringLiteral("Karteko"), m_state.messages.msgSecondCopy);
}

Form1::~Form1()
{
    m_state.settings.setFailureHandler({});
    // The list and its model go before the book they show.
    delete takeCentralWidget();
}

int Form1::designed(int twipsValue) const
{
    return qRound(twipsValue * m_fontScale / TwipsPerPixel);
}

void Form1::buildWidgets()
{
    setFont(programFont());
    // Fonts larger than designed (a screen of more dots per inch without
    // scaling, so the same points are more pixels): the window and all in it
    // grow with the font, by as much as a line of text in it grows, so that a
    // line of the panel still holds as much.
    const QFont font = programFont();
    QFont asDesigned = font;
    asDesigned.setPixelSize(11); // 8.25 pt at 96 dpi
    const QString sample = QStringLiteral("Abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.,");
    m_fontScale = std::max({1.0, logicalDpiY() / 96.0,
                            QFontMetricsF(font, this).horizontalAdvance(sample) /
                                QFontMetricsF(asDesigned, this).horizontalAdvance(sample)});
    // Never larger than the screen, with room for the frame and the menu bar.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size();
        const qreal widest = (room.width() - 2 * fontMetrics().height()) * qreal(TwipsPerPixel) / 8220;
        const qreal tallest = (room.height() - 5 * fontMetrics().height()) * qreal(TwipsPerPixel) / 3420;
        m_fontScale = std::max(1.0, std::min({m_fontScale, widest, tallest}));
    }
    m_background = new EnvelopeBackground;
    // The client area: the list and the panel with their margins, 8220 x 3420
    // twips below the menu bar, whatever frame the platform draws around it.
    m_background->setFixedSize(designed(8220), designed(3420));
    setCentralWidget(m_background);
    connect(m_background, &EnvelopeBackground::rightButtonPressed, this, &Form1::showPanelPopup);

    // A view over the table: a name is decoded when its row is drawn, and all
    // rows have the height of the first.
    m_list = new NameListView(m_background);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(designed(120), designed(120), designed(2775), designed(3180));
    m_names = new NameListModel(*m_book, m_list);
    m_list->setModel(m_names);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformItemSizes(true);
    // The panel follows the selection, not the current row: a click moves the
    // current row before it selects it.
    connect(m_list, &NameListView::selectionMayHaveChanged, this, [this] {
        if (m_list->selectedRow() == m_book->selected())
            return;
        m_selectingInList = true;
        m_book->select(m_list->selectedRow());
        m_selectingInList = false;
    });
    connect(m_list, &NameListView::popupRequested, this, &Form1::showListPopup);
    m_list->setFocus();

    for (int i = 0; i < LinesPerEntry; ++i) {
        auto *label = new QLabel(m_background);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setProperty("index", i);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        const int left = i == 0 ? designed(5220) : designed(5280);
        const int top = i == 0 ? designed(180) : designed(600 + 300 * (i - 1));
        label->setFont(i == 0 ? programFont(9.75) : programFont());
        // On the envelope's plain paper, clear of its edge.
        const int right = int(m_background->width() * 0.975);
        label->setGeometry(left, top, right - left, i == 0 ? designed(330) : designed(270));
        m_labels[size_t(i)] = label;
    }
    m_background->setTextLeft(designed(5220));

    // A vCard or CSV file dropped on the window is imported.
    setAcceptDrops(true);

    // Fixed size: a title, a window menu, minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void Form1::buildMenus()
{
    buildFileMenu();
    buildEditMenu();
    buildSearchMenu();
    buildGroupsMenu();
    buildLanguageMenu();
    buildInformationMenu();
    leaveMenuBarOnEscape(menuBar());
    buildPopups();
    connectCommands();

    mnu12->setEnabled(false);
    mnu13->setEnabled(false);
    mnufindnext->setEnabled(false);
    mnuaSeparator->setVisible(false);
    updateEntryCommands();
}

namespace {

QMenu *namedMenu(QMenuBar *bar, const char *name)
{
    QMenu *menu = bar->addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void Form1::buildFileMenu()
{
    mnu1 = namedMenu(menuBar(), "mnu1");
    mnu11 = namedAction(mnu1, "mnu11");
    mnu12 = namedAction(mnu1, "mnu12");
    mnu13 = namedAction(mnu1, "mnu13");
    namedSeparator(mnu1, QStringLiteral("mnu1_sep1"));
    mnuprint = namedAction(mnu1, "mnuprint", QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuprintmany = namedAction(mnu1, "mnuprintmany", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    mnuexport = namedAction(mnu1, "mnuexport");
    mnuimport = namedAction(mnu1, "mnuimport");
    namedSeparator(mnu1, QStringLiteral("mnu1_sep2"));
    mnu14 = namedAction(mnu1, "mnu14", QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void Form1::buildEditMenu()
{
    mnu3 = namedMenu(menuBar(), "mnu3");
    mnu31 = namedAction(mnu3, "mnu31", QKeySequence(Qt::CTRL | Qt::Key_A));
    mnu32 = namedAction(mnu3, "mnu32", QKeySequence(Qt::CTRL | Qt::Key_M));
    mnu33 = namedAction(mnu3, "mnu33", QKeySequence(Qt::CTRL | Qt::Key_D));
    namedSeparator(mnu3, QStringLiteral("mnu3_sep1"));
    mnucopy = namedAction(mnu3, "mnucopy", QKeySequence(Qt::CTRL | Qt::Key_C));
}

void Form1::buildSearchMenu()
{
    mnus = namedMenu(menuBar(), "mnus");
    mnufind1 = namedAction(mnus, "mnufind1", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnufindnext = namedAction(mnus, "mnufindnext", QKeySequence(Qt::CTRL | Qt::Key_N));
}

void Form1::buildGroupsMenu()
{
    mnu2 = namedMenu(menuBar(), "mnu2");
    mnuma = namedAction(mnu2, "mnuma");
    mnuma->setCheckable(true);
    mnuaSeparator = namedSeparator(mnu2, QStringLiteral("mnua_0"));
    connect(mnu2, &QMenu::aboutToShow, this, &Form1::fillGroupsMenu);
    makeMenuScrollable(mnu2); // up to 9999 groups, each one reachable and in view
}

void Form1::buildLanguageMenu()
{
    mnulan = namedMenu(menuBar(), "mnulan");
    for (int i = 0; i < 3; ++i) {
        mnul[size_t(i)] = namedAction(mnulan, "mnul");
        mnul[size_t(i)]->setObjectName(QStringLiteral("mnul_%1").arg(i));
        mnul[size_t(i)]->setProperty("index", i);
        mnul[size_t(i)]->setCheckable(true);
        connect(mnul[size_t(i)], &QAction::triggered, this, [this, i] { chooseLanguage(i); });
    }
}

void Form1::buildInformationMenu()
{
    mnu4 = namedMenu(menuBar(), "mnu4");
    mnu40 = namedAction(mnu4, "mnu40");
    mnu42 = namedAction(mnu4, "mnu42");
    namedSeparator(mnu4, QStringLiteral("mnu4_sep1"));
    mnu41 = namedAction(mnu4, "mnu41");
}

void Form1::buildPopups()
{
    popup1 = new QMenu(this);
    popup1->setObjectName(QStringLiteral("popup1"));
    pop1_copy = namedAction(popup1, "pop1_copy");
    popup1->addSeparator();
    pop1_prn = namedAction(popup1, "pop1_prn");

    popup2 = new QMenu(this);
    popup2->setObjectName(QStringLiteral("popup2"));
    pop2_copy = namedAction(popup2, "pop2_copy");
    popup2->addSeparator();
    pop2_prn = namedAction(popup2, "pop2_prn");
    popup2->addSeparator();
    pop2_s = popup2->addMenu(QString());
    pop2_s->setObjectName(QStringLiteral("pop2_s"));
    pop2_s->menuAction()->setObjectName(QStringLiteral("pop2_s_action"));
    pop2_s1 = namedAction(pop2_s, "pop2_s1");
    pop2_s2 = namedAction(pop2_s, "pop2_s2");
}

void Form1::connectCommands()
{
    connect(mnu11, &QAction::triggered, this, [this] { runNewGroup(*this); });
    connect(mnu12, &QAction::triggered, this, [this] { runRenameGroup(*this); });
    connect(mnu13, &QAction::triggered, this, [this] { runDeleteGroup(*this); });
    connect(mnuprint, &QAction::triggered, this, [this] { runPrintAddress(*this); });
    connect(mnuprintmany, &QAction::triggered, this, [this] { runPrintSeveralAddresses(*this); });
    connect(mnuexport, &QAction::triggered, this, [this] { runExport(*this); });
    connect(mnuimport, &QAction::triggered, this, [this] { runImport(*this); });
    connect(mnu14, &QAction::triggered, this, &QWidget::close);
    connect(mnu31, &QAction::triggered, this, [this] { runAddAddress(*this); });
    connect(mnu32, &QAction::triggered, this, [this] { runModifyAddress(*this); });
    connect(mnu33, &QAction::triggered, this, [this] { runDeleteAddress(*this); });
    connect(mnucopy, &QAction::triggered, this, &Form1::copyEntry);
    connect(mnufind1, &QAction::triggered, this, [this] { runFindFirst(*this); });
    connect(mnufindnext, &QAction::triggered, this, [this] { runFindNext(*this); });
    connect(mnuma, &QAction::triggered, this, [this] { chooseGroup(BuiltInGroup); });
    connect(mnu40, &QAction::triggered, this, [this] { runWarning(*this); });
    connect(mnu42, &QAction::triggered, this, [this] { runAbbreviations(*this); });
    connect(mnu41, &QAction::triggered, this, [this] { runAbout(*this); });
    connect(pop1_copy, &QAction::triggered, this, &Form1::copyEntry);
    connect(pop2_copy, &QAction::triggered, this, &Form1::copyEntry);
    connect(pop1_prn, &QAction::triggered, mnuprint, &QAction::trigger);
    connect(pop2_prn, &QAction::triggered, mnuprint, &QAction::trigger);
    connect(pop2_s1, &QAction::triggered, this, [this] { runFindFirst(*this); });
    connect(pop2_s2, &QAction::triggered, this, [this] { runFindNext(*this); });
}

void Form1::followBook()
{
    connect(m_book.get(), &AddressBook::groupsChanged, this, [this] {
        refreshGroupsMenu();
        updateTitle();
    });
    connect(m_book.get(), &AddressBook::shownGroupChanged, this, &Form1::showShownGroup);
    connect(m_book.get(), &AddressBook::entryInserted, this, &Form1::updateEntryCommands);
    connect(m_book.get(), &AddressBook::entryRemoved, this, &Form1::updateEntryCommands);
    connect(m_book.get(), &AddressBook::selectionChanged, this, &Form1::showSelection);
    connect(m_book.get(), &AddressBook::findNextAvailableChanged, mnufindnext, &QAction::setEnabled);
}

// Puts m_state.languageCode into effect. The translators are switched first, because captions and
// messages are looked up through them; the width is fitted last, because it depends on the new
// captions. With no language chosen the captions are still set, but messages and width stay as
// they are.
void Form1::ApplyLanguage()
{
    for (QAction *item : mnul)
        item->setChecked(false);
    const Language language = languageOf(m_state.languageCode);
    if (language != Language::None) {
        m_translations.switchTo(language);
        mnul[size_t(language)]->setChecked(true);
    }
    setCaptions();
    if (language == Language::None)
        return;
    m_state.messages = LocalizedMessages::current();
    fitMenuBar();
}

// Every caption of the window and its pop-up menus, in the chosen language
// (as designed while none is chosen).
void Form1::setCaptions()
{
    // Before a language is chosen the pop-up print items read "Print this address".
    applyCaptions(m_state, staticMetaObject.className(),
                  {
                      {mnu1, QT_TR_NOOP("&File")},
                      {mnu3, QT_TR_NOOP("&Edit")},
                      {mnus, QT_TR_NOOP("&Search")},
                      {mnu2, QT_TR_NOOP("&Groups")},
                      {mnulan, QT_TR_NOOP("&Language")},
                      {mnu4, QT_TR_NOOP("&Informations")},
                      {mnu11, QT_TR_NOOP("&New group")},
                      {mnu12, QT_TR_NOOP("&Rename group")},
                      {mnu13, QT_TR_NOOP("&Delete group")},
                      {mnuprint, QT_TR_NOOP("&Print address")},
                      {mnuexport, QT_TR_NOOP("&Export\u2026")},
                      {mnuimport, QT_TR_NOOP("&Import\u2026")},
                      {pop1_prn, QT_TR_NOOP("Print address"), CaptionPart::Text, nullptr, "Print this address"},
                      {pop2_prn, QT_TR_NOOP("Print address"), CaptionPart::Text, nullptr, "Print this address"},
                      {mnu14, QT_TR_NOOP("&Quit")},
                      {mnu31, QT_TR_NOOP("&Add new address")},
                      {mnu32, QT_TR_NOOP("&Modify address")},
                      {mnu33, QT_TR_NOOP("&Delete address")},
                      {mnucopy, QT_TR_NOOP("&Copy this address to clipboard")},
                      {pop1_copy, QT_TR_NOOP("Copy this address to clipboard")},
                      {pop2_copy, QT_TR_NOOP("Copy this address to clipboard")},
                      {pop2_s, QT_TR_NOOP("Search in database")},
                      {mnufind1, QT_TR_NOOP("&Find first word")},
                      {pop2_s1, QT_TR_NOOP("Find first word")},
                      {mnufindnext, QT_TR_NOOP("Find &next word")},
                      {pop2_s2, QT_TR_NOOP("Find next word")},
                      {mnuma, QT_TR_NOOP("&My karteko")},
                      {mnul[0], QT_TR_NOOP("&English")},
                      {mnul[1], QT_TR_NOOP("&Hungarian")},
                      {mnul[2], QT_TR_NOOP("&Slovak")},
                      {mnu40, QT_TR_NOOP("&Warning !!!")},
                      {mnu41, QT_TR_NOOP("&About Karteko")},
                      {mnu42, QT_TR_NOOP("A&bbreviations")},
                      {m_list, QT_TR_NOOP("List of names"), CaptionPart::AccessibleName},
                      {m_background, QT_TR_NOOP("Selected address"), CaptionPart::AccessibleName},
                  });
    mnuprintmany->setText(printSeveralAddressesCaption(m_state));
    // The built-in group as the title, the Groups menu and the dialogs name it.
    m_book->setBuiltInGroupName(captionText(m_state, staticMetaObject.className(), QT_TR_NOOP("My karteko")));
    if (m_sync)
        m_sync->setCaptions();
}

// The designed width (grown with the font) is the smallest: with longer
// captions, the window grows until every menu title shows.
void Form1::fitMenuBar()
{
    const int needed = std::max(designed(8220), menuBar()->sizeHint().width());
    if (needed == m_background->width())
        return;
    m_background->setFixedWidth(needed);
    for (QLabel *label : m_labels)
        label->setFixedWidth(int(needed * 0.975) - label->x());
    showEntry();
}

void Form1::restoreFromSettings()
{
    adjustSize();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const QSize outer = frameGeometry().size().expandedTo(sizeHint());
    QList<QRect> screens;
    for (QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    const QRect primary =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    const QPoint restored = restoredWindowPosition(m_state.settings.read(WindowLeftKey),
                                                   m_state.settings.read(WindowTopKey), outer, screens, primary);
    move(restored);
    // The frame counts once it is known: the centre is the centre with the
    // frame, and a stored place keeps the whole window on the screen.
    const QPoint centre((primary.width() - outer.width()) / 2 + primary.x(),
                        (primary.height() - outer.height()) / 2 + primary.y());
    placeWhenFrameKnown(this, (restored - centre).manhattanLength() <= 2);
    m_state.languageCode = languageCodeFromStored(m_state.settings.read(LanguageKey));
}

// The close event arrives accepted: the window closes once it is shut down.
void Form1::closeEvent(QCloseEvent *)
{
    shutDown(SaveReport::Window);
}

void Form1::shutDown(SaveReport report)
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // A sync under way stops at its next safe point.
    if (m_sync)
        m_sync->shutDown();
    // A modeless dialog still open goes with the main window.
    for (QDialog *dialog : findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        if (dialog->isVisible())
            dialog->close();
    saveSettings(report);
}

// Writes position and language in one call. The failure handler takes no arguments, so
// m_saveReport and m_reportAtOnce tell it, for the length of the write, where and when to report.
// Afterwards the earlier m_saveReport is put back, so that a later failure in a dialog's save is
// reported in the usual way.
bool Form1::saveSettings(SaveReport report)
{
    const SaveReport before = m_saveReport;
    m_saveReport = report;
    m_reportAtOnce = true;
    const bool saved = m_state.settings.writeTexts({
        settingsValue(WindowLeftKey, storedCoordinate(x())),
        settingsValue(WindowTopKey, storedCoordinate(y())),
        settingsValue(LanguageKey, m_state.languageCode),
    });
    m_reportAtOnce = false;
    m_saveReport = before;
    return saved;
}

// Runs as the failure handler of the settings and picks one of three ways: a line on stderr for a
// save reported to the terminal, a box at once during saveSettings, or otherwise one box from the
// event loop.
void Form1::tellSettingsNotSaved()
{
    const QString text = m_state.messages.msgSettingsNotSaved;
    if (m_saveReport == SaveReport::Terminal) {
        QTextStream(stderr) << "karteko: " << text << '\n';
        return;
    }
    // saveSettings also runs while the window closes, when the event loop may not turn again and a
    // delayed message could be lost.
    if (m_reportAtOnce) {
        MessageBox::error(this, m_state.messages.msgErrorTitle, text);
        return;
    }
    // A dialog may save several values in one go: one message for them all,
    // once the dialog's work is done.
    if (m_settingsMessagePending)
        return;
    m_settingsMessagePending = true;
    // Having this window as its context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the box opens, since the box runs an event loop of its own and a new
        // failure during it must be able to queue its own message.
        m_settingsMessagePending = false;
        // An open modal dialog blocks the main window, so the box has to belong to that dialog.
        MessageBox::error(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this,
                          m_state.messages.msgErrorTitle, m_state.messages.msgSettingsNotSaved);
    });
}

void Form1::updateTitle()
{
    const QString before = windowTitle();
    setWindowTitle(TitlePrefix + shownText(m_book->shownGroupName()));
    // A screen reader hears of the new group.
    if (windowTitle() != before && QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Form1::reportFailedSave(QWidget *dialog, SaveOutcome outcome)
{
    const LocalizedMessages &messages = m_state.messages;
    switch (outcome) {
    case SaveOutcome::Saved:
        return;
    case SaveOutcome::CannotWrite:
        MessageBox::error(dialog, messages.msgErrorTitle, messages.msgCannotWrite);
        return;
    case SaveOutcome::ChangedOnDisk:
        MessageBox::error(dialog, messages.msgErrorTitle, messages.msgChangedOutside);
        return;
    case SaveOutcome::NotDurable: // the file holds the change, and the book shows it
        MessageBox::error(dialog, messages.msgErrorTitle, messages.msgCannotWrite);
        return;
    }
}

void Form1::showShownGroup()
{
    const BusyPointer busy;
    markShownGroup();
    updateTitle();
    updateEntryCommands();
    if (m_book->shownTable().stamp.state == FileState::TooLarge)
        MessageBox::error(this, m_state.messages.msgErrorTitle, m_state.messages.msgFileTooLarge);
}

void Form1::showSelection(int position)
{
    // A selection made in the list is there already; one the book made is
    // put on the list, in view.
    if (m_selectingInList) {
        showEntry();
        return;
    }
    {
        QItemSelectionModel *selection = m_list->selectionModel();
        const QSignalBlocker blocker(selection);
        if (position < 0 || position >= m_names->rowCount())
            selection->clear();
        else
            selection->setCurrentIndex(m_names->index(position), QItemSelectionModel::ClearAndSelect);
    }
    m_list->viewport()->update();
    if (position >= 0)
        m_list->scrollTo(m_names->index(position));
    showEntry();
}

void Form1::showEntry()
{
    const int position = m_book->selected();
    const CurrentGroupTable &table = m_book->shownTable();
    const bool shown = position >= 0 && position < table.count();
    for (int i = 0; i < LinesPerEntry; ++i) {
        QLabel *label = m_labels[size_t(i)];
        // A line too long for the panel ends in "…"; its tooltip shows it whole.
        const QString line = shown ? shownText(table.line(position, i)) : QString();
        label->setProperty("wholeText", line);
        label->setText(fittedText(label->fontMetrics(), line, label->width()));
    }
    // The panel read as one text: its lines, the name first.
    QStringList lines;
    if (shown)
        for (int i = 0; i < LinesPerEntry; ++i)
            if (const QString line = table.line(position, i); !line.isEmpty())
                lines.append(shownText(line));
    m_background->setAccessibleDescription(lines.join(u'\n'));
}

void Form1::updateEntryCommands()
{
    const bool any = m_book->shownTable().count() > 0;
    for (QAction *command : {mnu32, mnu33, mnuprint, mnucopy})
        command->setEnabled(any);
}

void Form1::refreshGroupsMenu()
{
    const auto count = m_book->catalogue().count();
    m_groupsStale = true;
    mnuma->setChecked(m_book->shownGroup() == BuiltInGroup);
    mnuaSeparator->setVisible(count > 0);
    mnu12->setEnabled(count > 0);
    mnu13->setEnabled(count > 0);
    if (mnu2->isVisible())
        fillGroupsMenu();
}

void Form1::fillGroupsMenu()
{
    if (m_groupsStale) {
        m_groupsStale = false;
        const GroupCatalogue &catalogue = m_book->catalogue();
        const auto count = catalogue.count();
        // A long catalogue is one list inside the menu: a menu item per group
        // would cost more than all the data to build and to show.
        const bool asList = count > MaxPlainGroupItems;
        while (mnua.size() > (asList ? 0 : count))
            delete mnua.takeLast();
        if (m_groupList)
            m_groupList->setVisible(asList);
        if (asList) {
            if (!m_groupList) {
                m_groupRows = new GroupMenuModel(*m_book, this);
                m_groupList = new MenuItemList(mnu2, m_groupRows);
                m_groupList->setObjectName(QStringLiteral("mnua_list"));
                m_groupList->view()->setObjectName(QStringLiteral("mnua"));
                connect(m_groupList, &MenuItemList::chosen, this, [this](int row) { chooseGroup(row + 1); });
            }
            m_groupRows->reload();
            m_groupList->fitRows();
        } else {
            // The new items go into the menu in one call, each one created ready.
            QList<QAction *> added;
            added.reserve(count - mnua.size());
            for (auto index = int(mnua.size()) + 1; index <= count; ++index) {
                auto *item = new QAction(menuText(shownText(catalogue.entries[index - 1].name)), mnu2);
                item->setObjectName(QStringLiteral("mnua_%1").arg(index));
                item->setProperty("index", index);
                item->setCheckable(true);
                connect(item, &QAction::triggered, this, [this, index] { chooseGroup(index); });
                added.append(item);
            }
            for (qsizetype k = 0; k < mnua.size(); ++k) {
                mnua[k]->setText(menuText(shownText(catalogue.entries[k].name)));
                mnua[k]->setChecked(false);
            }
            mnu2->insertActions(m_groupList, added);
            mnua.append(added);
        }
        m_checkedGroup = 0;
    }
    if (m_groupList) // the screen reader names the list as the menu, in the language now
        m_groupList->view()->setAccessibleName(QString(mnu2->title()).remove(u'&'));
    markShownGroup();
}

void Form1::markShownGroup()
{
    const int shownGroup = m_book->shownGroup();
    mnuma->setChecked(shownGroup == BuiltInGroup);
    if (m_groupsStale)
        return; // the items are built with their marks when the menu opens
    if (m_groupRows)
        m_groupRows->setChecked(m_groupList->isVisible() ? shownGroup : 0);
    auto item = [this](int group) { return group > 0 && group <= mnua.size() ? mnua[group - 1] : nullptr; };
    if (m_checkedGroup != shownGroup) {
        if (QAction *old = item(m_checkedGroup))
            old->setChecked(false);
        m_checkedGroup = shownGroup;
    }
    if (QAction *shown = item(m_checkedGroup))
        shown->setChecked(true); // also where a click on the checked item took its mark away
}

void Form1::chooseGroup(int group)
{
    if (group == m_book->shownGroup()) {
        markShownGroup(); // the click took the check mark away; put it back
        return;
    }
    m_book->showGroup(group);
}

void Form1::chooseLanguage(int index)
{
    static const char *const codes[] = {"E", "H", "S"};
    const QString code = QLatin1String(codes[index]);
    if (code == m_state.languageCode) {
        mnul[size_t(index)]->setChecked(true);
        return;
    }
    m_state.languageCode = code;
    ApplyLanguage();
}

QWidget *Form1::openModeless(const QString &kind) const
{
    // A kind that was not remembered gives a null pointer.
    return m_modeless.value(kind);
}

void Form1::rememberModeless(const QString &kind, QWidget *dialog)
{
    m_modeless.insert(kind, dialog);
}

void Form1::copyEntry()
{
    if (!m_book->selectedEntry())
        return;
    // The entry the list shows; when its file changed on disk meanwhile, the
    // list is read again and the user chooses again.
    if (!m_book->shownGroupAsRead()) {
        reportFailedSave(this, SaveOutcome::ChangedOnDisk);
        return;
    }
    const std::optional<AddressRecord> entry = m_book->selectedEntry();
    if (!entry)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(clipboardText(*entry));
}

void Form1::showListPopup(QPoint globalPosition)
{
    pop2_copy->setEnabled(mnucopy->isEnabled());
    pop2_prn->setEnabled(mnucopy->isEnabled());
    pop2_s2->setEnabled(mnufindnext->isEnabled());
    pop2_s1->setEnabled(true);
    popup2->popup(globalPosition);
}

void Form1::showPanelPopup(QPoint globalPosition)
{
    pop1_copy->setEnabled(mnucopy->isEnabled());
    pop1_prn->setEnabled(mnucopy->isEnabled());
    popup1->popup(globalPosition);
}

namespace {

// The one local exchange file a drop carries, or nothing.
QString droppedExchangeFile(const QMimeData *data)
{
    // The count is tested before first() is used, which needs a list that is not empty. Two files
    // at once, a web link or plain text are turned away.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QString path = data->urls().first().toLocalFile();
    return isExchangeFileName(path) ? path : QString();
}

} // namespace

void Form1::dragEnterEvent(QDragEnterEvent *event)
{
    // An enter event left unaccepted keeps the drop from reaching dropEvent, and the pointer shows
    // that nothing can be dropped.
    if (!droppedExchangeFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent *event)
{
    // The path is copied out now, because the event and its data are gone by the time the timer
    // fires.
    const QString path = droppedExchangeFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The import's dialogs open after the drop has ended.
    QTimer::singleShot(0, this, [this, path] { runImport(*this, path); });
}

} // namespace karteko
