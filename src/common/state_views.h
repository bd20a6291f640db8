// What a dialog that changes the address book asks of the window that shows
// it: the state to change, and one call for each kind of change.
#pragma once

#include "storage/disk.h"

#include <QString>

class QWidget;

namespace karteko {

struct AppState;
class NameListModel;

class StateViews
{
public:
    virtual AppState &state() = 0;

    // The window the dialogs open over (and whose title names the shown group).
    virtual QWidget &widget() = 0;

    // The shown group's entries; a change made through it shows in the list.
    virtual NameListModel &names() const = 0;
    virtual int selectedPosition() const = 0; // -1 when nothing is selected
    virtual QString builtInGroupName() const = 0;

    // An entry of the shown group was added, changed or deleted through
    // names(): the entry at `position` is selected and shown (-1: none, and
    // an empty panel), and the entry commands follow the group.
    virtual void showEntryChange(int position) = 0;

    // Group `group` becomes the shown group (read only when it is another one
    // than before), with the entry at `entry` selected and shown.
    virtual void showGroupAndEntry(int group, int entry) = 0;

    // Whether "Find next" can be chosen.
    virtual bool findNextEnabled() const = 0;
    virtual void setFindNextEnabled(bool enabled) = 0;

    // The catalogue and the shown group's number were written: the Groups
    // menu follows, and the shown group is read again when it is another one
    // than before (`shownReplaced`), else only its title follows.
    virtual void showGroupChange(bool shownReplaced) = 0;

    // Keeps one modeless dialog (the Add address dialog) per kind: the open
    // one of that kind, or nothing; and the new one, remembered.
    virtual QWidget *openModeless(const QString &kind) const = 0;
    virtual void rememberModeless(const QString &kind, QWidget *dialog) = 0;

    // Tells the user why a save wrote nothing, over `dialog`. A file changed
    // on disk is first read again and shown (the shown group, or the
    // catalogue with the Groups menu), then the user is asked to make the
    // change again; any other failure is the program's "cannot write".
    enum class SavedFile { ShownGroup, Catalogue };
    virtual void reportFailedSave(QWidget *dialog, SaveOutcome outcome, SavedFile file) = 0;

protected:
    ~StateViews() = default;
};

} // namespace karteko
