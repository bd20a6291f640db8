/*
 * Groups count from 1, so group 3 reads entries[2]; numbers outside 1 to count get the built-in
 * file.
 */
#include "mainwindow/app_state.h"

#include "storage/file_names.h"

namespace karteko {

QString AppState::fileNameOfGroup(int group) const
{
    if (group <= 0 || group > catalogue.count())
        return BuiltInGroupFileName;
    return catalogue.entries[group - 1].fileName;
}

} // namespace karteko
