#include "search/search_commands.h"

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

// The hit's group becomes the shown group (loaded only when it is another
// one), and the entry is selected and shown.
void showHit(StateViews &window, const SearchHit &hit)
{
    window.showGroupAndEntry(hit.group, int(hit.entry));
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
    AppState &state = window.state();
    std::optional<SearchHit> hit;
    {
        const BusyPointer busy;
        hit = FindFirst(state.disk, state.catalogue, state.search);
        if (hit) {
            showHit(window, *hit);
            window.setFindNextEnabled(true);
        }
    }
    if (!hit)
        reportMiss(window, messageParent);
}

void findNextAndShow(StateViews &window)
{
    AppState &state = window.state();
    std::optional<SearchHit> hit;
    {
        const BusyPointer busy;
        hit = FindNext(state.disk, state.catalogue, state.search, state.shownGroup, window.selectedPosition());
        if (hit)
            showHit(window, *hit);
    }
    if (!hit) {
        reportMiss(window, nullptr);
        window.setFindNextEnabled(false);
    }
}

} // namespace karteko
