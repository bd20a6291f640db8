// What a dialog asks of the window it opens over: the program-wide values and
// the address book it changes through the book's intents, the window itself,
// the one modeless dialog of a kind, and telling the user of a failed save.
// The window follows the book's signals; a dialog never repaints it.
#pragma once

#include "storage/disk.h"

#include <QString>

class QWidget;

namespace karteko {

class AddressBook;
struct AppState;

class StateViews
{
public:
    virtual AppState &state() = 0;
    virtual AddressBook &book() = 0;

    // The window the dialogs open over.
    virtual QWidget &widget() = 0;

    // Keeps one modeless dialog (the Add address dialog) per kind: the open
    // one of that kind, or nothing; and the new one, remembered.
    virtual QWidget *openModeless(const QString &kind) const = 0;
    virtual void rememberModeless(const QString &kind, QWidget *dialog) = 0;

    // Tells the user why a save wrote nothing, over `dialog`: a file changed
    // on disk (which the book has read again and shown) is to be changed
    // again; any other failure is the program's "cannot write".
    virtual void reportFailedSave(QWidget *dialog, SaveOutcome outcome) = 0;

protected:
    ~StateViews() = default;
};

} // namespace karteko
