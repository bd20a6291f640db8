/*
 * Opens each information box modally over the main window; exec returns only when the box is
 * closed, and the box, a local object, is then destroyed.
 */
#include "info/info_commands.h"

#include "common/state_views.h"
#include "info/abbreviations_box.h"
#include "info/about_box.h"
#include "info/warning_box.h"

namespace karteko {

void runAbout(StateViews &window)
{
    Form8 box(window.state(), &window.widget());
    box.exec();
}

void runWarning(StateViews &window)
{
    Form9 box(window.state(), &window.widget());
    box.exec();
}

void runAbbreviations(StateViews &window)
{
    Form11 box(window.state(), &window.widget());
    box.exec();
}

} // namespace karteko
