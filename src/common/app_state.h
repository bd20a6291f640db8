// The program-wide values, owned by main and handed to every window.
#pragma once

#include "common/localized_messages.h"
#include "common/print_state.h"
#include "common/search_state.h"
#include "storage/catalogue_file.h"
#include "storage/group_table.h"

namespace karteko {

class Disk;
class SettingsStore;

inline constexpr int BuiltInGroup = 0;

struct AppState
{
    AppState(Disk &disk, SettingsStore &settings) : disk(disk), settings(settings) {}

    Disk &disk;
    SettingsStore &settings;

    GroupCatalogue catalogue;      // the user groups, in Groups menu order
    int shownGroup = BuiltInGroup; // 0: the built-in group, k: user group k
    CurrentGroupTable current;     // the shown group's entries
    SearchState search;
    PrintSettings print;
    QString languageCode = QStringLiteral("E");
    LocalizedMessages messages;
};

} // namespace karteko
