// Menus that scroll when taller than the screen, Esc that leaves the menu
// bar at once, and stored texts shown as menu items.
#pragma once

#include <QString>

class QMenu;
class QMenuBar;

namespace karteko {

// A menu taller than the screen scrolls (arrows at both ends, the wheel, the
// highlighted item kept in view) instead of opening in columns that run off
// the screen.
void makeMenuScrollable(QMenu *menu);

// Esc in one of the bar's menus closes it and gives the keyboard back to
// the window at once (the arrow keys move in the list again).
void leaveMenuBarOnEscape(QMenuBar *bar);

// A stored text as a menu item shows it: every "&" doubled, so that it shows
// as typed and marks no access key.
QString menuText(const QString &stored);

} // namespace karteko
