#include "search/search_commands.h"

#include "mainwindow/app_state.h"
#include "mainwindow/dialog_support.h"
#include "mainwindow/main_window.h"
#include "mainwindow/message_box.h"
#include "search/search_dialog.h"
#include "search/search_walk.h"

#include <QApplication>

#include <optional>

namespace karteko {
namespace {

// The hit's group becomes the shown group (loaded only when it is another
// one), and the entry is selected and shown.
void showHit(Form1 &window, const SearchHit &hit)
{
    AppState &state = window.state();
    const int shownBefore = state.shownGroup;
    state.shownGroup = hit.group;
    window.markShownGroup();
    if (hit.group != shownBefore)
        window.LoadCurrentGroup();
    window.selectPosition(int(hit.entry));
}

void reportMiss(Form1 &window, QWidget *parent)
{
    const AppState &state = window.state();
    MessageBox::information(parent ? parent : &window, state.messages.msgSearchTitle, state.messages.msgNotFound);
}

} // namespace

void runFindFirst(Form1 &window)
{
    Form10 dialog(window);
    dialog.exec();
}

void runFindNext(Form1 &window)
{
    findNextAndShow(window);
}

void findFirstAndShow(Form1 &window, QWidget *messageParent)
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

void findNextAndShow(Form1 &window)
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
