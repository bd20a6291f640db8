// Form1: the main window. The list of names, the address panel, the menus and
// the two pop-up menus; it shows the program-wide state and starts every action.
#pragma once

#include "common/language.h"
#include "common/state_views.h"
#include "storage/disk.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QListView;
class QMenu;

namespace karteko {

struct AppState;
class AddressBook;
class EnvelopeBackground;
class FolderLock;
class GroupMenuModel;
class MenuItemList;
class NameListModel;
class NameListView;
class SaveWaitDialog;
class SyncInWindow;

class Form1 : public QMainWindow, public StateViews
{
    Q_OBJECT
public:
    explicit Form1(AppState &state, QWidget *parent = nullptr);
    ~Form1() override;

    AppState &state() override { return m_state; }
    AddressBook &book() override { return *m_book; }
    QWidget &widget() override { return *this; }

    // The user groups' items as the Groups menu shows them when it opens:
    // built from the catalogue if it changed since, check marks as shown.
    void fillGroupsMenu();

    void reportFailedSave(QWidget *dialog, SaveOutcome outcome) override;

    // The main window's captions for the language code, as the Language menu
    // sets them; also fills the shared messages. For an unknown code the
    // captions stay as designed and the messages as they are.
    void ApplyLanguage();

    QWidget *openModeless(const QString &kind) const override;
    void rememberModeless(const QString &kind, QWidget *dialog) override;

    // Puts the selected entry on the clipboard.
    void copyEntry();

    // Where a failed settings save is told: in a message box over the window,
    // or, when the program ends on a signal or for the session, on the
    // standard error (no one would answer a box then).
    enum class SaveReport { Window, Terminal };

    // Saves the window position and the language; false when that failed,
    // which has then been told as `report` says.
    bool saveSettings(SaveReport report);

    // The shutdown, run once however the program ends: the modeless
    // dialogs closed, the settings saved.
    void shutDown(SaveReport report);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The views of the book: each follows the book's signals.
    void followBook();
    void showShownGroup();       // another group, or the shown one read again
    void showSelection(int row); // the list's selection and the panel
    // Shows the selected entry (or nothing) in the address panel.
    void showEntry();

    // "&Modify address", "&Delete address", "&Print address" and the copy
    // command follow whether the shown group has entries.
    void updateEntryCommands();

    // The catalogue or the shown group changed: the separator, the two group
    // commands and the built-in group's check mark follow now; the items of
    // the user groups are built again when the Groups menu next opens.
    void refreshGroupsMenu();

    // The check mark moved to the shown group (the built-in group's item, and
    // the user group's once the items are built).
    void markShownGroup();

    // The title for the shown group.
    void updateTitle();

    // A length of the design, in twips, in pixels for the font in use.
    int designed(int twipsValue) const;
    void buildWidgets();
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildSearchMenu();
    void buildGroupsMenu();
    void buildLanguageMenu();
    void buildInformationMenu();
    void buildPopups();
    void connectCommands();
    void setCaptions();
    void restoreFromSettings();
    void fitMenuBar();
    void chooseGroup(int group);
    void chooseLanguage(int index);
    void showListPopup(QPoint globalPosition);
    void showPanelPopup(QPoint globalPosition);
    void tellSettingsNotSaved();

    AppState &m_state;
    std::unique_ptr<AddressBook> m_book;
    std::unique_ptr<SyncInWindow> m_sync; // goes before the book it follows
    TranslationSwitcher m_translations;

    qreal m_fontScale = 1.0; // how much larger than designed the font is (1 or more)
    EnvelopeBackground *m_background = nullptr;
    NameListView *m_list = nullptr;
    NameListModel *m_names = nullptr; // the shown group's names, in list order
    std::array<QLabel *, 10> m_labels{};

    QMenu *mnu1 = nullptr, *mnu3 = nullptr, *mnus = nullptr, *mnu2 = nullptr, *mnulan = nullptr, *mnu4 = nullptr;
    QAction *mnu11 = nullptr, *mnu12 = nullptr, *mnu13 = nullptr, *mnuprint = nullptr, *mnu14 = nullptr;
    QAction *mnuprintmany = nullptr; // several entries in one job
    QAction *mnuexport = nullptr, *mnuimport = nullptr;
    QAction *mnu31 = nullptr, *mnu32 = nullptr, *mnu33 = nullptr, *mnucopy = nullptr;
    QAction *mnufind1 = nullptr, *mnufindnext = nullptr;
    QAction *mnuma = nullptr, *mnuaSeparator = nullptr;
    QList<QAction *> mnua; // user group k is mnua[k - 1], once the menu has been opened
    // Past this many user groups the Groups menu shows them as the rows of
    // one list (m_groupList over m_groupRows) instead of mnua.
    static constexpr int MaxPlainGroupItems = 250;
    MenuItemList *m_groupList = nullptr;
    GroupMenuModel *m_groupRows = nullptr;
    bool m_selectingInList = false; // the book follows a selection made in the list
    bool m_groupsStale = true;      // the catalogue changed since mnua was built
    int m_checkedGroup = 0;         // the user group whose item carries the check mark, 0 for none
    std::array<QAction *, 3> mnul{};
    QAction *mnu40 = nullptr, *mnu41 = nullptr, *mnu42 = nullptr;

    QMenu *popup1 = nullptr, *popup2 = nullptr, *pop2_s = nullptr;
    QAction *pop1_copy = nullptr, *pop1_prn = nullptr;
    QAction *pop2_copy = nullptr, *pop2_prn = nullptr, *pop2_s1 = nullptr, *pop2_s2 = nullptr;

    QHash<QString, QPointer<QWidget>> m_modeless;
    std::unique_ptr<FolderLock> m_folderLock;
    std::unique_ptr<SaveWaitDialog> m_saveWaiting; // shown while a save waits for another copy

    bool m_shutDown = false;
    SaveReport m_saveReport = SaveReport::Window;
    bool m_reportAtOnce = false;           // a save the shutdown waits for
    bool m_settingsMessagePending = false; // one message for a burst of failed saves
};

} // namespace karteko
