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
class EnvelopeBackground;
class FolderLock;
class NameListModel;
class NameListView;
class SaveWaitDialog;

class Form1 : public QMainWindow, public StateViews
{
    Q_OBJECT
public:
    explicit Form1(AppState &state, QWidget *parent = nullptr);
    ~Form1() override;

    AppState &state() override { return m_state; }
    QWidget &widget() override { return *this; }

    // Rebuilds the shown group from its data file: the table, the list, the
    // panel, the title, the Groups menu's check mark and the entry commands;
    // selects the first entry. A shown group the catalogue no longer lists
    // gives way to the built-in group.
    void LoadCurrentGroup();

    // The list of names. The address dialogs change the shown group through
    // its model, and the list follows.
    QListView *list() const;
    NameListModel &names() const override { return *m_names; }
    int nameCount() const;
    QString nameAt(int position) const;
    int selectedPosition() const override; // -1 when nothing is selected
    void selectPosition(int position);     // -1 clears the selection and the panel

    // The user groups' items as the Groups menu shows them when it opens:
    // built from the catalogue if it changed since, check marks as shown.
    void fillGroupsMenu();

    void showEntryChange(int position) override;
    void showGroupChange(bool shownReplaced) override;
    void showGroupAndEntry(int group, int entry) override;
    void reportFailedSave(QWidget *dialog, SaveOutcome outcome, SavedFile file) override;

    bool findNextEnabled() const override;
    void setFindNextEnabled(bool enabled) override;

    // The main window's captions for the language code, as the Language menu
    // sets them; also fills the shared messages. For an unknown code the
    // captions stay as designed and the messages as they are.
    void ApplyLanguage();

    QWidget *openModeless(const QString &kind) const override;
    void rememberModeless(const QString &kind, QWidget *dialog) override;

    // Puts the selected entry on the clipboard.
    void copyEntry();

    // The caption of the built-in group without its access-key marker.
    QString builtInGroupName() const override;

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

    // Reads the catalogue again and shows it: the Groups menu rebuilt, the
    // shown group kept when it is still listed (found by its data file),
    // otherwise the built-in group, and loaded again.
    void reloadCatalogue();

    void buildWidgets();
    void buildMenus();
    void setCaptions();
    void restoreFromSettings();
    void fitMenuBar();
    void chooseGroup(int group);
    void chooseLanguage(int index);
    void showListPopup(QPoint globalPosition);
    void showPanelPopup(QPoint globalPosition);
    void tellSettingsNotSaved();

    AppState &m_state;
    TranslationSwitcher m_translations;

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
    QList<QAction *> mnua;     // user group k is mnua[k - 1], once the menu has been opened
    bool m_groupsStale = true; // the catalogue changed since mnua was built
    int m_checkedGroup = 0;    // the user group whose item carries the check mark, 0 for none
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
