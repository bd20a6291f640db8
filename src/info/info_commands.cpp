#include "info/info_commands.h"

#include "info/abbreviations_box.h"
#include "info/about_box.h"
#include "info/warning_box.h"
#include "mainwindow/main_window.h"

namespace karteko {

void runAbout(Form1 &window)
{
    Form8 box(window.state(), &window);
    box.exec();
}

void runWarning(Form1 &window)
{
    Form9 box(window.state(), &window);
    box.exec();
}

void runAbbreviations(Form1 &window)
{
    Form11 box(window.state(), &window);
    box.exec();
}

} // namespace karteko
