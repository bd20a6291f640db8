// The program-wide values besides the address book (book/address_book.h):
// the disk and settings, the print settings, the language and its messages.
#pragma once

#include "common/localized_messages.h"
#include "common/print_state.h"

namespace karteko {

class Disk;
class SettingsStore;

struct AppState
{
    AppState(Disk &disk, SettingsStore &settings) : disk(disk), settings(settings) {}

    Disk &disk;
    SettingsStore &settings;

    PrintSettings print;
    QString languageCode = QStringLiteral("E");
    LocalizedMessages messages;
};

} // namespace karteko
