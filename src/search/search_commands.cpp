/*
 * Runs the two search walks and brings their result on screen. Both take the words, the catalogue
 * and the disk from the address book; a hit goes back into the book as shown group and selected
 * entry, which is where the next find-next walk starts.
 */
#include "search/search_commands.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/busy_pointer.h"
#include "common/message_box.h"
#include "common/state_views.h"
#include "search/search_dialog.h"
#include "search/search_walk.h"

#include <QApplication>

#include <optional>

namespace karteko {
namespace {

// The hit's group becomes the shown group (read only when it is another
// one), and the entry is selected.
void showHit(AddressBook &book, const SearchHit &hit)
{
    book.showGroup(hit.group, int(hit.entry));
}

void reportMiss(StateViews &window, QWidget *parent)
{
    const AppState &state = window.state();
    QWidget *over = parent ? parent : &window.widget();
    MessageBox::information(over, state.messages.msgSearchTitle, state.messages.msgNotFound);
}

} // namespace

void runFindFirst(StateViews &window)
{
    Form10 dialog(window);
    dialog.exec();
}

void runFindNext(StateViews &window)
{
    findNextAndShow(window);
}

void findFirstAndShow(StateViews &window, QWidget *messageParent)
{
    AddressBook &book = window.book();
    std::optional<SearchHit> hit;
    {
        // The inner block ends the busy pointer before a miss opens its message box, which waits
        // for the user.
        const BusyPointer busy;
        hit = FindFirst(book.disk(), book.catalogue(), book.search());
        if (hit) {
            showHit(book, *hit);
            book.setFindNextAvailable(true);
        }
    }
    if (!hit)
        reportMiss(window, messageParent);
}

void findNextAndShow(StateViews &window)
{
    AddressBook &book = window.book();
    std::optional<SearchHit> hit;
    {
        const BusyPointer busy;
        hit = FindNext(book.disk(), book.catalogue(), book.search(), book.shownGroup(), book.selected());
        if (hit)
            showHit(book, *hit);
    }
    if (!hit) {
        // The message comes first, and the command is switched off once it has been closed.
        reportMiss(window, nullptr);
        book.setFindNextAvailable(false);
    }
}

} // namespace karteko
